#include "drill/Card.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "practice/FactSets.h"
#include "practice/Review.h"
#include "services/Services.h"
#include "shared/Ids.h"
#include "shared/Settings.h"

#include <algorithm>

double D_SCALE = 0.5;
int16_t W_J = 0;
int16_t W_K = 0;
int16_t W_REPEAT = 0;

namespace {

// A value of minimum..maximum, each equally likely; the span is worked out
// in 32 bits so that a wide 16-bit range does not overflow.
int16_t draw_in(int16_t minimum, int16_t maximum)
{
    int32_t span = int32_t { maximum } - int32_t { minimum } + 1;
    return static_cast<int16_t>(minimum + UI_RANDOM(span));
}

// The kinds enabled in W_TYPE, lowest code first.
int enabled_kinds(int16_t codes[4])
{
    int count = 0;
    for (int16_t code = 1; code <= 8; code = static_cast<int16_t>(code * 2))
        if (W_TYPE & code)
            codes[count++] = code;
    return count;
}

void choose_kind()
{
    int16_t codes[4] = {};
    switch (enabled_kinds(codes)) {
    case 1:
        W_OPERATION = codes[0];
        break;
    case 2:
        W_OPERATION = UI_RND() > 0.5 ? codes[0] : codes[1];
        break;
    case 3:
        // The second draw is made only when the first does not pick the lowest kind.
        if (UI_RND() < 0.3333)
            W_OPERATION = codes[0];
        else
            W_OPERATION = UI_RND() > 0.5 ? codes[1] : codes[2];
        break;
    default:
        W_J = static_cast<int16_t>(UI_RANDOM(100));
        W_OPERATION = W_J < 25 ? 1 : (W_J < 50 ? 2 : (W_J < 75 ? 4 : 8));
        break;
    }
}

// Each sign is made whole and moved in: GCC 12 at -O3 takes a literal
// copied into a global string for an overlapping copy, and warns.
std::string sign_of(int16_t kind)
{
    switch (kind) {
    case 1:
        return std::string("+");
    case 2:
        return std::string("-");
    case 4:
        return std::string("x");
    default:
        return std::string("\xC3\xB7"); // the division sign in UTF-8, as the screen takes it
    }
}

void choose_operands()
{
    switch (W_OPERATION) {
    case 1:
        W_FIRSTNUM = draw_in(W_ADDMIN, W_ADDMAX);
        W_SECONDNUM = draw_in(W_ADDMIN, W_ADDMAX);
        break;
    case 2:
        // The second operand never exceeds the first, so no difference is negative.
        W_FIRSTNUM = draw_in(W_SUBMIN, W_SUBMAX);
        W_SECONDNUM = draw_in(W_SUBMIN, W_FIRSTNUM);
        break;
    case 4:
        W_FIRSTNUM = draw_in(W_MULMIN, W_MULMAX);
        W_SECONDNUM = draw_in(W_MULMIN, W_MULMAX);
        break;
    default: {
        // The dividend is made from divisor and quotient, so the division is exact.
        W_SECONDNUM = std::max<int16_t>(1, draw_in(W_DIVMIN, W_DIVMAX));
        int16_t quotient = draw_in(W_DIVMIN, W_DIVMAX);
        W_FIRSTNUM = static_cast<int16_t>(W_SECONDNUM * quotient);
        break;
    }
    }
}

// The sign and the answer of the operands, the ranges' or the practice's;
// a division is exact, however it was made.
void work_out_answer()
{
    X_OPSYM = sign_of(W_OPERATION);
    switch (W_OPERATION) {
    case 1:
        W_ANSWER = static_cast<int16_t>(W_FIRSTNUM + W_SECONDNUM);
        break;
    case 2:
        W_ANSWER = static_cast<int16_t>(W_FIRSTNUM - W_SECONDNUM);
        break;
    case 4:
        W_ANSWER = static_cast<int16_t>(W_FIRSTNUM * W_SECONDNUM);
        break;
    default:
        W_ANSWER = static_cast<int16_t>(W_FIRSTNUM / W_SECONDNUM);
        break;
    }
}

// Draws candidates for choice W_J until one is new, wrong, and either not
// negative or lucky enough to keep.
void choose_wrong_answer()
{
    do {
        int32_t magnitude = UI_RANDOM(10);
        double side = UI_RND() - D_SCALE;
        int32_t sign = side > 0 ? 1 : (side < 0 ? -1 : 0);
        W_GUESS[W_J] = static_cast<int16_t>(W_ANSWER + sign * magnitude);
        W_REPEAT = 0;
        for (W_K = 0; W_K < W_J; ++W_K)
            if (W_GUESS[W_K] == W_GUESS[W_J])
                W_REPEAT = 1;
        if (W_GUESS[W_J] == W_ANSWER)
            W_REPEAT = 1;
        // This draw is made for every candidate, so that the draws that follow
        // do not depend on the candidate's sign.
        bool keep_negative = UI_RND() >= 0.5;
        if (W_GUESS[W_J] < 0 && !keep_negative)
            W_REPEAT = 1;
    } while (W_REPEAT == 1);
}

void choose_choices()
{
    for (W_J = 0; W_J < 5; ++W_J) {
        // Small answers get mostly larger wrong choices, to keep them from going negative.
        D_SCALE = W_ANSWER < 10 ? 0.15 : 0.5;
        choose_wrong_answer();
    }
    W_GUESS[UI_RANDOM(5)] = W_ANSWER;
}

void label_buttons()
{
    for (W_J = 0; W_J < 5; ++W_J)
        UI_SETTEXT(UI_FINDCONTROL(static_cast<uint16_t>(ID_FIRSTANSWER + W_J)), 'S' + std::to_string(W_GUESS[W_J]));
}

} // namespace

void P_SELECTPROBLEM()
{
    // With nothing chosen in the practice, it poses nothing, has no set and
    // draws nothing, so the problems are the ranges', draw for draw.
    if (!P_POSEPRACTICE(W_OPERATION, W_FIRSTNUM, W_SECONDNUM)) {
        choose_kind();
        if (!P_DRAWFROMSET(W_OPERATION, W_FIRSTNUM, W_SECONDNUM))
            choose_operands();
        P_FAMILYFOLLOWS(W_OPERATION, W_FIRSTNUM, W_SECONDNUM);
    }
    work_out_answer();
    choose_choices();
    label_buttons();
    W_VERTICAL = 0;
    if (UI_RND() > 0.5)
        W_VERTICAL = 1;
    P_DRAWEQUATION();
}
