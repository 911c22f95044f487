#include "platform/Api.h"
#include "services/Alert.h"
#include "services/Services.h"
#include "shared/Alerts.h"
#include "shared/NotSaved.h"

#include <cstring>

namespace {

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
        { UI_PATHLINES(failure.file), failure_reason(failure.error) });
    W_DUMMY = UI_ALERT(UI_ICONEXCLAMATION, text, 1, UI_TRANSLATE(" OK "));
}
