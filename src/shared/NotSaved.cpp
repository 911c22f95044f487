#include "platform/Api.h"
#include "services/Services.h"
#include "shared/Alerts.h"
#include "shared/NotSaved.h"

#include <cstring>

namespace {

// The path on lines of at most PATH_LINE characters, broken after a "/", so
// that a long one leaves the box narrow enough for the screen.
constexpr size_t PATH_LINE = 60;

std::string path_lines(const std::string& path)
{
    std::string lines;
    size_t line_start = 0;
    while (path.size() - line_start > PATH_LINE) {
        size_t slash = path.rfind('/', line_start + PATH_LINE - 1);
        size_t end = slash != std::string::npos && slash > line_start ? slash + 1 : line_start + PATH_LINE;
        // A cut between slashes falls between characters, not inside one.
        while (end > line_start + 1 && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80)
            --end;
        lines += UI_LITERAL(path.substr(line_start, end - line_start)) + "|";
        line_start = end;
    }
    return lines + UI_LITERAL(path.substr(line_start));
}

std::string failure_reason(int error)
{
    if (error == platform::PROFILE_NOT_REGULAR_FILE)
        return UI_TRANSLATE("It is not a regular file");
    if (error == platform::PROFILE_NO_HOME_FOLDER)
        return UI_TRANSLATE("No home folder was found");
    // The system's own words, in the language of messages.
    return UI_LITERAL(std::strerror(error));
}

} // namespace

void P_SAYNOTSAVED(const platform::ProfileFailure& failure)
{
    std::string text = platform::with_texts(
        // TRANSLATORS: %1$s is the settings file's name, %2$s the system's reason; "|" ends a line.
        UI_TRANSLATE("The settings were not saved in|%1$s||%2$s||The file was left as it was.|"),
        { path_lines(failure.file), failure_reason(failure.error) });
    W_DUMMY = UI_ALERT(UI_ICONEXCLAMATION, text, 1, UI_TRANSLATE(" OK "));
}
