/*
 * Looks up texts by their English wording in the catalogues that UI_STARTLANGUAGE opens. Numbers
 * go in after translation, so that a translated text can place them in its own order.
 */
#include "services/Language.h"

#include "platform/Api.h"

void UI_STARTLANGUAGE(const char* program_path)
{
    platform::open_catalogues(platform::catalogue_folder(program_path ? program_path : ""));
}

const char* UI_TRANSLATE(const char* english)
{
    return platform::translate(english);
}

const char* UI_TRANSLATE_IN(const char* context, const char* english)
{
    return platform::translate_in(context, english);
}

std::string UI_NUMBERED(const char* english, std::initializer_list<long> numbers)
{
    return platform::with_numbers(platform::translate(english), numbers);
}

std::string UI_COUNTED(const char* english_one, const char* english_many, long count,
    std::initializer_list<long> numbers)
{
    // count only chooses the form; to appear in the text it must also be in numbers.
    const char* text = platform::translate_plural(english_one, english_many, static_cast<unsigned long>(count));
    return platform::with_numbers(text, numbers);
}
