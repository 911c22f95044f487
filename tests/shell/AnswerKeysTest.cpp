#include "support/ProgramFixture.h"

#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "shell/Shell.h"

#include <vector>

using namespace platform;

namespace {

// The buttons a run presses, one per problem, top to bottom by number.
const std::vector<int> PRESSED = { 1, 3, 5, 2, 4, 1, 5 };

// What the program wrote for PRESSED before the keys answered anything.
const char* const MOUSE_ONLY_REPORT = "22.12.2026      10:00:00\r\n"
                                      "Addition: 2 total, 1 correct.\r\n"
                                      "Subtraction: 3 total, 0 correct.\r\n"
                                      "Multiplication: 1 total, 1 correct.\r\n"
                                      "Division: 1 total, 0 correct.\r\n"
                                      "\r\n"
                                      "The following problems were missed:\r\n"
                                      "\r\n"
                                      "Answered 4 to 1 - 0 = 1\r\n"
                                      "Answered 22 to 6 + 15 = 21\r\n"
                                      "Answered 9 to 8 \xF7 1 = 8\r\n"
                                      "Answered 6 to 0 - 0 = 0\r\n"
                                      "Answered 8 to 14 - 9 = 5\r\n"
                                      "\r\n";

class FrozenClockAnswerKeys : public ProgramTest {
protected:
    // Each problem answered with a click, its alert closed with Enter, then Quit.
    void answer_with_the_mouse()
    {
        for (int button : PRESSED) {
            then([this, button] { click_control(static_cast<uint16_t>(101 + button)); });
            then([this] { backend().press_key(key::ENTER); });
        }
        then([this] { backend().press_key('Q', key::WITH_ALT); });
        then([this] { backend().press_key(key::ENTER); });
    }
    void answer_with_the_keys()
    {
        for (int button : PRESSED) {
            then([this, button] { backend().press_key(static_cast<uint16_t>('0' + button)); });
            then([this] { backend().press_key(key::ENTER); });
        }
        then([this] { backend().press_key('Q', key::WITH_ALT); });
        then([this] { backend().press_key(key::ENTER); });
    }
    std::string report() { return TempFolder::read(folder().cwd() / "numbrio.rpt"); }
};

// The drill with a problem of the test's own, whose five choices are all
// wrong and tell apart in the report which button answered.
class AnswerKeysTest : public ProgramTest {
protected:
    void pose_problem()
    {
        then([] {
            W_FIRSTNUM = 7, W_SECONDNUM = 5, W_ANSWER = 99, W_OPERATION = 1;
            X_OPSYM.assign(1, '+');
            W_GUESS = { 11, 12, 13, 14, 15 };
        });
    }
    void quit()
    {
        then([this] { backend().press_key('Q', key::WITH_ALT); });
        then([this] { backend().press_key(key::ENTER); });
    }
    std::string report() { return TempFolder::read(folder().cwd() / "numbrio.rpt"); }
    static Handle main_window() { return UI_WINDOWHANDLE(1); }
    // The top-left pixel of an answer button: light when it stands out, dark when pushed in.
    static Color corner_of(uint16_t id) { return get_pixel(get_dc(UI_FINDCONTROL(id)), 0, 0); }
    static constexpr Color RAISED = rgb(255, 255, 255);
    static constexpr Color PUSHED = rgb(128, 128, 128);
};

// The block of a run that answered 7 + 5 = 99 once, with the choice given.
std::string one_miss_block_tail(int choice)
{
    std::string tail = "Addition: 1 total, 0 correct.\r\n"
                       "Subtraction: 0 total, 0 correct.\r\n"
                       "Multiplication: 0 total, 0 correct.\r\n"
                       "Division: 0 total, 0 correct.\r\n"
                       "\r\n"
                       "The following problems were missed:\r\n"
                       "\r\n"
                       "Answered ";
    tail += std::to_string(choice);
    tail += " to 7 + 5 = 99\r\n\r\n";
    return tail;
}

} // namespace

TEST_F(AnswerKeysTest, EachKeyPressesItsButtonWhileDownAndAnswersOnRelease)
{
    for (int number = 1; number <= 5; ++number) {
        start_platform(1024, 768);
        std::filesystem::remove(folder().cwd() / "numbrio.rpt");
        TempFolder::write(folder().cwd() / "numbrio.ini", "[Operations]\r\nType=1\r\n");
        auto key_of = static_cast<uint16_t>('0' + number);
        auto id = static_cast<uint16_t>(101 + number);
        pose_problem();
        then([this, key_of] { backend().key_down(key_of); });
        bool pushed_while_down = false, others_raised = true, alert_while_down = true, alert_after_release = false;
        then([&, key_of, id] {
            pushed_while_down = corner_of(id) == PUSHED;
            for (uint16_t other = 102; other <= 106; ++other)
                if (other != id)
                    others_raised = others_raised && corner_of(other) == RAISED;
            alert_while_down = active_window() != main_window();
            backend().key_up(key_of);
        });
        then([&] {
            alert_after_release = active_window() != main_window();
            backend().press_key(key::ENTER);
        });
        bool raised_after = false;
        then([&, id] {
            raised_after = corner_of(id) == RAISED;
        });
        quit();
        EXPECT_EQ(run(P_MAIN), 0);
        EXPECT_TRUE(pushed_while_down) << "key " << number;
        EXPECT_TRUE(others_raised) << "key " << number;
        EXPECT_FALSE(alert_while_down) << "key " << number << ": the answer waits for the release";
        EXPECT_TRUE(alert_after_release) << "key " << number;
        EXPECT_TRUE(raised_after) << "key " << number;
        std::string bytes = report();
        ASSERT_GT(bytes.size(), 26u) << "key " << number;
        EXPECT_EQ(bytes.substr(26), one_miss_block_tail(10 + number)) << "key " << number;
    }
}

