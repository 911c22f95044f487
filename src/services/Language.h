#pragma once

#include <initializer_list>
#include <string>

// Every text the program shows, in the language of messages. The English
// text is the key; with no catalogue for the language it is the text shown.

// Opens the catalogues found for the program at program_path; the language
// comes from the environment, as every program's does.
void UI_STARTLANGUAGE(const char* program_path);

const char* UI_TRANSLATE(const char* english);
// The same for a text that needs its context to be translated: a sign, say.
const char* UI_TRANSLATE_IN(const char* context, const char* english);
// The text with its numbers put in ("%d", or "%1$d" for the first).
std::string UI_NUMBERED(const char* english, std::initializer_list<long> numbers);
// The same for a text that counts: the form for count, as the language counts.
std::string UI_COUNTED(const char* english_one, const char* english_many, long count,
    std::initializer_list<long> numbers);

// Marks a text of a table, translated where it is shown.
constexpr const char* UI_N(const char* english) { return english; }
