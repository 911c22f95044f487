#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// A compiled message catalogue (.mo) read whole, for a C library without
// gettext of its own: its texts by their English key, and its rule of
// plural forms evaluated as gettext evaluates it.
namespace platform {

class MoCatalogue {
public:
    // Nothing when the bytes are not a catalogue or point outside themselves.
    static std::optional<MoCatalogue> read(std::string bytes);

    // The translation, or nullptr where the catalogue has none.
    const char* find(const char* english) const;
    // The form for the count n, or nullptr where the catalogue has none.
    const char* find_plural(const char* english_one, unsigned long n) const;

    // Which form the header's rule takes for n; English's rule without one.
    unsigned long plural_form(unsigned long n) const;

private:
    MoCatalogue() = default;

    // Keys and texts point into the bytes, whose strings each end in a NUL;
    // shared, so that a copy's views stay good.
    std::shared_ptr<const std::string> m_bytes;
    std::unordered_map<std::string_view, std::string_view> m_texts;
    std::string m_plural_rule { "n != 1" };
    unsigned long m_plural_count { 2 };
};

// A C expression of n as Plural-Forms has it (?:, ||, &&, comparisons,
// + - * / %, !, parentheses, numbers); nothing when it does not parse or
// divides by zero.
std::optional<unsigned long> evaluate_plural_rule(std::string_view rule, unsigned long n);

} // namespace platform
