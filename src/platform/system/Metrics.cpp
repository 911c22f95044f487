/*
 * Answers size queries from a plain switch, where the two icon sizes share a case and screen sizes
 * fall to the default.
 */
#include "Metrics.h"

namespace platform {

int fixed_metric(int which)
{
    switch (which) {
    case metric::BORDER:
        return 1;
    case metric::CAPTION:
        return 20;
    case metric::MENU_BAR:
        return 20;
    case metric::DIALOG_FRAME:
        return 4;
    case metric::ICON_WIDTH:
    case metric::ICON_HEIGHT:
        return 32;
    default:
        return 0;
    }
}

} // namespace platform
