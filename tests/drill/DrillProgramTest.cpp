/*
 * Plays the drill from start to end with keys and clicks, and checks its counters, alert texts,
 * sounds and pictures. A test first queues steps with then; they run in that order inside
 * run(P_MAIN), so whatever a step captures by reference must live until run returns. The steps
 * read the program's own W_ and X_ variables while it runs. Each test ends with quit and
 * close_summary, after which run returns 0.
 */
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "platform/window/Platform.h"
#include "platform/window/Window.h"
#include "shell/Shell.h"
#include "support/PosedProblem.h"
#include "support/ProgramFixture.h"

using namespace platform;

namespace {

// The drill as a user meets it: answers pressed, alerts closed with Enter.
class DrillProgramTest : public ProgramTest {
protected:
    static int right_place()
    {
        for (int place = 0; place < 5; ++place)
            if (W_GUESS[place] == W_ANSWER)
                return place;
        return -1;
    }
    void answer(bool right)
    {
        // The place is looked up when the step runs, not when it is queued, because each answer
        // brings a new problem. A wrong answer takes the place after the right one and wraps:
        // right at 1 gives 2, control 104; right at 4 gives 0, control 102.
        then([this, right] {
            int place = right ? right_place() : (right_place() + 1) % 5;
            click_control(static_cast<uint16_t>(102 + place));
        });
        then([this] { backend().press_key(key::ENTER); });
    }
    void quit()
    {
        then([this] { backend().press_key('Q', key::WITH_ALT); });
    }
    void close_summary()
    {
        then([this] { backend().press_key(key::ENTER); });
    }
};

} // namespace

TEST_F(DrillProgramTest, ThreeAnswersCountTheProblemsAndTheTallies)
{
    TempFolder::write(folder().cwd() / "numbrio.ini", "[Operations]\r\nType=1\r\n");
    answer(true);
    answer(false);
    answer(true);
    std::vector<uint16_t> beeps;
    then([&] {
        // Copied before quit, so sounds made while the program closes are not counted.
        beeps = backend().beeps();
        // Three answers lead from problem 1 to problem 4. In a row of W_TALLY the first count is
        // the answers given and the second the right ones.
        EXPECT_EQ(W_PROBLEM, 4);
        EXPECT_EQ(W_TALLY[0][0], 3);
        EXPECT_EQ(W_TALLY[0][1], 2);
        EXPECT_EQ(W_MISSED, 1);
        save_png(screenshot(), "drill_problem_4");
    });
    quit();
    close_summary();
    EXPECT_EQ(run(P_MAIN), 0);
    EXPECT_EQ(beeps, (std::vector<uint16_t> { beep::EXCLAMATION, beep::STOP, beep::EXCLAMATION }));
}

// A present copies only what was drawn since the last one; what the desktop
// shows must still be every pixel the program drew, after each click and key.
TEST_F(DrillProgramTest, TheDesktopShowsEveryPixelTheDrillDrew)
{
    int compared = 0;
    auto shown_as_drawn = [&] {
        for (Handle window : Platform::current().z_order()) {
            if (!is_window_visible(window))
                continue;
            Surface shown = window_shot(window);
            const Surface& drawn = Platform::current().window(window)->pixels();
            ASSERT_TRUE(shown.pixels() == drawn.pixels()) << "window " << window << " after step " << compared;
            ++compared;
        }
    };
    then(shown_as_drawn);
    for (int round = 0; round < 6; ++round) {
        then([this, round] {
            int place = round % 2 ? right_place() : (right_place() + 1) % 5;
            click_control(static_cast<uint16_t>(102 + place));
        });
        then(shown_as_drawn);
        then([this] { backend().press_key(key::ENTER); });
        then(shown_as_drawn);
    }
    then([this] { backend().press_key('C', key::WITH_ALT); });
    then(shown_as_drawn);
    then([this] { click_control(201); });
    then(shown_as_drawn);
    then([this] { click_control(207); });
    then(shown_as_drawn);
    quit();
    close_summary();
    EXPECT_EQ(run(P_MAIN), 0);
    // In each round the click shows two windows and Enter leaves one, which makes 3 comparisons.
    // Control 201 leaves the configure window open and 207 closes it. In all 1 + 18 + 4 + 1 = 24;
    // a smaller count would mean that a window was skipped as not visible.
    EXPECT_EQ(compared, 1 + 6 * 3 + 2 * 2 + 1) << "the main window at each step, the alerts and the configure window";
}

