/*
 * Checks the practice choices on each way in: a value taken by name, the command line, the
 * settings file and the window's Save. All of them end in the same W_ globals, which choices()
 * reads in one fixed order. What the command line gave waits in X_GIVENCHOICES until a program
 * starts, so a test that fills it has to empty it again.
 */
#include "practice/Arguments.h"
#include "practice/Choices.h"
#include "practice/PracticeWindow.h"
#include "shared/Ids.h"
#include "shell/MenuCommands.h"
#include "support/ProgramFixture.h"

#include <vector>

using namespace platform;

namespace {

// The expected vectors below rely on this order. The tables are a mask with one bit each, and the
// second value is the highest other factor, 10 or 12.
std::vector<int16_t> choices()
{
    return { W_TABLES, W_TIMESTO, W_WITHIN, W_FAMILIES, W_REVIEW };
}

class ChoicesTest : public ProgramTest {
protected:
    void TearDown() override
    {
        // The list is global and outlives the test: left filled, it would override the settings
        // file at the next test's start.
        X_GIVENCHOICES.clear();
        ProgramTest::TearDown();
    }
    std::filesystem::path settings_file() { return folder().cwd() / "numbrio.ini"; }
};

} // namespace

TEST(PracticeChoice, EachChoiceTakesItsValuesAndRefusesTheRest)
{
    struct Case {
        const char* name;
        const char* value;
        bool taken;
    };
    // A table named twice is taken, but an empty item, a space or a leading zero is refused.
    // Factors know two spans only, so "1-10" is refused although it lies inside both.
    const Case cases[] = {
        { "tables", "2,5,10", true },
        { "tables", "0,12,12", true },
        { "tables", "none", true },
        { "tables", "13", false },
        { "tables", "2,,5", false },
        { "tables", "2,", false },
        { "tables", "", false },
        { "tables", " 7", false },
        { "tables", "007", false },
        { "tables", "-1", false },
        { "factors", "0-10", true },
        { "factors", "1-12", true },
        { "factors", "1-10", false },
        { "within", "10", true },
        { "within", "20", true },
        { "within", "none", true },
        { "within", "15", false },
        { "within", "0", false },
        { "families", "1", true },
        { "review", "0", true },
        { "review", "yes", false },
        { "review", "2", false },
        { "colour", "1", false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.name) + "=" + test.value);
        // 0x55 stands for the tables 0, 2, 4 and 6, which no value in the list gives. It is set
        // anew each round because a value taken overwrites it.
        W_TABLES = 0x55;
        EXPECT_EQ(P_TAKECHOICE(test.name, test.value), test.taken);
        EXPECT_EQ(P_REFUSAL(test.name, test.value).empty(), test.taken);
        if (!test.taken && std::string(test.name) == "tables") {
            EXPECT_EQ(W_TABLES, 0x55) << "a value refused leaves the choice as it was";
        }
    }
    // One bit for each table loses both order and repeats, so the value reads back ascending and
    // with a single 2.
    P_TAKECHOICE("tables", "10,2,5,2");
    EXPECT_EQ(P_CHOICEVALUE("tables"), "2,5,10");
    P_TAKECHOICE("tables", "none");
    EXPECT_EQ(P_CHOICEVALUE("tables"), "none");
    P_TAKECHOICE("within", "none");
    EXPECT_EQ(P_CHOICEVALUE("within"), "none");
}

