#include "drill/DrillState.h"
#include "practice/MissedBefore.h"
#include "support/ProgramFixture.h"

#include <algorithm>
#include <functional>
#include <sstream>

using namespace platform;

// "Bring back missed problems" as a child meets it: a drill of clicks, each
// problem answered right unless the test misses it, and the problems that
// came, in order. The fresh problems come from ranges that never hold the
// problems brought back, so that each of those can only be the practice's.

namespace {

constexpr const char* LOG_HEADER = "run,problem,date,time,kind,first,second,answer,picked,right,milliseconds\n";

std::string card()
{
    std::ostringstream text;
    text << W_FIRSTNUM << ' ' << X_OPSYM << ' ' << W_SECONDNUM;
    return text.str();
}

// A line of the answer log, as the log of that day would hold it.
std::string log_line(const std::string& run, int problem, const std::string& time, const std::string& kind,
    int first, int second, int answer, bool right)
{
    std::ostringstream line;
    line << run << ',' << problem << ',' << run.substr(0, 10) << ',' << time << ',' << kind << ',' << first << ','
         << second << ',' << answer << ',' << (right ? answer : answer + 1) << ',' << (right ? 1 : 0) << ",2100\n";
    return line.str();
}

class ReviewTest : public ProgramTest {
protected:
    // Settings that ask multiplications from 20 to 30 only, with "bring
    // back" on, and the answer log of the days before.
    void settings(const std::string& practice = "Review=1")
    {
        TempFolder::write(folder().cwd() / "numbrio.ini",
            "[MinMaxValues]\nMulMin=20\nMulMax=30\nAddMin=30\nAddMax=40\n[Operations]\nType=4\n[Practice]\n" + practice
                + "\n");
    }
    void answer_log(const std::string& lines) { TempFolder::write(folder().cwd() / "numbrio-answers.csv", lines); }

    static int right_place()
    {
        return static_cast<int>(std::find(W_GUESS.begin(), W_GUESS.end(), W_ANSWER) - W_GUESS.begin());
    }

    // Answers count problems: the first is the one posed, if any; each is
    // missed when miss says so (given the card and how often it came).
    // Gives the cards as they came.
    std::vector<std::string> drill(int count, const std::function<bool(const std::string&, int)>& miss,
        const std::function<void()>& pose = {})
    {
        std::vector<std::string> cards;
        for (int n = 0; n < count; ++n) {
            then([this, n, &cards, miss, pose] {
                if (n == 0 && pose)
                    pose();
                cards.push_back(card());
                int place = right_place();
                if (miss(cards.back(), static_cast<int>(std::count(cards.begin(), cards.end(), cards.back()))))
                    place = (place + 1) % 5;
                click_control(static_cast<uint16_t>(102 + place));
            });
            then([this] { backend().press_key(key::ENTER); });
        }
        then([this] { backend().press_key('Q', key::WITH_ALT); });
        then([this] { backend().press_key(key::ENTER); });
        EXPECT_EQ(run(P_MAIN), 0);
        return cards;
    }

    static std::vector<int> places_of(const std::vector<std::string>& cards, const std::string& problem)
    {
        std::vector<int> places;
        for (size_t index = 0; index < cards.size(); ++index)
            if (cards[index] == problem)
                places.push_back(static_cast<int>(index) + 1);
        return places;
    }
};

void pose_seven_times_eight()
{
    W_FIRSTNUM = 7, W_SECONDNUM = 8, W_ANSWER = 56, W_OPERATION = 4, X_OPSYM = "x";
    W_GUESS = { 55, 57, 56, 58, 60 };
}

} // namespace

TEST_F(ReviewTest, AMissedProblemReturnsAfterTwoToFourOthersUntilItIsRight)
{
    settings();
    // Missed at 1 and at its first return, right at its second.
    std::vector<std::string> cards
        = drill(
            24, [](const std::string& problem, int seen) { return problem == "7 x 8" && seen <= 2; },
            pose_seven_times_eight);
    std::vector<int> places = places_of(cards, "7 x 8");
    ASSERT_EQ(places.size(), 3u) << "asked, brought back once missed again, then gone";
    for (size_t index = 1; index < places.size(); ++index) {
        int others = places[index] - places[index - 1] - 1;
        EXPECT_GE(others, 2);
        EXPECT_LE(others, 4);
    }
}

