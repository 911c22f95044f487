#pragma once

#include <string>

// The run's block on its way to the report that the settings name, and what
// the user is told when it cannot go there: the totals were just shown, so
// a pupil would believe the run counted.

// Adds the block to the report. Gives 0 once it is there, else the number
// of the fatal error the failure is (-24 the file cannot be opened or made,
// -13 the system refused a write, -28 the disk is full). When it cannot be
// written the user is told which file and why, in their language, on the
// screen and on stderr, and chooses: try again, save the block in the home
// folder, or end without it. A session that ends meanwhile still saves it
// there. With asking false (the session is ending, nothing can be shown)
// the failure goes to stderr and the block to the home folder at once.
int P_KEEPREPORTBLOCK(const std::string& block, bool asking);