TEST(PracticeArguments, TheCommandLineGivesTheChoicesOrSaysWhichAndWhy)
{
    struct Case {
        std::vector<std::string> arguments;
        bool from_address;
        bool practice_options;
        std::vector<std::pair<std::string, std::string>> given;
        std::vector<std::string> refusals;
    };
    const std::string tables_why = "the tables are numbers from 0 to 12 with a comma between each two, as \"2,5,10\", "
                                   "or \"none\"";
    // A value may follow its option or an equals sign; a bare "--review" gives 1 and
    // "--no-families" gives 0. "--no-tables" is no option, since tables are not simply on or off.
    // From an address, the refusal names the choice without its dashes, and a refused choice does
    // not keep the next one from being taken.
    const Case cases[] = {
        { { "--tables", "2,5,10", "--review" }, false, true, { { "tables", "2,5,10" }, { "review", "1" } }, {} },
        { { "--tables=7", "--no-families", "--within", "10", "--factors=1-12" }, false, true,
            { { "tables", "7" }, { "families", "0" }, { "within", "10" }, { "factors", "1-12" } }, {} },
        { { "--tables", "13" }, false, true, {}, { "--tables 13: " + tables_why } },
        { { "--tables=13", "--review=1" }, true, true, { { "review", "1" } }, { "tables=13: " + tables_why } },
        { { "--review=2" }, true, true, {}, { "review=2: it is \"1\" (on) or \"0\" (off)" } },
        { { "--within" }, false, true, {}, { "--within needs a value" } },
        { { "--colour", "red" }, false, false, {}, {} },
        { { "--no-tables" }, false, false, {}, {} },
        { { "tables" }, false, false, {}, {} },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments.front());
        X_GIVENCHOICES.clear();
        std::vector<std::string> refusals;
        // The result says whether these are practice options at all, not whether their values were
        // good: "--tables 13" gives true and a refusal.
        EXPECT_EQ(P_READARGUMENTS(test.arguments, test.from_address, refusals), test.practice_options);
        if (!test.practice_options)
            continue;
        EXPECT_EQ(X_GIVENCHOICES, test.given);
        EXPECT_EQ(refusals, test.refusals);
    }
    X_GIVENCHOICES.clear();
}

// The [Practice] section: each value read, a damaged one passed over as
// the Parts' keys are, and the choices given at start taken over both.
TEST_F(ChoicesTest, TheSettingsFileKeepsTheChoicesAndPassesOverDamagedOnes)
{
    // Within=15 and Families=yes are the damaged values; both choices stay at 0 while the good
    // lines around them count.
    TempFolder::write(settings_file(), "[Operations]\r\nType=12\r\n[Practice]\r\nTables=7,8\r\nFactors=1-12\r\n"
                                       "Within=15\r\nFamilies=yes\r\nReview=1\r\n");
    std::vector<int16_t> read;
    std::vector<uint16_t> boxes;
    while_running([&] {
        read = choices();
        // The ids from the first table to the review box have no gaps. The first is 301, so the
        // tables 7 and 8 are 308 and 309.
        for (uint16_t id = ID_FIRSTTABLE; id <= ID_REVIEW; ++id)
            if (UI_GETCHECK(id))
                boxes.push_back(id);
    });
    EXPECT_EQ(read, (std::vector<int16_t> { (1 << 7) | (1 << 8), 12, 0, 0, 1 }));
    EXPECT_EQ(boxes, (std::vector<uint16_t> { 308, 309, 315, 319 })) << "the window shows the choices";
    EXPECT_EQ(W_TYPE, 12) << "the Parts' reader passes the section over";

    // Factors is not given here, so its 12 still comes from the file, while the given review 0
    // beats the file's 1.
    X_GIVENCHOICES = { { "tables", "2" }, { "review", "0" }, { "within", "20" } };
    while_running([&] { read = choices(); });
    EXPECT_EQ(read, (std::vector<int16_t> { 1 << 2, 12, 20, 0, 0 })) << "the command line over the file";
}

TEST_F(ChoicesTest, SaveWritesTheSectionAndTheNextStartReadsIt)
{
    TempFolder::write(settings_file(), "[Operations]\r\nType=5\r\n");
    // Each then() only queues a step, and run_program() plays them in order: the window has to be
    // open before its boxes can be clicked.
    then([] { P_MENUCOMMAND(MN_PRACTICE); });
    then([this] { click_control(ID_FIRSTTABLE + 7); });
    then([this] { click_control(ID_FIRSTTABLE + 12); });
    then([this] { click_control(ID_WITHIN10); });
    then([this] { click_control(ID_REVIEW); });
    then([this] { click_control(ID_PRACTICESAVE); });
    run_program();
    // The section is added behind the lines already there, and it holds all five choices, even the
    // factors and families that were never clicked.
    EXPECT_EQ(TempFolder::read(settings_file()), "[Operations]\r\nType=5\r\n\r\n[Practice]\r\nTables=7,12\r\n"
                                                 "Factors=0-10\r\nWithin=10\r\nFamilies=0\r\nReview=1\r\n");
    std::vector<int16_t> read;
    while_running([&] { read = choices(); });
    EXPECT_EQ(read, (std::vector<int16_t> { (1 << 7) | (1 << 12), 10, 10, 0, 1 }));
}
