#pragma once

#include "platform/Api.h"

#include <cstdint>
#include <string_view>

constexpr int16_t UI_SWISS = 0x20; // the proportional sans-serif family

platform::Handle UI_MAKEFONT(int16_t height, int16_t weight, int16_t family);
void UI_SETFONT(platform::Handle font);
void UI_FREEOBJECT(platform::Handle handle);
// format bits: 1 centred, 2 right-aligned, 4 vertically centred (with 32), 32 one line.
void UI_DRAWTEXT(int x1, int y1, int x2, int y2, std::string_view text, int16_t format);
void UI_TEXT(int x, int y, std::string_view text);
void UI_BOX(int x1, int y1, int x2, int y2);
