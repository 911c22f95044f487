#pragma once

#include "Processes.h"
#include "Screen.h"

#include <optional>
#include <string>
#include <vector>

namespace bench {

// A program measured on the screen, and how its first frame is known: by
// the problem card (Numbrio, and the floor, which draws a block where the
// problem stands), or, for a peer, by the last change before its window
// stays still for a while, which is when its menu is ready.
struct Program {
    std::string name;
    std::vector<std::string> command;
    bool has_card = false;
};

struct StartFigures {
    double milliseconds = 0;
    bool settled = true; // false when a peer's window never stayed still
};

struct RestFigures {
    double resident_megabytes = 0;
    double proportional_megabytes = 0;
    double private_megabytes = 0;
    double processor_percent = 0;
    double wakeups_per_second = 0;
    int threads = 0;
};

struct AnswerFigures {
    std::vector<double> to_alert;        // from the click to the alert on the screen
    std::vector<double> to_next_problem; // from Return to the next problem on the screen
    double resident_megabytes = 0;       // after them all
};

// The environment every measured program gets: the display, and a home of
// the bench's own so that no settings of the user's are read or written.
std::vector<std::string> program_environment(const Screen& screen);

// From now on the programs find no fontconfig cache, as on a machine whose
// cache is missing or being rebuilt: each start reads every installed face.
void use_cold_font_cache();

// Starts the program, waits for its first frame, and stops it again.
std::optional<StartFigures> measure_start(Screen& screen, const Program& program);

// A running program, its first frame shown.
struct Running {
    std::unique_ptr<Child> child;
    Screen::WindowId window = 0;
};
std::optional<Running> start_and_wait(Screen& screen, const Program& program, StartFigures* start = nullptr);

RestFigures measure_rest(const Running& running, int seconds);

// Answers with alternate answer buttons, each alert closed with Return.
AnswerFigures measure_answers(Screen& screen, const Running& running, int answers);

double median(std::vector<double> values);

} // namespace bench
