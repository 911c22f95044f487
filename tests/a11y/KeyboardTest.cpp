#include "drill/DrillState.h"
#include "practice/Choices.h"
#include "shared/Ids.h"
#include "shared/Settings.h"
#include "support/ProgramFixture.h"

#include <numeric>
#include <string>
#include <vector>

using namespace platform;

// The program from the keyboard alone, as a user who cannot use a mouse
// meets it: no test here moves, presses or clicks the mouse.

namespace {

class KeyboardTest : public ProgramTest {
protected:
    static Handle main_window() { return UI_WINDOWHANDLE(1); }
    static Handle configure_window() { return UI_WINDOWHANDLE(2); }
    static Handle practice_window() { return UI_WINDOWHANDLE(3); }
    static uint16_t focused_id() { return GetDlgCtrlID(get_focus()); }

    // A key as a desktop sends it: down, the character it types, up.
    void type(const std::string& text)
    {
        for (char character : text) {
            auto code = static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(character)));
            backend().key_down(code);
            backend().type_text(std::string(1, character));
            backend().key_up(code);
        }
    }
    void key(uint16_t code, Param modifiers = 0)
    {
        then([this, code, modifiers] { backend().press_key(code, modifiers); });
    }
    void open_configure() { key('C', key::WITH_ALT); }
    // The window menu, then its item "&Practice…" by its letter.
    void open_practice()
    {
        key(key::SPACE, key::WITH_ALT);
        key('P');
    }
    static std::string field(uint16_t id) { return UI_GETTEXT(UI_FINDCONTROL(id)); }
};

} // namespace

// Each stop's picture is kept as build/screenshots/keyboard-configure-tab-N.png.
TEST_F(KeyboardTest, TabWalksTheConfigureWindowInReadingOrderAndShowsTheFocus)
{
    open_configure();
    std::vector<uint16_t> walked;
    for (int step = 0; step < 13; ++step) {
        key(key::TAB);
        then([&walked, step] {
            walked.push_back(focused_id());
            save_png(window_shot(configure_window()), "keyboard-configure-tab-" + std::to_string(step + 1));
        });
    }
    key(key::TAB, key::WITH_SHIFT);
    then([&walked] { walked.push_back(focused_id()); });
    key(key::ESCAPE);
    run_program();
    // The kinds, the range selectors as one stop, the fields, the buttons, and round.
    EXPECT_EQ(walked, (std::vector<uint16_t> { 212, 213, 214, 215, 201, 209, 210, 207, 208, 211, 212, 213, 214, 213 }));
}

TEST_F(KeyboardTest, FocusShowsOnceTheKeyboardMovesItAndEnterAnswers)
{
    platform::Surface before, after;
    bool alert = false;
    int16_t answered = 0;
    then([&] {
        before = window_shot(main_window());
        backend().press_key(key::TAB);
    });
    then([&] {
        after = window_shot(main_window());
        save_png(after, "keyboard-main-focus-on-the-first-answer");
        EXPECT_EQ(focused_id(), 102);
        backend().press_key(key::ENTER);
    });
    then([&] {
        alert = active_window() != main_window();
        for (const auto& tally : W_TALLY)
            answered = static_cast<int16_t>(answered + tally[0]);
        backend().press_key(key::ENTER);
    });
    run_program();
    // The dotted mark of the focus within the first answer, and nowhere else
    // (its place in the window's picture: inner area at (1, 41)).
    int changed = 0, outside = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ++changed;
                outside += Rect::from_size(276, 86, 70, 32).contains({ x, y }) ? 0 : 1;
            }
    EXPECT_GT(changed, 10);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(alert) << "Enter pressed the focused answer";
    EXPECT_EQ(answered, 1);
}

TEST_F(KeyboardTest, SpaceTicksABoxAndKeepsTheFocusThereEnterAndEscapeAreOk)
{
    open_configure();
    key(key::TAB); // the first kind, ADD
    key(key::SPACE);
    int16_t kinds = 0;
    uint16_t focus_after_space = 0;
    then([&] {
        kinds = W_TYPE;
        focus_after_space = focused_id();
    });
    // Down the range selectors: each reached is chosen, as a click chooses it.
    for (int tab = 0; tab < 4; ++tab)
        key(key::TAB);
    key(key::DOWN);
    std::string shown;
    then([&] { shown = field(209) + ".." + field(210); });
    key(key::ENTER);
    bool hidden_by_enter = false;
    then([&] {
        hidden_by_enter = !is_window_visible(configure_window());
        backend().press_key('C', key::WITH_ALT);
    });
    key(key::ESCAPE);
    bool hidden_by_escape = false;
    then([&] { hidden_by_escape = !is_window_visible(configure_window()); });
    run_program();
    EXPECT_EQ(kinds, 14) << "Space took ADD out";
    EXPECT_EQ(focus_after_space, 212) << "and left the focus on its box";
    EXPECT_EQ(shown, "0..20") << "Down chose SUBTRACT, whose range the fields show";
    EXPECT_TRUE(hidden_by_enter);
    EXPECT_TRUE(hidden_by_escape);
}

