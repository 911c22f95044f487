// How well the problems fit their card with the face the platform picked:
// over 2,000 problems of the default settings, how many put the question
// mark (or, in the long-division form, the bracket) past the card's right
// edge at x = 255, and how wide the column form's operands are against the
// 125 pixels they are right-aligned in. Prints the figures.

#include "drill/Card.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "HeadlessProgram.h"
#include "services/Services.h"
#include "shared/Handles.h"
#include "shell/MainWindow.h"
#include "shell/Shell.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int PROBLEMS = 2000;
constexpr int CARD_RIGHT = 255;
constexpr int ICON_SIZE = 32;
constexpr int COLUMN_WIDTH = 150 - 25;

int width_in_problem_font(const std::string& text)
{
    platform::Handle context = UI_WINDOWDC(1);
    platform::Handle previous = platform::SelectObject(context, W_FNT1);
    int width = static_cast<int>(platform::GetTextExtent(context, text) & 0xFFFF);
    platform::SelectObject(context, previous);
    return width;
}

struct Tally {
    int one_line = 0;
    int one_line_past = 0;
    int division = 0;
    int division_past = 0;
    int column = 0;
    int widest_one_line = 0;
};

void count(Tally& tally)
{
    if (W_VERTICAL != 1) {
        ++tally.one_line;
        int icon_right = W_TEXTLENGTH + 35 + ICON_SIZE - 1;
        tally.widest_one_line = std::max(tally.widest_one_line, icon_right);
        tally.one_line_past += icon_right > CARD_RIGHT ? 1 : 0;
    } else if (W_OPERATION == 8) {
        ++tally.division;
        int right = std::max(W_MIDPOINT + 33 + ICON_SIZE - 1, W_MIDPOINT + W_ENDPOINT + 25);
        tally.division_past += right > CARD_RIGHT ? 1 : 0;
    } else {
        ++tally.column;
    }
}

void print_column_form()
{
    std::printf("column form, operator and operand against %d pixels:\n", COLUMN_WIDTH);
    for (const char* sign : { "+", "-", "x" })
        for (const char* operand : { "99", "1234", "5678", "12345", "32767" }) {
            std::string text = std::string(sign) + " " + operand;
            int width = width_in_problem_font(text);
            std::printf("  \"%s\": %d px, %s\n", text.c_str(), width,
                width <= COLUMN_WIDTH ? "fits" : "the sign is cut off");
        }
}

} // namespace

int main()
{
    HeadlessProgram program("numbrio-bench-card-fit");
    auto& backend = program.backend();

    Tally tally;
    bool alert_open = false;
    int answered = 0;
    backend.set_idle_hook([&] {
        if (alert_open) {
            backend.press_key(platform::key::ENTER);
            alert_open = false;
            return;
        }
        // The program seeds from the clock; from its first rest on the draws repeat.
        if (answered == 0)
            UI_RANDOMIZE(12345);
        if (answered == PROBLEMS) {
            print_column_form();
            W_TALLY = {};
            backend.press_key('Q', platform::key::WITH_ALT);
            return;
        }
        count(tally);
        platform::Point centre = centre_of(UI_FINDCONTROL(static_cast<uint16_t>(102 + answered % 5)));
        backend.click(centre.x, centre.y);
        alert_open = true;
        ++answered;
    });
    program.run(P_MAIN);
    std::printf("problems: %d (one-line %d, long division %d, column %d)\n", answered, tally.one_line,
        tally.division, tally.column);
    std::printf("icon past x = %d: %d of %d (one-line %d, long division %d)\n", CARD_RIGHT,
        tally.one_line_past + tally.division_past, answered, tally.one_line_past, tally.division_past);
    std::printf("rightmost icon pixel of a one-line problem: x = %d\n", tally.widest_one_line);
}
