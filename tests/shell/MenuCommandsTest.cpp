/*
 * Drives the menu by keyboard and by mouse and checks the alerts' texts and the exit code. Steps
 * are queued first and run in order by run(P_MAIN), so the strings they fill can be compared only
 * after it returns.
 */
#include "drill/DrillState.h"
#include "shell/Shell.h"
#include "support/ProgramFixture.h"

using namespace platform;

namespace {

class MenuCommandsTest : public ProgramTest {
protected:
    // Opens a menu command with Alt and its letter, keeps the alert's text
    // and a screenshot, and closes the alert with Enter.
    void read_command(char letter, std::string& text, const std::string& shot)
    {
        then([this, letter] { backend().press_key(static_cast<uint16_t>(letter), key::WITH_ALT); });
        // The text is written while the program runs, so the caller's string must live until then.
        // The picture's name is copied, as the argument may be a temporary.
        then([this, &text, shot] {
            // The alert's text is the child with id 0.
            for (Handle child : get_children(active_window()))
                if (GetDlgCtrlID(child) == 0)
                    text = get_window_text(child);
            save_png(screenshot(), shot);
            backend().press_key(key::ENTER);
        });
    }
};

} // namespace

TEST_F(MenuCommandsTest, AboutAndHelpShowTheirTextsAndChangeNothingElse)
{
    std::string about;
    std::string help;
    int16_t problem_before = 0;
    then([&] { problem_before = W_PROBLEM; });
    read_command('A', about, "about_alert");
    read_command('H', help, "help_alert");
    then([&] {
        EXPECT_EQ(W_PROBLEM, problem_before);
        // Nothing has been answered, so Quit ends the program at once.
        backend().press_key('Q', key::WITH_ALT);
    });
    EXPECT_EQ(run(P_MAIN), 0);
    EXPECT_EQ(about.rfind("Numbrio for Windows\r\n\r\nCompliments, comments, and\r\ncriticisms are always welcome.\r\n\r\n"
                          "If you find this program useful,\r\n$5 would be appreciated.\r\n\r\n",
                  0),
        0u)
        << about;
    EXPECT_EQ(help, "Press 1 of the 5 choices to the right\r\nof the problem for your answer\r\n\r\nMenu Options\r\n\r\n"
                    "Quit\t\tQuit the program\r\nConfigure\tChange the problems\r\nAbout\t\tAuthor information\r\n"
                    "Help\t\tThis window\r\n\r\n");
}

TEST_F(MenuCommandsTest, QuitFromTheMenuBarByMouse)
{
    then([this] {
        // "&Quit" is the first item of the menu bar, just under the caption.
        Rect outer = window_rect(UI_WINDOWHANDLE(1));
        // The caption takes 21 rows, and 10 more reach into the menu bar.
        backend().click(outer.left + 12, outer.top + 21 + 10);
    });
    EXPECT_EQ(run(P_MAIN), 0);
}
