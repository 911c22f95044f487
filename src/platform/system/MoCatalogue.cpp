/*
 * Turns the bytes of a catalogue into a map of views and evaluates its plural rule. read() checks
 * the header through Reader, then walks the two string tables in step, filling the map and taking
 * the rule and count from the entry with the empty key. Lookups search that map; find_plural()
 * also runs the rule through RuleParser to pick one of the forms kept, NUL after NUL, in a single
 * text.
 */
#include "MoCatalogue.h"

#include <cstdint>

namespace platform {

namespace {

// Read in the wrong byte order this comes out as 0xde120495, so the first word tells the order of
// the rest.
constexpr uint32_t MAGIC = 0x950412de;

// Offsets and lengths come from the file itself, so both methods check them against the size and
// return nothing rather than read past the end. With swapped false a word is little-endian, with
// true big-endian, whatever the machine's own order.
struct Reader {
    std::string_view bytes;
    bool swapped;

    std::optional<uint32_t> word(size_t at) const
    {
        // The first test keeps the subtraction from wrapping round. With 20 bytes, at = 16 passes
        // and at = 17 does not.
        if (at > bytes.size() || bytes.size() - at < 4)
            return std::nullopt;
        // Without the cast to unsigned char, a byte over 127 could turn negative and fill the
        // upper bits of the word.
        auto byte = [&](size_t index) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + index])); };
        return swapped ? byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3)
                       : byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
    }

    // The string of a table's entry, with the NUL the format puts after it.
    std::optional<std::string_view> string(size_t table, size_t index) const
    {
        std::optional<uint32_t> length = word(table + index * 8);
        std::optional<uint32_t> offset = word(table + index * 8 + 4);
        // The offset is checked before it is subtracted, and the "<=" asks for one byte beyond the
        // length, where the NUL must be: offset 10 and length 5 need at least 16 bytes.
        if (!length || !offset || *offset >= bytes.size() || bytes.size() - *offset <= *length
            || bytes[*offset + *length] != '\0')
            return std::nullopt;
        return bytes.substr(*offset, *length);
    }
};

// The header's "Plural-Forms: nplurals=N; plural=RULE;".
void read_plural_forms(std::string_view header, std::string& rule, unsigned long& count)
{
    size_t line = header.find("Plural-Forms:");
    if (line == std::string_view::npos)
        return;
    // Without a line feed the count is still far larger than the header, and substr cuts it to
    // what is left.
    std::string_view forms = header.substr(line, header.find('\n', line) - line);
    size_t plurals = forms.find("nplurals=");
    size_t plural = forms.find("plural=", plurals == std::string_view::npos ? 0 : plurals + 9);
    if (plurals == std::string_view::npos || plural == std::string_view::npos)
        return;
    unsigned long number = 0;
    for (size_t at = plurals + 9; at < forms.size() && forms[at] >= '0' && forms[at] <= '9'; ++at)
        number = number * 10 + static_cast<unsigned long>(forms[at] - '0');
    std::string_view expression = forms.substr(plural + 7);
    expression = expression.substr(0, expression.find(';'));
    // A trial run with n = 0 turns away a rule that does not parse. Rule and count are then set
    // together; on an early return both keep their defaults, which belong together too.
    if (number == 0 || !evaluate_plural_rule(expression, 0))
        return;
    rule = expression;
    count = number;
}

// Recursive descent over C's precedence, evaluating as it goes.
class RuleParser {
public:
    // An object serves one evaluation, since m_at and m_failed are not reset, and the rule's text
    // must outlive it.
    RuleParser(std::string_view rule, unsigned long n)
        : m_rule(rule)
        , m_n(n)
    {
    }

