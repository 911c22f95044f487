/*
 * Looks up typed settings by full key in a database file held in memory. The constructor checks
 * the header and finds the root table's items; until that succeeds the object stays invalid and
 * each lookup comes back empty. The typed getters go through find, which scans the items and
 * rebuilds their keys with key_of. Offsets come from the file itself, so each is checked against
 * the size of the bytes before use.
 */
#include "SettingsDatabase.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

// The file starts with "GVariant", a version, options and the root table's
// place; a table is a header (bloom words, buckets), the bloom words, the
// buckets, then its items. Everything is little-endian.
constexpr size_t HEADER_SIZE = 24;
constexpr size_t ITEM_SIZE = 24;
constexpr uint32_t NO_PARENT = 0xFFFFFFFF;
// Bounds the climb through parents, so that items naming each other as parent cannot recurse for
// ever.
constexpr int DEEPEST = 64;
// A file larger than this is not a desktop user's settings.
constexpr size_t LARGEST_FILE = 16 * 1024 * 1024;

struct Item {
    uint32_t parent;
    uint32_t key_start;
    uint16_t key_size;
    char type;
    uint32_t value_start;
    uint32_t value_end;
};

} // namespace

SettingsDatabase::SettingsDatabase(std::string bytes)
    : m_bytes(std::move(bytes))
{
    if (m_bytes.size() < HEADER_SIZE || m_bytes.compare(0, 8, "GVariant") != 0)
        return;
    uint32_t root_start = 0, root_end = 0, bloom = 0, buckets = 0;
    if (!read32(16, root_start) || !read32(20, root_end) || root_end > m_bytes.size() || root_start > root_end
        || !read32(root_start, bloom) || !read32(root_start + 4, buckets))
        return;
    // Only the low 27 bits of the bloom word count its words. With root_start 24, no bloom words
    // and 2 buckets, the items start at 24 + 8 + 0 + 8 = 40; a root_end of 88 then gives 2 items.
    size_t items = root_start + 8 + 4 * static_cast<size_t>(bloom & ((1u << 27) - 1)) + 4 * static_cast<size_t>(buckets);
    if (items > root_end)
        return;
    m_items = items;
    m_count = (root_end - items) / ITEM_SIZE;
    m_valid = true;
}

SettingsDatabase SettingsDatabase::from_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return SettingsDatabase({});
    std::string bytes;
    char buffer[8192];
    // The last, short chunk makes read() fail but leaves gcount() above zero, so it is still
    // appended.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(file.gcount()));
        if (bytes.size() > LARGEST_FILE)
            return SettingsDatabase({});
    }
    return SettingsDatabase(std::move(bytes));
}

bool SettingsDatabase::read32(size_t offset, uint32_t& value) const
{
    // The offset is compared first, so that the subtraction cannot wrap below zero.
    if (offset > m_bytes.size() || m_bytes.size() - offset < 4)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_bytes.data() + offset);
    value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 | static_cast<uint32_t>(bytes[2]) << 16
        | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

// An item's key is its parent's key followed by its own piece.
std::optional<std::string> SettingsDatabase::key_of(uint32_t item, int depth) const
{
    if (item >= m_count || depth > DEEPEST)
        return std::nullopt;
    size_t at = m_items + item * ITEM_SIZE;
    uint32_t parent = 0, key_start = 0, sizes = 0;
    if (!read32(at + 4, parent) || !read32(at + 8, key_start) || !read32(at + 12, sizes))
        return std::nullopt;
    // The low 16 bits are the size of the key piece; find takes the type from the 8 bits above
    // them.
    size_t key_size = sizes & 0xFFFF;
    if (key_start > m_bytes.size() || m_bytes.size() - key_start < key_size)
        return std::nullopt;
    std::string own = m_bytes.substr(key_start, key_size);
    if (parent == NO_PARENT)
        return own;
    std::optional<std::string> above = key_of(parent, depth + 1);
    return above ? std::optional<std::string>(*above + own) : std::nullopt;
}

std::optional<SettingsDatabase::Value> SettingsDatabase::find(std::string_view key) const
{
    if (!m_valid)
        return std::nullopt;
    // A plain scan that passes over the bloom words and buckets; the first item that matches wins.
    for (uint32_t item = 0; item < m_count; ++item) {
        size_t at = m_items + item * ITEM_SIZE;
        uint32_t sizes = 0, start = 0, end = 0;
        if (!read32(at + 12, sizes) || static_cast<char>((sizes >> 16) & 0xFF) != 'v' || !read32(at + 16, start)
            || !read32(at + 20, end))
            continue;
        // The key is rebuilt last, as the costliest test. A broken parent chain gives no key and
        // so matches nothing.
        if (end > m_bytes.size() || start >= end || key_of(item, 0) != key)
            continue;
        // A variant is its value's bytes, a zero, then the value's type.
        std::string_view variant(m_bytes.data() + start, end - start);
        // The last zero is the separator, since the data may hold zeros too: the bytes 01 00 'b'
        // split into type "b" and one byte of data.
        size_t zero = variant.rfind('\0');
        if (zero == std::string_view::npos)
            return std::nullopt;
        // Both views point into m_bytes, so the getters copy out what they return.
        return Value { variant.substr(zero + 1), variant.substr(0, zero) };
    }
    return std::nullopt;
}

std::optional<bool> SettingsDatabase::boolean(std::string_view key) const
{
    std::optional<Value> value = find(key);
    if (!value || value->type != "b" || value->data.size() != 1)
        return std::nullopt;
    return value->data[0] != 0;
}

std::optional<double> SettingsDatabase::number(std::string_view key) const
{
    std::optional<Value> value = find(key);
    if (!value || value->type != "d" || value->data.size() != 8)
        return std::nullopt;
    // Put together by shifts, lowest byte first, so the result does not hang on the machine's own
    // byte order.
    uint64_t bits = 0;
    for (size_t index = 0; index < 8; ++index)
        bits |= static_cast<uint64_t>(static_cast<unsigned char>(value->data[index])) << (8 * index);
    double number = 0;
    std::memcpy(&number, &bits, sizeof number);
    return number;
}

std::optional<std::string> SettingsDatabase::text(std::string_view key) const
{
    std::optional<Value> value = find(key);
    if (!value || value->type != "s" || value->data.empty() || value->data.back() != '\0')
        return std::nullopt;
    // The stored NUL is dropped. An empty text is a lone NUL and gives an empty string, unlike a
    // missing key, which gives nothing.
    return std::string(value->data.substr(0, value->data.size() - 1));
}

} // namespace platform
