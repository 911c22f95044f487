#include "platform/Api.h"
#include "report/Report.h"
#include "report/ReportFailure.h"
#include "report/ReportFile.h"
#include "services/Alert.h"
#include "services/Services.h"
#include "shared/Alerts.h"
#include "shared/Handles.h"
#include "shared/Settings.h"
#include "shared/Tallies.h"

std::string X_MSG0;
std::string X_MSG1;
std::string X_MSG2;
std::string X_MSG3;

namespace {

const char* const LINE_END = "\r\n";

std::string summary_line(const char* kind, int row)
{
    return std::string(kind) + std::to_string(W_TALLY[row][0]) + " total, " + std::to_string(W_TALLY[row][1])
        + " correct.";
}

// The totals as the alert shows them, in the language of messages; the
// report keeps the English lines.
std::string shown_totals()
{
    // TRANSLATORS: the first number counts the problems asked, the second
    // those answered right; the form follows the first.
    return UI_COUNTED("Addition: %d total, %d correct.", "Addition: %d total, %d correct.", W_TALLY[0][0],
               { W_TALLY[0][0], W_TALLY[0][1] })
        + "|"
        + UI_COUNTED("Subtraction: %d total, %d correct.", "Subtraction: %d total, %d correct.", W_TALLY[1][0],
            { W_TALLY[1][0], W_TALLY[1][1] })
        + "|"
        + UI_COUNTED("Multiplication: %d total, %d correct.", "Multiplication: %d total, %d correct.",
            W_TALLY[2][0], { W_TALLY[2][0], W_TALLY[2][1] })
        + "|"
        + UI_COUNTED("Division: %d total, %d correct.", "Division: %d total, %d correct.", W_TALLY[3][0],
            { W_TALLY[3][0], W_TALLY[3][1] })
        + "|";
}

int32_t answered_total()
{
    return int32_t { W_TALLY[0][0] } + W_TALLY[1][0] + W_TALLY[2][0] + W_TALLY[3][0];
}

void compose_summary()
{
    X_MSG0 = summary_line("Addition: ", 0);
    X_MSG1 = summary_line("Subtraction: ", 1);
    X_MSG2 = summary_line("Multiplication: ", 2);
    X_MSG3 = summary_line("Division: ", 3);
}

// The block goes to the file once: from here on, a session that ends under
// the program only ends the process (unless the box that says the report
// cannot be written is open). Gives 0, or the number of the fatal error the
// failure is.
int write_report(bool asking)
{
    platform::on_session_end(nullptr);
    return P_KEEPREPORTBLOCK(P_REPORTBLOCK(), asking);
}

} // namespace

std::string P_REPORTBLOCK()
{
    std::tm now = platform::local_time();
    std::string block = report::date_line(now.tm_mday, now.tm_mon + 1, now.tm_year + 1900, now.tm_hour, now.tm_min,
                            now.tm_sec)
        + LINE_END;
    for (const std::string* line : { &X_MSG0, &X_MSG1, &X_MSG2, &X_MSG3 })
        block += *line + LINE_END;
    if (W_MISSED > 0) {
        block += LINE_END;
        block += std::string("The following problems were missed:") + LINE_END;
        block += LINE_END;
        for (size_t entry = 1; entry < X_MISS.size() && !X_MISS[entry].empty(); ++entry)
            block += X_MISS[entry] + LINE_END;
    }
    block += LINE_END;
    // The program's text is UTF-8; the report keeps its 8-bit bytes, the
    // division sign 0xF7, so that every report reads the same everywhere.
    return platform::Codepage::from_utf8(block);
}

void P_ENDITALL()
{
    // A report that cannot be written has been said, with its file and why,
    // and the user has chosen what became of the block: the end that
    // follows is the usual one, with the error's status.
    int error = 0;
    if (answered_total() > 0) {
        compose_summary();
        W_DUMMY = UI_ALERT(UI_ICONINFORMATION, shown_totals(), 1, UI_TRANSLATE(" OK "));
        error = write_report(true);
    }
    UI_FREEOBJECT(W_FNT1);
    UI_FREEOBJECT(W_FNT2);
    platform::SetMenu(UI_WINDOWHANDLE(1), 0);
    platform::DestroyMenu(W_MNUMAIN);
    UI_CLOSEWINDOW(1);
    UI_CLOSEWINDOW(2);
    if (error) {
        UI_CLOSEALLWINDOWS();
        platform::exit_process(error & 0xFF);
    }
    UI_QUIT();
}

// The block Quit would write, without the totals: there may be no display to
// show them on, and a session that is ending cannot wait for a click. Nor is
// anything released: the process ends at once, and the display may be gone.
void P_ENDSESSION(const platform::SessionEnd& end)
{
    if (answered_total() > 0) {
        compose_summary();
        if (int error = write_report(false))
            platform::exit_process(error & 0xFF);
    }
    platform::exit_process(end);
}