    std::optional<unsigned long> evaluate()
    {
        unsigned long value = conditional();
        skip_spaces();
        // The methods below do not stop at an error: they set m_failed and go on with a value that
        // is dropped here. Text left over is an error too, as the "2" in "n 2".
        if (m_failed || m_at != m_rule.size())
            return std::nullopt;
        return value;
    }

private:
    void skip_spaces()
    {
        while (m_at < m_rule.size() && (m_rule[m_at] == ' ' || m_rule[m_at] == '\t' || m_rule[m_at] == '\n'))
            ++m_at;
    }

    bool take(std::string_view token)
    {
        // The blanks stay skipped when the token does not match, which does no harm, as blanks may
        // stand before any token.
        skip_spaces();
        if (m_rule.substr(m_at, token.size()) != token)
            return false;
        m_at += token.size();
        return true;
    }

    // "<" must not take the start of "<=", nor "!" that of "!=".
    bool take_alone(std::string_view token)
    {
        skip_spaces();
        if (m_rule.substr(m_at, token.size()) != token
            || (m_at + token.size() < m_rule.size() && m_rule[m_at + token.size()] == '='))
            return false;
        m_at += token.size();
        return true;
    }

    unsigned long conditional()
    {
        unsigned long condition = either();
        if (!take("?"))
            return condition;
        unsigned long then = conditional();
        if (!take(":"))
            m_failed = true;
        // The recursion groups a chain from the right: in "n==1 ? 0 : n==2 ? 1 : 2" with n = 5,
        // this call reads "n==2 ? 1 : 2" and gives 2.
        unsigned long otherwise = conditional();
        return condition ? then : otherwise;
    }

    unsigned long either()
    {
        unsigned long value = both();
        while (take("||")) {
            // Read into a variable first, because "value || both()" would skip the call when value
            // is not 0 and leave the right side's text unread.
            unsigned long other = both();
            value = value || other;
        }
        return value;
    }

    unsigned long both()
    {
        unsigned long value = equality();
        while (take("&&")) {
            // Read even when value is already 0, for the same reason as in either(). With "n%10==1
            // && n%100!=11", 21 gives 1 and 11 gives 0.
            unsigned long other = equality();
            value = value && other;
        }
        return value;
    }

    unsigned long equality()
    {
        unsigned long value = relation();
        while (true) {
            if (take("=="))
                value = value == relation();
            else if (take("!="))
                value = value != relation();
            else
                return value;
        }
    }

    unsigned long relation()
    {
        unsigned long value = sum();
        while (true) {
            if (take("<="))
                value = value <= sum();
            else if (take(">="))
                value = value >= sum();
            else if (take_alone("<"))
                value = value < sum();
            else if (take_alone(">"))
                value = value > sum();
            else
                return value;
        }
    }

    unsigned long sum()
    {
        // Folding inside the loop groups from the left, so 7 - 2 - 1 is 4. The arithmetic is
        // unsigned, as in C: 0 - 1 wraps to the largest value.
        unsigned long value = product();
        while (true) {
            if (take("+"))
                value += product();
            else if (take("-"))
                value -= product();
            else
                return value;
        }
    }

    unsigned long product()
    {
        unsigned long value = negation();
        while (true) {
            // Each operator is tried only if those before it did not match, so at most one of the
            // three flags is set.
            bool times = take("*");
            bool divided = !times && take("/");
            bool remainder = !times && !divided && take("%");
            if (!times && !divided && !remainder)
                return value;
            unsigned long other = negation();
            if (times)
                value *= other;
            else if (other == 0)
                m_failed = true;
            else
                value = divided ? value / other : value % other;
        }
    }

    unsigned long negation()
    {
        if (take_alone("!"))
            return !negation();
        return primary();
    }

    unsigned long primary()
    {
        if (take("(")) {
            // Parentheses start again at the lowest precedence, so a whole conditional may stand
            // inside them.
            unsigned long value = conditional();
            if (!take(")"))
                m_failed = true;
            return value;
        }
        if (take("n"))
            return m_n;
        skip_spaces();
        if (m_at >= m_rule.size() || m_rule[m_at] < '0' || m_rule[m_at] > '9') {
            m_failed = true;
            return 0;
        }
        unsigned long value = 0;
        while (m_at < m_rule.size() && m_rule[m_at] >= '0' && m_rule[m_at] <= '9')
            value = value * 10 + static_cast<unsigned long>(m_rule[m_at++] - '0');
        return value;
    }

