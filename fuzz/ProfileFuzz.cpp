// The initialisation-file reader and writer with any bytes for a file: read,
// write a key, read again. Every other line keeps its bytes, the key reads
// back as written, a second identical write changes nothing, and a file of
// one kind of line end keeps that kind. The bytes also go through the file
// calls, which read them once and answer ten reads from them, and through
// the file's encoding, which gives every byte back.

#include "platform/system/Profile.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/TextEncoding.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

using platform::ProfileFile;

constexpr std::string_view SECTIONS[] = { "MinMaxValues", "Operations", "ReportFile", "S", " s ", "", "a]b", "x\ny" };
constexpr std::string_view KEYS[] = { "AddMin", "Type", "Report", "K", " k ", "", "a=b", ";c", "[d", "e\rf" };
constexpr std::string_view VALUES[] = { "", "0", "-7", "65535", "a b", "x=y", "[z]", ";c", "v\n", "\xF7" };

template<size_t N>
std::string_view pick(const std::string_view (&table)[N], uint8_t byte)
{
    return table[byte % N];
}

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Names match without their blanks and without regard to letter case.
bool same_name(std::string_view a, std::string_view b)
{
    auto trimmed = [](std::string_view name) {
        size_t first = name.find_first_not_of(" \t");
        if (first == std::string_view::npos)
            return std::string_view();
        return name.substr(first, name.find_last_not_of(" \t") - first + 1);
    };
    a = trimmed(a);
    b = trimmed(b);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// One kind of line end in the whole text: 'n' LF only, 'r' CR only, 'b' CR LF
// only, 0 none or mixed.
char line_end_kind(std::string_view text)
{
    bool lf = false, cr = false, crlf = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            crlf = true;
            ++i;
        } else if (text[i] == '\r') {
            cr = true;
        } else if (text[i] == '\n') {
            lf = true;
        }
    }
    if (lf + cr + crlf != 1)
        return 0;
    return lf ? 'n' : (cr ? 'r' : 'b');
}

// The part of the old text that the write took out lies inside one line.
void check_one_line_changed(const std::string& before, const std::string& after)
{
    size_t shorter = std::min(before.size(), after.size());
    size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    size_t suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    std::string_view removed = std::string_view(before).substr(prefix, before.size() - suffix - prefix);
    check(removed.find_first_of("\r\n") == std::string_view::npos, "a line other than the key's changed");
}

void check_editing(const std::string& text, std::string_view section, std::string_view key, std::string_view value)
{
    ProfileFile before(text);
    ProfileFile after(text);
    bool changed = after.set_value(section, key, value);
    bool storable = ProfileFile::is_valid_section_name(section) && ProfileFile::is_valid_key_name(key)
        && ProfileFile::is_valid_value(value);
    if (!storable) {
        check(!changed && after.text() == text, "a name that cannot be stored changed the text");
        return;
    }
    check(after.value(section, key) == std::optional<std::string_view>(value), "the key does not read back");
    check(changed == (after.text() != text), "the change was misreported");
    check_one_line_changed(text, after.text());
    for (std::string_view other_section : SECTIONS)
        for (std::string_view other_key : KEYS)
            if (!same_name(other_section, section) || !same_name(other_key, key))
                check(after.value(other_section, other_key) == before.value(other_section, other_key),
                    "another key changed");
    ProfileFile again(after.text());
    check(!again.set_value(section, key, value) && again.text() == after.text(), "a second write changed the text");
    if (text.starts_with("\xEF\xBB\xBF"))
        check(after.text().starts_with("\xEF\xBB\xBF"), "the byte-order mark went");
    char kind = line_end_kind(text);
    if (kind)
        check(line_end_kind(after.text()) == kind, "a new line end of another kind");
}

void check_encoding(const std::string& text)
{
    platform::TextEncoding encoding = platform::TextEncoding::of(text);
    check(encoding.encode(encoding.decode(text)) == text, "the decoded text does not encode to the file's bytes");
    // The same bytes behind a mark of each byte order.
    for (std::string_view mark : { std::string_view("\xFF\xFE"), std::string_view("\xFE\xFF") }) {
        std::string marked = std::string(mark) + text;
        platform::TextEncoding utf16 = platform::TextEncoding::of(marked);
        check(utf16.encode(utf16.decode(marked)) == marked, "UTF-16 bytes do not come back");
    }
}

void check_file_reads(const std::string& text)
{
    static std::string path = [] {
        std::string name = "/tmp/numbrio-fuzz-" + std::to_string(getpid()) + ".ini";
        return name;
    }();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    uint16_t alone = platform::GetPrivateProfileInt("MinMaxValues", "AddMin", 5, path);
    platform::ProfileBatch batch(path);
    check(platform::GetPrivateProfileInt("MinMaxValues", "AddMin", 5, path) == alone, "a batch read differs");
    char buffer[150];
    platform::GetPrivateProfileString("ReportFile", "Report", "numbrio.rpt", buffer, sizeof buffer, path);
    check(std::string_view(buffer).size() < sizeof buffer, "the string read ran past its buffer");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    std::string_view section = pick(SECTIONS, data[0]);
    std::string_view key = pick(KEYS, data[1]);
    std::string_view value = pick(VALUES, data[2]);
    std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
    check_editing(text, section, key, value);
    check_encoding(text);
    check_file_reads(text);
    return 0;
}
