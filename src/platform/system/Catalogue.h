#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The one place that asks the message catalogues for a text. The English
// text is the key and the answer when no catalogue has it, so that in the C,
// POSIX or an English locale every text is as it always was.
namespace platform {

// Takes the language of messages from the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) and the catalogues from folder. Only the messages
// category follows the locale: numbers, dates and every byte written to a
// file stay as they are. Called again, it takes the environment anew.
void open_catalogues(const std::string& folder);

// Where the catalogues lie for the program at program_path: the locale
// folder beside it in a build tree, else share/locale of its prefix.
std::string catalogue_folder(const std::string& program_path);

// The text in the language of messages, as UTF-8.
const char* translate(const char* english);
// The text as translated in its context ("multiplication sign"), which
// tells translators what it is and keeps it apart from the same English
// elsewhere.
const char* translate_in(const char* context, const char* english);
// The form for the count n, as the language counts (English: one, many).
const char* translate_plural(const char* english_one, const char* english_many, unsigned long n);

// Marks a text that is kept in English and translated where it is shown.
constexpr const char* translated_later(const char* english) { return english; }

// Puts the numbers into the text: "%d" takes the next one, "%1$d" the one
// of that place, so that a translation may name them in another order;
// "%%" is a percent sign. A place with no number shows nothing.
std::string with_numbers(std::string_view text, std::initializer_list<long> numbers);
// The same for texts already written out, numbers or names: "%s" or "%d"
// takes the next one, "%2$s" or "%2$d" the one of that place.
std::string with_texts(std::string_view text, std::initializer_list<std::string_view> texts);

} // namespace platform