    std::string_view m_rule;
    unsigned long m_n;
    size_t m_at { 0 };
    bool m_failed { false };
};

} // namespace

std::optional<unsigned long> evaluate_plural_rule(std::string_view rule, unsigned long n)
{
    return RuleParser(rule, n).evaluate();
}

std::optional<MoCatalogue> MoCatalogue::read(std::string bytes)
{
    MoCatalogue catalogue;
    // The bytes reach their shared place before a view is taken of them; views into a string held
    // in the catalogue itself could break when it is moved.
    catalogue.m_bytes = std::make_shared<const std::string>(std::move(bytes));
    Reader reader { *catalogue.m_bytes, false };
    std::optional<uint32_t> magic = reader.word(0);
    if (!magic)
        return std::nullopt;
    // Any other first word is taken for the opposite byte order at first; reading it again below,
    // now swapped, decides whether it was one.
    reader.swapped = *magic != MAGIC;
    std::optional<uint32_t> revision = reader.word(4);
    std::optional<uint32_t> count = reader.word(8);
    std::optional<uint32_t> originals = reader.word(12);
    std::optional<uint32_t> translations = reader.word(16);
    // Only the upper half of the revision has to be 0: revision 1 is read, 0x10000 is refused.
    if (*reader.word(0) != MAGIC || !revision || *revision >> 16 != 0 || !count || !originals || !translations)
        return std::nullopt;
    // The count needs no check of its own: an entry beyond the bytes makes string() fail, and one
    // bad entry refuses the whole catalogue.
    for (uint32_t index = 0; index < *count; ++index) {
        std::optional<std::string_view> original = reader.string(*originals, index);
        std::optional<std::string_view> translation = reader.string(*translations, index);
        if (!original || !translation)
            return std::nullopt;
        // A plural's key is its English singular; the plural follows it after a NUL.
        std::string_view key = original->substr(0, original->find('\0'));
        // The empty key's text is the header, not a translation. An empty translation is left out,
        // so that find() gives nullptr for it, and of two equal keys the first stays.
        if (key.empty())
            read_plural_forms(*translation, catalogue.m_plural_rule, catalogue.m_plural_count);
        else if (!translation->empty())
            catalogue.m_texts.emplace(key, *translation);
    }
    return catalogue;
}

const char* MoCatalogue::find(const char* english) const
{
    // The pointer returned ends in the NUL that Reader::string checked, and is good while this
    // catalogue or a copy of it lives. For an entry with plurals it reads as the first form.
    auto found = m_texts.find(english);
    return found == m_texts.end() ? nullptr : found->second.data();
}

unsigned long MoCatalogue::plural_form(unsigned long n) const
{
    // A rule that fails for this n, or names a form past the count, falls back to form 0.
    unsigned long form = evaluate_plural_rule(m_plural_rule, n).value_or(0);
    return form < m_plural_count ? form : 0;
}

const char* MoCatalogue::find_plural(const char* english_one, unsigned long n) const
{
    auto found = m_texts.find(english_one);
    if (found == m_texts.end())
        return nullptr;
    std::string_view forms = found->second;
    // Each step drops one form and its NUL: from "a\0bb\0ccc", form 2 drops "a" and then "bb",
    // leaving "ccc". A text with too few forms gives nullptr.
    for (unsigned long form = plural_form(n); form > 0; --form) {
        size_t end = forms.find('\0');
        if (end == std::string_view::npos)
            return nullptr;
        forms.remove_prefix(end + 1);
    }
    return forms.data();
}

} // namespace platform
