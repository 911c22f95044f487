// The catalogues in the browser, whose C library has no gettext: the
// language is the first of those asked for that has a catalogue, or
// English, and its .mo file is read from the site's data.

#include "Catalogue.h"
#include "MoCatalogue.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

namespace {

constexpr const char* FOLDER = "/locale";

std::optional<MoCatalogue> speaking;

std::string lower_case(std::string text)
{
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

// The languages asked for, as gettext takes them: LANGUAGE, a list parted
// by colons, which the page fills from the browser's languages; else the
// one LANG names.
std::vector<std::string> preferred_languages()
{
    const char* list = std::getenv("LANGUAGE");
    if (!list || !*list)
        list = std::getenv("LANG");
    std::vector<std::string> languages;
    std::string_view rest = list ? list : "";
    while (!rest.empty()) {
        size_t end = rest.find(':');
        std::string_view entry = rest.substr(0, end);
        languages.emplace_back(entry.substr(0, entry.find_first_of(".@")));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return languages;
}

std::optional<std::string> catalogue_bytes(const std::string& folder, const std::string& language)
{
    std::FILE* file = std::fopen((folder + "/" + language + "/LC_MESSAGES/numbrio.mo").c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string bytes;
    char piece[4096];
    for (size_t count; (count = std::fread(piece, 1, sizeof piece, file)) > 0;)
        bytes.append(piece, count);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return bytes;
}

// "pt_BR" (or the browser's "pt-BR") asks for pt_BR, then pt.
std::optional<MoCatalogue> catalogue_for(const std::string& folder, const std::string& tag)
{
    size_t dash = tag.find_first_of("-_");
    std::string language = lower_case(tag.substr(0, dash));
    std::vector<std::string> names;
    if (dash != std::string::npos) {
        std::string region = tag.substr(dash + 1, tag.find_first_of("-_", dash + 1) - dash - 1);
        for (char& c : region)
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        names.push_back(language + "_" + region);
    }
    names.push_back(language);
    for (const std::string& name : names)
        if (std::optional<std::string> bytes = catalogue_bytes(folder, name))
            return MoCatalogue::read(std::move(*bytes));
    return std::nullopt;
}

} // namespace

void open_catalogues(const std::string& folder)
{
    speaking.reset();
    for (const std::string& tag : preferred_languages()) {
        // English stops the search, since every text's key is English.
        std::string language = lower_case(tag.substr(0, tag.find_first_of("-_")));
        if (language == "en" || language == "c" || language == "posix")
            return;
        speaking = catalogue_for(folder, tag);
        if (speaking)
            return;
    }
}

std::string catalogue_folder(const std::string&) { return FOLDER; }

const char* translate(const char* english)
{
    const char* text = english[0] != '\0' && speaking ? speaking->find(english) : nullptr;
    return text ? text : english;
}

// The catalogue keys a text with a context as the context, a 0x04 and the text.
const char* translate_in(const char* context, const char* english)
{
    const char* text = speaking ? speaking->find((std::string(context) + '\004' + english).c_str()) : nullptr;
    return text ? text : english;
}

const char* translate_plural(const char* english_one, const char* english_many, unsigned long n)
{
    const char* text = speaking ? speaking->find_plural(english_one, n) : nullptr;
    return text ? text : (n == 1 ? english_one : english_many);
}

} // namespace platform
