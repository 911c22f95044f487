/*
 * Runs the whole program on the pretend desktop and drives it by accessibility actions, then
 * compares the report, the tallies and the fields with what a mouse or keyboard would leave. The
 * steps given to then() are queued first and run only once the program does, so a test sets out
 * its script, runs it, and checks the results it gathered.
 */
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "support/ProgramFixture.h"

#include <string>
#include <vector>

using namespace platform;

// What a screen reader's user does through the trees: each action takes the
// road the mouse or the keyboard would, and lands where they would.

namespace {

class AccessibleActionsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        backend().set_accessibility(true);
    }
    static Handle main_window() { return UI_WINDOWHANDLE(1); }
    void press(Handle window, uint32_t node) { backend().act(window, node, AccessibleAction::press); }
    // The node that has the focus in the active window's tree, pressed.
    void press_focused()
    {
        // Windows are presented first, so that the tree read next shows the present focus, such as
        // an alert that has just opened.
        present_changed_windows();
        const AccessibleTree* tree = backend().tree(active_window());
        ASSERT_NE(tree, nullptr);
        press(tree->window, tree->focus);
    }
    std::string report_after_its_date() const
    {
        // The first line holds the date and is cut, so that two runs can be compared: "A\r\nB" has
        // its line end at 1, and the text from 3 on, "B", is kept.
        std::string report = TempFolder::read(m_folder_path / "numbrio.rpt");
        return report.substr(std::min(report.size(), report.find("\r\n") + 2));
    }

    // The same problems from the same seed, each answered by the button
    // given, with the mouse or through the tree; then Quit and its totals.
    void drill(const std::vector<uint16_t>& answers, bool by_actions)
    {
        m_folder_path = folder().cwd();
        // The program appends to its report, so one left from an earlier drill would put its lines
        // before this one's.
        std::filesystem::remove(m_folder_path / "numbrio.rpt");
        then([] {
            UI_RANDOMIZE(7);
            P_SELECTPROBLEM();
        });
        for (uint16_t id : answers) {
            // Captured by value: the step runs after the loop has ended, when id is gone.
            then([this, id, by_actions] {
                if (by_actions)
                    press(main_window(), UI_FINDCONTROL(id));
                else
                    click_control(id);
            });
            // An answer opens an alert, which has to be put away before the next button can be
            // reached.
            then([this, by_actions] {
                if (by_actions)
                    press_focused();
                else
                    backend().press_key(key::ENTER);
            });
        }
        then([this] { press(main_window(), accessible_id::menu_bar_item(0)); });
        then([this] { press_focused(); });
        EXPECT_EQ(run(P_MAIN), 0);
    }

    std::filesystem::path m_folder_path;
};

} // namespace

TEST_F(AccessibleActionsTest, PressingAnswersWritesTheReportClicksWrite)
{
    const std::vector<uint16_t> answers { 102, 104, 106, 103, 105, 102 };
    drill(answers, false);
    std::string clicked = report_after_its_date();
    // The first drill ended its program, so the second starts on a new platform and switches
    // accessibility on again.
    start_platform(1024, 768);
    backend().set_accessibility(true);
    drill(answers, true);
    std::string pressed = report_after_its_date();
    // Without this check, two empty reports would count as equal.
    EXPECT_NE(clicked.find("Addition: "), std::string::npos) << clicked;
    EXPECT_EQ(pressed, clicked);
}

TEST_F(AccessibleActionsTest, AnActionOnAWindowBehindAnAlertIsDropped)
{
    then([this] { click_control(102); });
    then([this] {
        press(main_window(), UI_FINDCONTROL(103));
        press(main_window(), accessible_id::menu_bar_item(2));
    });
    then([this] { backend().press_key(key::ENTER); });
    // Stays -1 if the step that counts never runs, which the check for 1 then tells from no
    // answers at all.
    int answered = -1;
    bool main_active = false;
    then([&] {
        answered = 0;
        for (const auto& tally : W_TALLY)
            answered += tally[0];
        main_active = active_window() == main_window();
    });
    then([this] { press(main_window(), accessible_id::menu_bar_item(0)); });
    then([this] { press_focused(); });
    EXPECT_EQ(run(P_MAIN), 0);
    EXPECT_EQ(answered, 1) << "one answer, from the click alone";
    EXPECT_TRUE(main_active) << "no About box came of the dropped press";
}

TEST_F(AccessibleActionsTest, SetValueTypesIntoAFieldAndFocusMovesTheKeyboard)
{
    then([this] { press(main_window(), accessible_id::menu_bar_item(1)); });
    then([this] {
        Handle configure = UI_WINDOWHANDLE(2);
        // The addition range is chosen first, so that the two fields stand for it when OK reads
        // them.
        press(configure, UI_FINDCONTROL(201));
        backend().act(configure, UI_FINDCONTROL(209), AccessibleAction::set_value, "30");
        backend().act(configure, UI_FINDCONTROL(210), AccessibleAction::set_value, "5\nmore");
        backend().act(configure, UI_FINDCONTROL(210), AccessibleAction::focus);
    });
    std::string shown;
    bool focused = false;
    then([&] {
        shown = UI_GETTEXT(UI_FINDCONTROL(209)) + ".." + UI_GETTEXT(UI_FINDCONTROL(210));
        focused = get_focus() == UI_FINDCONTROL(210);
        // OK comes last in the step, after the fields and the focus have been read from the open
        // window.
        press(UI_WINDOWHANDLE(2), UI_FINDCONTROL(207));
    });
    run_program();
    EXPECT_EQ(shown, "30..5") << "a value stops at its first line end, as a paste does";
    EXPECT_TRUE(focused);
    EXPECT_EQ(W_ADDMIN, 5);
    EXPECT_EQ(W_ADDMAX, 30) << "OK took the range back and put it in order";
}