TEST_F(DrillProgramTest, AlertsShowTheSolvedProblem)
{
    std::vector<std::string> alert_texts;
    auto read_alert = [&] {
        std::string text;
        // The text is taken from the child with id 0, and must be read before Enter closes the
        // alert.
        for (Handle child : get_children(active_window()))
            if (GetDlgCtrlID(child) == 0)
                text = get_window_text(child);
        alert_texts.push_back(text);
        backend().press_key(key::ENTER);
    };
    then([this] {
        pose_problem(7, "+", 5, 1, 12, { 11, 12, 13, 14, 15 });
        click_control(103);
    });
    then(read_alert);
    then([this] {
        pose_problem(-3, "-", -8, 2, 5, { 5, 1, 2, 3, 4 });
        click_control(103);
    });
    then(read_alert);
    quit();
    close_summary();
    EXPECT_EQ(run(P_MAIN), 0);
    ASSERT_EQ(alert_texts.size(), 2u);
    // Each "|" and the end of the text become a line break in the alert.
    EXPECT_EQ(alert_texts[0], "Very Good!\r\n7 + 5 = 12\r\n\r\n");
    EXPECT_EQ(alert_texts[1], "Sorry, that is wrong!\r\n\r\n-3 - -8 = 5\r\n\r\n");
}

TEST_F(DrillProgramTest, GoldenAlertsOfARightAndAWrongAnswer)
{
    auto shoot_alert = [this](const char* name) {
        then([this, name] {
            expect_golden(window_shot(active_window()), name);
            backend().press_key(key::ENTER);
        });
    };
    then([this] {
        pose_problem(7, "+", 5, 1, 12, { 11, 12, 13, 14, 15 });
        click_control(103);
    });
    shoot_alert("alert-very-good");
    then([this] {
        // The two bytes are the division sign in UTF-8. Control 104 is place 2, which holds -1,
        // while 4 is right.
        pose_problem(24, "\xC3\xB7", 6, 8, 4, { 4, 3, -1, 5, 6 });
        click_control(104);
    });
    shoot_alert("alert-sorry-wrong");
    quit();
    close_summary();
    EXPECT_EQ(run(P_MAIN), 0);
}

TEST_F(DrillProgramTest, MissesAreRecordedInOrderWithTheirSigns)
{
    then([this] {
        pose_problem(7, "+", 5, 1, 12, { 11, 12, 13, 14, 15 });
        click_control(102);
    });
    then([this] { backend().press_key(key::ENTER); });
    then([this] {
        pose_problem(24, "\xC3\xB7", 6, 8, 4, { 4, 3, -1, 5, 6 });
        click_control(104);
    });
    then([this] { backend().press_key(key::ENTER); });
    then([] {
        // Misses are numbered from 1, so slot 0 stays empty.
        EXPECT_EQ(X_MISS[0], "");
        EXPECT_EQ(X_MISS[1], "Answered 11 to 7 + 5 = 12");
        EXPECT_EQ(X_MISS[2], "Answered -1 to 24 \xC3\xB7 6 = 4");
        EXPECT_EQ(W_TALLY[3][0], 1);
        EXPECT_EQ(W_TALLY[3][1], 0);
    });
    quit();
    close_summary();
    EXPECT_EQ(run(P_MAIN), 0);
}

TEST_F(DrillProgramTest, NoMissIsLostPastTheListsFirstHundred)
{
    for (int miss = 0; miss < 120; ++miss) {
        then([this] {
            // W_PROBLEM is read as the step runs, so each sum is different: problem 100 is 1 + 100
            // = 101. Place 0 holds 0, which is wrong each time.
            pose_problem(1, "+", static_cast<int16_t>(W_PROBLEM), 1, static_cast<int16_t>(1 + W_PROBLEM),
                { 0, static_cast<int16_t>(1 + W_PROBLEM), -1, -2, -3 });
            click_control(102);
        });
        then([this] { backend().press_key(key::ENTER); });
    }
    then([] {
        EXPECT_EQ(W_MISSED, 120);
        // Slot 120 needs 121 entries; the test stops here rather than index past the end.
        ASSERT_GE(X_MISS.size(), 121u);
        EXPECT_EQ(X_MISS[100], "Answered 0 to 1 + 100 = 101");
        EXPECT_EQ(X_MISS[120], "Answered 0 to 1 + 120 = 121");
    });
    quit();
    close_summary();
    EXPECT_EQ(run(P_MAIN), 0);
}