TEST_F(ReviewTest, WithBringBackOffAMissedProblemDoesNotReturn)
{
    settings("Review=0");
    std::vector<std::string> cards
        = drill(
            12, [](const std::string& problem, int) { return problem == "7 x 8"; }, pose_seven_times_eight);
    EXPECT_EQ(places_of(cards, "7 x 8"), std::vector<int> { 1 });
}

// Misses one after the other each come back after two to four others, and
// never two at once.
TEST_F(ReviewTest, MissesInARowEachReturnInTheirOwnPlace)
{
    settings();
    int answered = 0;
    std::vector<std::string> cards = drill(20, [&answered](const std::string&, int) { return ++answered <= 3; });
    std::vector<std::string> missed(cards.begin(), cards.begin() + 3);
    for (const std::string& problem : missed) {
        std::vector<int> places = places_of(cards, problem);
        if (std::count(missed.begin(), missed.end(), problem) > 1)
            continue; // the ranges drew the same problem twice
        ASSERT_GE(places.size(), 2u) << problem << " missed, never back";
        EXPECT_GE(places[1] - places[0] - 1, 2) << problem;
        EXPECT_LE(places[1] - places[0] - 1, 4) << problem;
    }
}

// Day 1: missed, then right when it came back; day 2 (this drill, the log as
// the day before left it): back at the fourth problem; right again; day 3:
// right on two days, done.
TEST_F(ReviewTest, AFactMissedOnDayOneReturnsOnDayTwoAndStopsAfterTwoDaysRight)
{
    settings();
    std::string day_one = std::string(LOG_HEADER)
        + log_line("2020-03-02T09:00:00", 1, "09:00:05", "multiplication", 7, 8, 56, false)
        + log_line("2020-03-02T09:00:00", 5, "09:01:10", "multiplication", 7, 8, 56, true)
        + log_line("2020-03-02T09:00:00", 6, "09:01:20", "multiplication", 9, 6, 54, true);
    answer_log(day_one);
    auto never_miss = [](const std::string&, int) { return false; };
    std::vector<std::string> day_two = drill(12, never_miss);
    EXPECT_EQ(places_of(day_two, "7 x 8"), std::vector<int> { 4 }) << "once, at the fourth problem";
    EXPECT_TRUE(places_of(day_two, "9 x 6").empty()) << "answered right, never missed";

    answer_log(day_one + log_line("2020-03-03T09:00:00", 4, "09:00:40", "multiplication", 7, 8, 56, true));
    std::vector<std::string> day_three = drill(12, never_miss);
    EXPECT_TRUE(places_of(day_three, "7 x 8").empty()) << "right on two days";
}

// Ten problems missed before: at most one problem in four is one of them,
// the one missed longest ago first; the drill's own misses come back too.
TEST_F(ReviewTest, ProblemsMissedBeforeMakeAtMostAQuarterOfTheDrill)
{
    settings();
    std::string lines = LOG_HEADER;
    for (int n = 0; n < 10; ++n)
        lines += log_line("2020-03-02T09:00:00", n + 1, "09:00:" + std::to_string(10 + n), "multiplication", 3,
            n + 1, 3 * (n + 1), false);
    answer_log(lines);
    std::vector<std::string> cards = drill(17, [](const std::string&, int) { return false; });
    std::vector<std::string> recalled;
    for (size_t index = 0; index < cards.size(); ++index)
        if (cards[index].rfind("3 x ", 0) == 0)
            recalled.push_back(std::to_string(index + 1) + ": " + cards[index]);
    EXPECT_EQ(recalled, (std::vector<std::string> { "4: 3 x 1", "8: 3 x 2", "12: 3 x 3", "16: 3 x 4" }));
}

