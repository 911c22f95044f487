// The catalogues in the browser, whose C library has no gettext: the
// language is the first of the browser's languages that has a catalogue,
// or English, and its .mo file is read from the site's data.
#ifdef __EMSCRIPTEN__

#include "Catalogue.h"
#include "MoCatalogue.h"

#include <emscripten.h>

#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

namespace {

constexpr const char* FOLDER = "/locale";

std::optional<MoCatalogue> speaking;

// The browser's languages in its order of preference, one per line, cut
// to the room given.
EM_JS(void, browser_languages, (char* text, int room), {
    var languages = typeof navigator === 'undefined' ? [] : (navigator.languages || [navigator.language]);
    stringToUTF8(languages.filter(function (tag) { return !!tag; }).join('\n'), text, room);
});

// Split by hand: the streams of the C++ library would add much to the site.
std::vector<std::string> preferred_languages()
{
    std::vector<char> text(1024);
    browser_languages(text.data(), static_cast<int>(text.size()));
    std::vector<std::string> languages;
    std::string_view rest = text.data();
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        languages.emplace_back(rest.substr(0, end));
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

// "pt-BR" asks for pt_BR, then pt; English stops the search, since every
// text's key is English.
std::optional<MoCatalogue> catalogue_for(const std::string& folder, const std::string& tag)
{
    std::string language = tag.substr(0, tag.find('-'));
    for (char& c : language)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    std::vector<std::string> names;
    if (size_t dash = tag.find('-'); dash != std::string::npos) {
        std::string region = tag.substr(dash + 1, tag.find('-', dash + 1) - dash - 1);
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
        if (tag == "en" || tag.rfind("en-", 0) == 0)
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

const char* translate_plural(const char* english_one, const char* english_many, unsigned long n)
{
    const char* text = speaking ? speaking->find_plural(english_one, n) : nullptr;
    return text ? text : n == 1 ? english_one : english_many;
}

} // namespace platform

#endif
