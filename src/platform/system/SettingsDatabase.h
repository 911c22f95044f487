#pragma once

// The desktop's stored settings as GSettings keeps them for dconf: one
// file in GVariant's database format ("GVDB"), whose keys are paths such
// as /org/gnome/desktop/a11y/interface/high-contrast and whose values are
// serialised GVariants. Only reading, once, from bytes already in memory:
// no bus, no daemon, no thread. A damaged or foreign file reads as empty.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SettingsDatabase {
public:
    explicit SettingsDatabase(std::string bytes);
    static SettingsDatabase from_file(const std::string& path);

    bool is_valid() const { return m_valid; }
    std::optional<bool> boolean(std::string_view key) const;
    std::optional<double> number(std::string_view key) const;
    std::optional<std::string> text(std::string_view key) const;

private:
    struct Value {
        std::string_view type; // the GVariant type string, "b", "d", "s"
        std::string_view data;
    };
    std::optional<Value> find(std::string_view key) const;
    std::optional<std::string> key_of(uint32_t item, int depth) const;
    bool read32(size_t offset, uint32_t& value) const;

    std::string m_bytes;
    bool m_valid = false;
    size_t m_items = 0; // where the root table's items start
    size_t m_count = 0;
};

} // namespace platform
