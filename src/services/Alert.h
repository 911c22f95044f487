#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Icons of the alert box; any other number shows none and leaves no room for one.
constexpr int16_t UI_ICONEXCLAMATION = 1;
constexpr int16_t UI_ICONQUESTION = 2;
constexpr int16_t UI_ICONSTOP = 3;
constexpr int16_t UI_ICONINFORMATION = 4;
constexpr int16_t UI_ICONPROGRAM = 5;

// The modal alert box: the icon at the left, the text ("|" breaks a line,
// "\" makes the next character show as itself) and a row of up to eight
// buttons whose captions are separated by "|" ("_" marks a mnemonic).
// default_button (1-based, 0 for none) starts with the focus and is also
// what Escape chooses. Returns the number of the chosen button, or -1 when
// no caption has a character in it and so no box is shown.
int16_t UI_ALERT(int16_t icon, std::string_view text, int16_t default_button, std::string_view buttons);

// The text with a backslash before each "|" and "\", so that an alert shows
// it as it stands: a file's name, the system's words.
std::string UI_LITERAL(std::string_view text);

// A file's name as lines of an alert's text, each as it stands (UI_LITERAL)
// and "|" between them: broken after a slash where it can be, never inside
// a character, so that a long name on a school's share keeps the box within
// the screen; a name longer than the box has room for loses its middle, and
// a control character shows as "?".
std::string UI_PATHLINES(std::string_view path);
