#include "practice/Choices.h"
#include "practice/FactSets.h"
#include "services/Services.h"

namespace {

// The tables chosen, lowest first; the table of 0 divides nothing, so
// without_zero leaves it out for the divisions.
int chosen_tables(int16_t tables[13], bool without_zero)
{
    int count = 0;
    for (int16_t table = without_zero ? 1 : 0; table <= 12; ++table)
        if (W_TABLES & (1 << table))
            tables[count++] = table;
    return count;
}

int16_t other_factor()
{
    return static_cast<int16_t>(W_TIMESTO == 12 ? 1 + UI_RANDOM(12) : UI_RANDOM(11));
}

// The n-th of the pairs (row, column) with column <= row, numbered row by
// row from (0, 0), so that one draw below their count picks each pair up to
// a bound equally often.
void pair_of(int32_t n, int16_t& row, int16_t& column)
{
    row = 0;
    while (n > row) {
        n -= row + 1;
        ++row;
    }
    column = static_cast<int16_t>(n);
}

bool draw_product(int16_t& first, int16_t& second)
{
    int16_t tables[13] = {};
    int count = chosen_tables(tables, false);
    if (count == 0)
        return false;
    int16_t table = tables[UI_RANDOM(count)];
    int16_t other = other_factor();
    bool table_first = UI_RND() > 0.5;
    first = table_first ? table : other;
    second = table_first ? other : table;
    return true;
}

bool draw_quotient(int16_t& first, int16_t& second)
{
    int16_t tables[13] = {};
    int count = chosen_tables(tables, true);
    if (count == 0)
        return false;
    second = tables[UI_RANDOM(count)];
    first = static_cast<int16_t>(second * other_factor());
    return true;
}

// Every sum a + b of numbers from 0 up with a + b <= W_WITHIN, or every
// difference c - b with b <= c <= W_WITHIN, equally often.
bool draw_within(int16_t kind, int16_t& first, int16_t& second)
{
    if (W_WITHIN <= 0)
        return false;
    int32_t pairs = (W_WITHIN + 1) * (W_WITHIN + 2) / 2;
    int16_t row = 0;
    int16_t column = 0;
    pair_of(UI_RANDOM(pairs), row, column);
    if (kind == 1) {
        first = column;
        second = static_cast<int16_t>(row - column);
    } else {
        first = row;
        second = column;
    }
    return true;
}

} // namespace

bool P_DRAWFROMSET(int16_t kind, int16_t& first, int16_t& second)
{
    switch (kind) {
    case 1:
    case 2:
        return draw_within(kind, first, second);
    case 4:
        return draw_product(first, second);
    case 8:
        return draw_quotient(first, second);
    default:
        return false;
    }
}
