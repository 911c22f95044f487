#pragma once

// The fixed sizes of the classic look, in pixels, which every window's frame
// is laid out with.

namespace platform {

namespace metric {
constexpr int BORDER = 1;
constexpr int CAPTION = 2;
constexpr int MENU_BAR = 3;
constexpr int DIALOG_FRAME = 4;
constexpr int ICON_WIDTH = 5;
constexpr int ICON_HEIGHT = 6;
constexpr int SCREEN_WIDTH = 7;
constexpr int SCREEN_HEIGHT = 8;
} // namespace metric

// The size a metric:: value names, or 0 for the screen's, which only the
// desktop knows, and for numbers that name nothing.
int fixed_metric(int which);

} // namespace platform
