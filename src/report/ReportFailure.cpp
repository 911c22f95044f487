#include "report/ReportFailure.h"

#include "shared/Settings.h"
#include "platform/Api.h"
#include "report/ReportFile.h"
#include "services/Alert.h"
#include "services/Language.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

// The buttons of the box that says the report cannot be written, from the left.
constexpr int16_t TRY_AGAIN = 1;
constexpr int16_t SAVE_IN_HOME = 2;

struct Failure {
    int number; // of the fatal error: -24, -13 or -28
    int why;    // the system's error number, or report::NOT_A_FILE
};

std::optional<Failure> append_to(const std::string& file, const std::string& block)
{
    int why = 0;
    switch (report::append_block(file, block, &why)) {
    case report::WriteResult::written:
        return std::nullopt;
    case report::WriteResult::cannot_open:
        return Failure { -24, why };
    case report::WriteResult::write_error:
        return Failure { -13, why };
    case report::WriteResult::short_write:
        return Failure { -28, why };
    }
    return Failure { -13, why };
}

// The system's own reason, in the user's language where the system has it.
std::string reason(const Failure& failure)
{
    if (failure.why == report::NOT_A_FILE)
        return UI_TRANSLATE("it is a named pipe or a socket, not a file");
    return std::strerror(failure.why);
}

// The name from the root, as the user would look for the file.
std::string full_name(const std::string& file)
{
    if (file.empty() || file.front() == '/')
        return file;
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here))
        return file;
    return std::string(here) + (here[1] ? "/" : "") + file;
}

// Where "Save in the home folder" puts the block: the report's own file
// name, so that the pupil's name goes with it, in the home folder.
std::string home_report()
{
    std::string name = P_REPORTNAME();
    name = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
    if (name.empty() || name == "." || name == "..")
        name = "numbrio.rpt";
    std::string home = platform::home_folder();
    return home.empty() ? name : home + (home.back() == '/' ? "" : "/") + name;
}

// A name as lines of the box, the last ended too.
std::string name_lines(const std::string& file) { return UI_PATHLINES(file) + "|"; }

std::string box_text(const Failure& failure, const std::optional<Failure>& home_failure, const std::string& home)
{
    std::string file = full_name(P_REPORTNAME());
    std::string text = std::string(UI_TRANSLATE("This drill could not be added to the report file")) + "|";
    text += file.empty() ? UI_LITERAL(UI_TRANSLATE("(the settings name no file)")) + "|" : name_lines(file);
    text += UI_LITERAL(reason(failure)) + "||";
    // Each part ends with "|", which leaves an empty last line over the buttons.
    if (home_failure) {
        text += std::string(UI_TRANSLATE("Nor could it be saved in the home folder, as")) + "|" + name_lines(home);
        text += UI_LITERAL(reason(*home_failure)) + "||";
    } else {
        text += std::string(UI_TRANSLATE("Try again, or save it in the home folder, as")) + "|" + name_lines(home);
    }
    return text;
}

std::string buttons()
{
    // TRANSLATORS: the buttons of the box that says the report cannot be
    // written; the three together have room for 77 characters.
    return std::string(UI_TRANSLATE("Try again")) + "|" + UI_TRANSLATE("Save in the home folder") + "|"
        + UI_TRANSLATE("End without saving");
}

void say(const std::string& message) { std::fprintf(stderr, "numbrio: %s\n", message.c_str()); }

void say_not_written(const std::string& file, const Failure& failure)
{
    say(platform::with_texts(UI_TRANSLATE("the report could not be written to %1$s: %2$s"),
        { full_name(file), reason(failure) }));
}

void say_saved_in(const std::string& file)
{
    say(platform::with_texts(UI_TRANSLATE("the drill was saved in %s instead"), { file }));
}

// Without a box: the block goes to the home folder, said on stderr.
void save_in_home_unasked(const std::string& block, const std::string& home)
{
    if (std::optional<Failure> failed = append_to(home, block))
        say_not_written(home, *failed);
    else
        say_saved_in(home);
}

// What the box keeps for a session that ends while it is open.
struct Pending {
    std::string block;
    int number = 0;
};
Pending s_pending;

// A logout with the box open: the block still goes to the report if it can
// now, else to the home folder; the process ends as it would after the box.
void keep_at_session_end(const platform::SessionEnd& end)
{
    platform::on_session_end(nullptr);
    if (!append_to(P_REPORTNAME(), s_pending.block))
        platform::exit_process(end);
    save_in_home_unasked(s_pending.block, home_report());
    platform::exit_process(s_pending.number & 0xFF);
}

} // namespace

int P_KEEPREPORTBLOCK(const std::string& block, bool asking)
{
    std::optional<Failure> failed = append_to(P_REPORTNAME(), block);
    if (!failed)
        return 0;
    say_not_written(P_REPORTNAME(), *failed);
    std::string home = home_report();
    if (!asking) {
        save_in_home_unasked(block, home);
        return failed->number;
    }
    s_pending = { block, failed->number };
    platform::on_session_end(&keep_at_session_end);
    std::optional<Failure> home_failed;
    while (true) {
        int16_t chosen = UI_ALERT(UI_ICONSTOP, box_text(*failed, home_failed, home), SAVE_IN_HOME, buttons());
        if (chosen == TRY_AGAIN) {
            std::optional<Failure> again = append_to(P_REPORTNAME(), block);
            if (!again) {
                s_pending.number = 0;
                break;
            }
            failed = again;
            s_pending.number = failed->number;
            say_not_written(P_REPORTNAME(), *failed);
        } else if (chosen == SAVE_IN_HOME) {
            home_failed = append_to(home, block);
            if (!home_failed) {
                say_saved_in(home);
                break;
            }
            say_not_written(home, *home_failed);
        } else {
            break;
        }
    }
    platform::on_session_end(nullptr);
    return s_pending.number;
}