// Without an answer log the report's missed lists stand in: a problem
// there is done once two later runs on two days did not miss it.
TEST_F(ReviewTest, WithoutAnAnswerLogTheReportsMissedListsAreRead)
{
    settings();
    auto block = [](const std::string& date, const std::string& missed) {
        return date + "      09:30:00\r\nAddition: 0 total, 0 correct.\r\nSubtraction: 0 total, 0 correct.\r\n"
                      "Multiplication: 3 total, 1 correct.\r\nDivision: 0 total, 0 correct.\r\n\r\n"
            + (missed.empty() ? "" : "The following problems were missed:\r\n\r\n" + missed + "\r\n");
    };
    TempFolder::write(folder().cwd() / "numbrio.rpt",
        block("02.03.2020", "Answered 50 to 7 x 8 = 56\r\nAnswered 50 to 6 x 9 = 54\r\nAnswered 2 to 4 \xF7 2 = 2\r\n")
            + block("03.03.2020", "Answered 55 to 7 x 8 = 56\r\n") + block("04.03.2020", ""));
    std::vector<std::string> cards = drill(9, [](const std::string&, int) { return false; });
    EXPECT_EQ(places_of(cards, "7 x 8"), std::vector<int> { 4 });
    EXPECT_TRUE(places_of(cards, "6 x 9").empty()) << "not missed on two days since";
    EXPECT_TRUE(places_of(cards, "4 \xC3\xB7 2").empty()) << "division is not asked";
}

// What the log holds that no drill could have asked, or that cannot be read,
// is stepped over; the good lines beside it count.
TEST_F(ReviewTest, DamagedLinesOfTheAnswerLogAreSteppedOver)
{
    settings("Review=1");
    TempFolder::write(folder().cwd() / "numbrio.ini",
        "[MinMaxValues]\nMulMin=20\nMulMax=30\nDivMin=20\nDivMax=30\n[Operations]\nType=12\n[Practice]\nReview=1\n");
    answer_log(std::string(LOG_HEADER) + "2020-03-02T09:00:00,1,2020-03-02,09:00:01,division,5,0,0,1,0,900\n"
        + "2020-03-02T09:00:00,2,2020-03-02,09:00:02,division,7,2,3,4,0,900\n"
        + "2020-03-02T09:00:00,3,2020-03-02,09:00:03,multiplication,x,3,0,1,0,900\n"
        + "2020-03-02T09:00:00,4,2020-03-02,09:00:04,multiplication,300,300,0,1,0,900\n"
        + "2020-03-02T09:00:00,5,2020-03-02,09:00:05,multiplication,4,3,12,11,0\n"
        + "2020-03-02T09:00:00,6,2020-03-02,09:00:06,multiplication,4,3,12,11,2,900\n"
        + "2020-03-02T09:00:00,7,2020-03-02\n" + "\xFF\xFE,,,,,,,,,,\n"
        + log_line("2020-03-02T09:00:00", 8, "09:00:08", "division", 63, 9, 7, false));
    std::vector<std::string> cards = drill(9, [](const std::string&, int) { return false; });
    EXPECT_EQ(places_of(cards, "63 \xC3\xB7 9"), std::vector<int> { 4 });
    EXPECT_EQ(places_of(cards, "4 x 3"), std::vector<int> {}) << "its lines are damaged";
}

TEST(AnswerLogName, TheReportsNameWithoutItsExtensionThenAnswers)
{
    const std::pair<const char*, const char*> cases[] = {
        { "numbrio.rpt", "numbrio-answers.csv" },
        { "/home/pupil/class.7b.rpt", "/home/pupil/class.7b-answers.csv" },
        { "reports.d/anna", "reports.d/anna-answers.csv" },
        { ".numbrio", ".numbrio-answers.csv" },
    };
    for (const auto& [report, log] : cases)
        EXPECT_EQ(P_ANSWERLOGNAME(report), log) << report;
}
