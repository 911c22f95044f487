/*
 * Fills the % conversions of a message from a list of numbers or texts. Both public functions hand
 * put_in a test for the letters they accept and a lambda that appends the argument at a zero-based
 * place. Plain conversions take places in turn, while %2$d names its own.
 */
#include "Catalogue.h"

namespace platform {

namespace {

// Copies text with each place taken by put(place, out); a conversion that
// accepts() does not know is copied as it stands.
template<typename Accepts, typename Put>
std::string put_in(std::string_view text, Accepts accepts, Put put)
{
    std::string out;
    size_t next = 0;
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '%' || index + 1 == text.size()) {
            out += text[index];
            continue;
        }
        size_t at = index + 1;
        // Counted before the kind is known, so %% and unknown conversions give the place back.
        size_t place = next++;
        if (text[at] == '%') {
            out += '%';
            index = at;
            --next;
            continue;
        }
        if (text[at] >= '1' && text[at] <= '9' && at + 1 < text.size() && text[at + 1] == '$') {
            // One digit only: %2$s gives place 1.
            place = static_cast<size_t>(text[at] - '1');
            at += 2;
        }
        if (at >= text.size() || !accepts(text[at])) {
            // Only the % is copied here; the loop then copies what follows it as plain text.
            out += text[index];
            --next;
            continue;
        }
        put(place, out);
        index = at;
    }
    return out;
}

} // namespace

std::string with_numbers(std::string_view text, std::initializer_list<long> numbers)
{
    return put_in(
        text, [](char conversion) { return conversion == 'd'; },
        [&numbers](size_t place, std::string& out) {
            // A place past the list puts in nothing, so the conversion vanishes.
            if (place < numbers.size())
                out += std::to_string(numbers.begin()[place]);
        });
}

std::string with_texts(std::string_view text, std::initializer_list<std::string_view> texts)
{
    return put_in(
        text, [](char conversion) { return conversion == 'd' || conversion == 's'; },
        [&texts](size_t place, std::string& out) {
            if (place < texts.size())
                out += texts.begin()[place];
        });
}

} // namespace platform
