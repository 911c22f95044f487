#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Text on the screen is UTF-8. A byte that begins no well-formed sequence
// stands for its Windows-1252 character, so that a stray 8-bit byte still
// shows as it always did instead of vanishing.
namespace utf8 {

// The character at text[index], moving index past it; index < text.size().
char32_t decode(std::string_view text, size_t& index);
void append(std::string& out, char32_t code_point);

// The text with each malformed byte replaced by the sequence of the
// character it stands for: what a desktop that wants UTF-8 is handed.
std::string repaired(std::string_view text);

// The number of characters, each malformed byte counted as one.
size_t length(std::string_view text);
// The byte offset of the character with the given number, or text.size()
// when the text has fewer characters.
size_t offset_of(std::string_view text, size_t characters);
// The first characters of the text, whole sequences only.
std::string_view first(std::string_view text, size_t characters);

// Lower case for the scripts the face covers (Latin, Greek, Cyrillic), the
// same in every locale, so that a mnemonic matches its letter in either case.
char32_t fold_case(char32_t code_point);

} // namespace utf8

} // namespace platform