TEST_F(AnswerKeysTest, HeldKeyAnswersOnce)
{
    TempFolder::write(folder().cwd() / "numbrio.ini", "[Operations]\r\nType=1\r\n");
    pose_problem();
    // Auto-repeat: the key comes down again and again before it comes up once.
    then([this] {
        for (int repeat = 0; repeat < 6; ++repeat)
            backend().key_down('2');
    });
    then([this] {
        for (int repeat = 0; repeat < 6; ++repeat)
            backend().key_down('2');
        backend().key_up('2');
    });
    then([this] { backend().press_key(key::ENTER); });
    bool main_active_after = false;
    then([&] { main_active_after = active_window() == main_window(); });
    quit();
    EXPECT_EQ(run(P_MAIN), 0);
    EXPECT_TRUE(main_active_after) << "a second alert stands open";
    std::string bytes = report();
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes.substr(26), one_miss_block_tail(12));
}

TEST_F(AnswerKeysTest, KeysAnswerNothingWhileTheAlertOrTheMenuIsOpen)
{
    TempFolder::write(folder().cwd() / "numbrio.ini", "[Operations]\r\nType=1\r\n");
    pose_problem();
    then([this] { click_control(104); });
    // In the alert: every answer key, one held over the alert's end.
    then([this] {
        for (uint16_t key_of = '1'; key_of <= '5'; ++key_of)
            backend().press_key(key_of);
        backend().key_down('1');
        backend().press_key(key::ENTER);
    });
    then([this] { backend().key_up('1'); });
    // In the menu bar, opened with F10 and left with Escape.
    then([this] { backend().press_key(key::F10); });
    then([this] {
        backend().press_key('5');
        backend().press_key(key::ESCAPE);
        backend().press_key(key::ESCAPE);
    });
    bool main_active_after = false;
    then([&] { main_active_after = active_window() == main_window(); });
    quit();
    EXPECT_EQ(run(P_MAIN), 0);
    EXPECT_TRUE(main_active_after);
    std::string bytes = report();
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes.substr(26), one_miss_block_tail(13)) << "only the click answered";
}

// Run by ctest with the clock frozen at 2026-12-22 10:00:00, so that the
// seed, the problems and the date line are the same in every run.
TEST_F(FrozenClockAnswerKeys, MouseOnlyRunWritesTheSameReportAsBefore)
{
    if (!std::getenv("NUMBRIO_FROZEN_AT_TEN"))
        GTEST_SKIP() << "needs the clock frozen at 10:00:00";
    answer_with_the_mouse();
    EXPECT_EQ(run(P_MAIN), 0);
    EXPECT_EQ(report(), MOUSE_ONLY_REPORT);
}

TEST_F(AnswerKeysTest, KeysTypeIntoTheConfigureWindowAndAnswerNothing)
{
    then([this] { backend().press_key('C', key::WITH_ALT); });
    then([this] {
        click_control(209);
        backend().press_key('A', key::WITH_CONTROL);
        // As the desktop sends a typed digit: the key, then its character.
        backend().key_down('3');
        backend().type_text("3");
        backend().key_up('3');
    });
    std::string field;
    bool main_active = true;
    then([&] {
        field = UI_GETTEXT(UI_FINDCONTROL(209));
        main_active = active_window() == main_window();
    });
    // OK puts the main window back in front; with nothing answered, Quit ends at once.
    then([this] { click_control(207); });
    then([this] { backend().press_key('Q', key::WITH_ALT); });
    EXPECT_EQ(run(P_MAIN), 0);
    EXPECT_EQ(field, "3");
    EXPECT_FALSE(main_active);
    EXPECT_FALSE(std::filesystem::exists(folder().cwd() / "numbrio.rpt")) << "nothing was answered";
}

TEST_F(FrozenClockAnswerKeys, KeysWriteTheSameReportAsClicks)
{
    if (!std::getenv("NUMBRIO_FROZEN_AT_TEN"))
        GTEST_SKIP() << "needs the clock frozen at 10:00:00";
    answer_with_the_keys();
    EXPECT_EQ(run(P_MAIN), 0);
    EXPECT_EQ(report(), MOUSE_ONLY_REPORT);
}