// Answer, configure a range, Save, OK, Quit: the settings file and the
// report hold what the keys did.
TEST_F(KeyboardTest, AKeyboardOnlyDrill)
{
    TempFolder::write(folder().cwd() / "numbrio.ini", "[Operations]\r\nType=1\r\n");
    key('3');
    key(key::ENTER); // the alert
    open_configure();
    for (int tab = 0; tab < 5; ++tab)
        key(key::TAB); // past the kinds to the range selectors
    key(key::SPACE);   // ADD chosen: its range shows in the fields
    key(key::TAB);
    then([this] {
        backend().press_key('A', key::WITH_CONTROL);
        type("3");
    });
    key(key::TAB);
    then([this] {
        backend().press_key('A', key::WITH_CONTROL);
        type("9");
    });
    key(key::TAB, key::WITH_SHIFT);
    key(key::TAB, key::WITH_SHIFT);
    key(key::DOWN); // SUBTRACT chosen, which takes the addition range back
    for (int tab = 0; tab < 5; ++tab)
        key(key::TAB); // the fields, OK, Help, Save
    uint16_t on_save = 0;
    then([&] {
        on_save = focused_id();
        backend().press_key(key::ENTER);
    });
    key(key::TAB, key::WITH_SHIFT);
    key(key::TAB, key::WITH_SHIFT);
    key(key::ENTER); // on OK
    bool put_away = false;
    then([&] {
        put_away = !is_window_visible(configure_window());
        backend().press_key('Q', key::WITH_ALT);
    });
    key(key::ENTER); // the totals
    EXPECT_EQ(run(P_MAIN), 0);
    EXPECT_EQ(on_save, 211);
    EXPECT_TRUE(put_away);
    std::string settings = TempFolder::read(folder().cwd() / "numbrio.ini");
    EXPECT_NE(settings.find("AddMin=3\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("AddMax=9\r\n"), std::string::npos) << settings;
    std::string report = TempFolder::read(folder().cwd() / "numbrio.rpt");
    EXPECT_NE(report.find("Addition: 1 total, "), std::string::npos) << report;
}

// Each stop's picture is kept as build/screenshots/keyboard-practice-tab-N.png.
TEST_F(KeyboardTest, AltSpaceReachesPracticeAndTabWalksItInReadingOrder)
{
    open_practice();
    bool opened = false;
    then([&] { opened = is_window_visible(practice_window()) && active_window() == practice_window(); });
    std::vector<uint16_t> walked;
    for (int step = 0; step < 21; ++step) {
        key(key::TAB);
        then([&walked, step] {
            walked.push_back(focused_id());
            save_png(window_shot(practice_window()), "keyboard-practice-tab-" + std::to_string(step + 1));
        });
    }
    key(key::TAB, key::WITH_SHIFT);
    then([&walked] { walked.push_back(focused_id()); });
    key(key::ESCAPE);
    run_program();
    EXPECT_TRUE(opened);
    // The tables row by row, the round buttons as one stop (the checked
    // one), the four boxes, OK, Save, and round; Shift+Tab goes back.
    std::vector<uint16_t> expected(13);
    std::iota(expected.begin(), expected.end(), ID_FIRSTTABLE);
    expected.insert(expected.end(), { ID_TIMESTO10, ID_WITHIN10, ID_WITHIN20, ID_FAMILIES, ID_REVIEW });
    expected.insert(expected.end(), { ID_PRACTICEOK, ID_PRACTICESAVE, ID_FIRSTTABLE, ID_PRACTICESAVE });
    EXPECT_EQ(walked, expected);
}

TEST_F(KeyboardTest, InThePracticeWindowSpaceTicksArrowsChooseEnterAndEscapeAreOk)
{
    // Found here, the settings file is the one Save writes.
    TempFolder::write(folder().cwd() / "numbrio.ini", "[Operations]\r\nType=1\r\n");
    open_practice();
    for (int tab = 0; tab < 3; ++tab)
        key(key::TAB); // the table of 2
    key(key::SPACE);
    for (int tab = 0; tab < 11; ++tab)
        key(key::TAB); // the round buttons, "Times 0 to 10" checked
    key(key::DOWN);
    std::vector<int16_t> chosen;
    uint16_t focus_after_down = 0;
    then([&] {
        chosen = { W_TABLES, W_TIMESTO };
        focus_after_down = focused_id();
    });
    key(key::ENTER);
    bool hidden_by_enter = false;
    then([&] { hidden_by_enter = !is_window_visible(practice_window()) && active_window() == main_window(); });
    open_practice(); // the focus where it was, on "Times 1 to 12"
    for (int tab = 0; tab < 6; ++tab)
        key(key::TAB); // the four boxes, OK, Save
    uint16_t on_save = 0;
    then([&] {
        on_save = focused_id();
        backend().press_key(key::ENTER);
    });
    bool shown_after_save = false;
    then([&] { shown_after_save = is_window_visible(practice_window()); });
    key(key::ESCAPE);
    bool hidden_by_escape = false;
    then([&] { hidden_by_escape = !is_window_visible(practice_window()) && active_window() == main_window(); });
    run_program();
    EXPECT_EQ(chosen, (std::vector<int16_t> { 1 << 2, 12 })) << "Space ticked 2, Down chose times 1 to 12";
    EXPECT_EQ(focus_after_down, 315);
    EXPECT_TRUE(hidden_by_enter);
    EXPECT_EQ(on_save, 321);
    EXPECT_TRUE(shown_after_save) << "Enter on Save saves and leaves the window open";
    EXPECT_TRUE(hidden_by_escape);
    std::string settings = TempFolder::read(folder().cwd() / "numbrio.ini");
    EXPECT_NE(settings.find("[Practice]\r\nTables=2\r\nFactors=1-12\r\n"), std::string::npos) << settings;
}
