#include "support/ProgramFixture.h"

#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "shell/Shell.h"

#include <cctype>
#include <string_view>

using namespace platform;

namespace {

// numbrio-report run on the reports that whole runs of the program wrote.
class ReportReaderProgramTest : public ProgramTest {
protected:
    struct Problem {
        int16_t first;
        const char* sign;
        int16_t second;
        int16_t operation;
        int16_t answer;
        std::array<int16_t, 5> choices;
        uint16_t pressed; // the answer button, 102..106
    };

    // One run of the program that answers the problems, with the mouse
    // and the keys in turn, then quits.
    void run_the_program(const std::vector<Problem>& problems)
    {
        start_platform(1024, 768);
        bool by_key = false;
        for (const Problem& problem : problems) {
            then([this, problem, by_key] {
                W_FIRSTNUM = problem.first, W_SECONDNUM = problem.second, W_ANSWER = problem.answer;
                W_OPERATION = problem.operation;
                X_OPSYM.assign(problem.sign);
                W_GUESS = problem.choices;
                if (by_key)
                    backend().press_key(static_cast<uint16_t>('1' + problem.pressed - 102));
                else
                    click_control(problem.pressed);
            });
            then([this] { backend().press_key(key::ENTER); });
            by_key = !by_key;
        }
        then([this] { backend().press_key('Q', key::WITH_ALT); });
        then([this] { backend().press_key(key::ENTER); });
        ASSERT_EQ(run(P_MAIN), 0);
    }

    // Two runs: a right addition and a wrong division, then a wrong
    // division again and a right subtraction.
    void two_runs()
    {
        run_the_program({ { 7, "+", 5, 1, 12, { 11, 12, 13, 14, 15 }, 103 },
            { 8, "\xF7", 2, 8, 4, { 3, 4, 5, 6, 7 }, 102 } });
        run_the_program({ { 8, "\xF7", 2, 8, 4, { 3, 4, 5, 6, 7 }, 104 },
            { 9, "-", 4, 2, 5, { 1, 2, 3, 4, 5 }, 106 } });
    }

    struct Output {
        int status;
        std::string out;
        std::string err;
    };
    Output reader(const std::string& arguments)
    {
        std::filesystem::path out = folder().cwd() / ".." / "reader.out";
        std::filesystem::path err = folder().cwd() / ".." / "reader.err";
        std::string command = std::string(NUMBRIO_BINARY_DIR) + "/numbrio-report " + arguments + " >" + out.string()
            + " 2>" + err.string();
        int status = std::system(command.c_str());
        return { WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempFolder::read(out), TempFolder::read(err) };
    }

    // Every date and time, which the clock decides, made the same: the
    // digits of "22.12.2026 10:00:00" and "2026-12-22,10:00:00" become letters.
    static std::string masked(std::string text)
    {
        const std::pair<std::string_view, std::string_view> shapes[] = {
            { "00.00.0000 00:00:00", "dd.mm.yyyy hh:mm:ss" },
            { "0000-00-00,00:00:00", "yyyy-mm-dd,hh:mm:ss" },
        };
        for (size_t at = 0; at + 19 <= text.size(); ++at)
            for (const auto& [shape, mask] : shapes) {
                bool fits = true;
                for (size_t i = 0; i < shape.size() && fits; ++i)
                    fits = shape[i] == '0' ? std::isdigit(static_cast<unsigned char>(text[at + i])) != 0
                                           : text[at + i] == shape[i];
                if (fits)
                    text.replace(at, mask.size(), mask);
            }
        return text;
    }
};

const char* const TWO_RUNS_TEXT = R"(Date                        Addition     Subtraction  Multiplication        Division           Total  File
dd.mm.yyyy hh:mm:ss         1/1 100%        0/0    -        0/0    -        0/1   0%        1/2  50%  numbrio.rpt
dd.mm.yyyy hh:mm:ss         0/0    -        1/1 100%        0/0    -        0/1   0%        1/2  50%  numbrio.rpt

Addition
  all     100% (1/1) in 1 run
  first   100% (1/1) on dd.mm.yyyy hh:mm:ss
  latest  100% (1/1) on dd.mm.yyyy hh:mm:ss
  none missed

Subtraction
  all     100% (1/1) in 1 run
  first   100% (1/1) on dd.mm.yyyy hh:mm:ss
  latest  100% (1/1) on dd.mm.yyyy hh:mm:ss
  none missed

Multiplication
  not asked in these runs

Division
  all     0% (0/2) in 2 runs
  first   0% (0/1) on dd.mm.yyyy hh:mm:ss
  latest  0% (0/1) on dd.mm.yyyy hh:mm:ss
  missed most often:
    8 ÷ 2 = 4               2 times
)";

} // namespace

TEST_F(ReportReaderProgramTest, ShowsTheReportTheProgramAppendsTo)
{
    two_runs();
    Output shown = reader("");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.err, "");
    EXPECT_EQ(masked(shown.out), TWO_RUNS_TEXT);
}

TEST_F(ReportReaderProgramTest, FindsTheReportTheSettingsNameWhereTheProgramFindsThem)
{
    struct Case {
        const char* where;
        std::filesystem::path settings;
    };
    const Case cases[] = {
        { "the current directory", folder().cwd() / "numbrio.ini" },
        { "the settings' own folder", folder().config() / "numbrio.ini" },
    };
    for (const Case& test : cases) {
        std::filesystem::remove(folder().cwd() / "numbrio.ini");
        std::filesystem::remove(folder().config() / "numbrio.ini");
        std::filesystem::remove_all(folder().cwd() / "class");
        std::filesystem::create_directories(folder().cwd() / "class");
        TempFolder::write(test.settings, "[ReportFile]\r\nReport=class/anna.rpt\r\n");
        run_the_program({ { 7, "+", 5, 1, 12, { 11, 12, 13, 14, 15 }, 105 } });
        ASSERT_TRUE(std::filesystem::exists(folder().cwd() / "class" / "anna.rpt")) << test.where;
        Output shown = reader("");
        EXPECT_EQ(shown.status, 0) << test.where;
        EXPECT_EQ(shown.err, "") << test.where;
        EXPECT_NE(masked(shown.out).find("dd.mm.yyyy hh:mm:ss         0/1   0%        0/0    -        0/0    -"
                                         "        0/0    -        0/1   0%  class/anna.rpt\n"),
            std::string::npos)
            << test.where << "\n"
            << shown.out;
        EXPECT_NE(shown.out.find("    7 + 5 = 12              1 time\n"), std::string::npos) << test.where;
    }
}

TEST_F(ReportReaderProgramTest, ManyFilesAsOneSetWithADamagedOnePassedOver)
{
    std::filesystem::create_directories(folder().cwd() / "class");
    TempFolder::write(folder().cwd() / "numbrio.ini", "[ReportFile]\r\nReport=class/anna.rpt\r\n");
    two_runs();
    TempFolder::write(folder().cwd() / "numbrio.ini", "[ReportFile]\r\nReport=class/ben.rpt\r\n");
    run_the_program({ { 9, "-", 4, 2, 5, { 1, 2, 3, 4, 5 }, 102 } });
    run_the_program({ { 3, "x", 4, 4, 12, { 10, 11, 12, 13, 14 }, 104 } });
    // Ben's first block loses its last totals lines, as a copy cut short would.
    std::filesystem::path ben = folder().cwd() / "class" / "ben.rpt";
    std::string bytes = TempFolder::read(ben);
    size_t cut = bytes.find("Multiplication");
    TempFolder::write(ben, bytes.substr(0, cut) + "Multipl\r\n" + bytes.substr(bytes.find("\r\n\r\n", cut) + 4));

    Output shown = reader("class/anna.rpt class/ben.rpt");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.err, "numbrio-report: class/ben.rpt:4: not the totals line the block needs here; block skipped\n");
    std::string text = masked(shown.out);
    EXPECT_NE(text.find("0/1   0%        1/2  50%  class/anna.rpt\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1/1 100%        0/0    -        1/1 100%  class/ben.rpt\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("1 - 2 ="), std::string::npos) << "the damaged block's miss does not count";
    EXPECT_NE(text.find("Multiplication\n  all     100% (1/1) in 1 run\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Subtraction\n  all     100% (1/1) in 1 run\n"), std::string::npos) << text;

    Output rows = reader("--csv class/anna.rpt class/ben.rpt");
    EXPECT_EQ(rows.status, 0);
    std::string csv = masked(rows.out);
    EXPECT_EQ(csv.substr(0, csv.find('\n', csv.find("ben.rpt"))),
        "run,file,date,time,kind,right,total,percent\n"
        "1,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Addition,1,1,100\n"
        "1,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Subtraction,0,0,\n"
        "1,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Multiplication,0,0,\n"
        "1,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Division,0,1,0\n"
        "2,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Addition,0,0,\n"
        "2,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Subtraction,1,1,100\n"
        "2,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Multiplication,0,0,\n"
        "2,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Division,0,1,0\n"
        "3,class/ben.rpt,yyyy-mm-dd,hh:mm:ss,Addition,0,0,");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 3 * 4);
}

TEST_F(ReportReaderProgramTest, PageNeedsNothingFromOutsideAndShowsTheDivisionSign)
{
    two_runs();
    Output shown = reader("--html progress.html");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, "") << "the page goes to its file alone";
    std::string page = TempFolder::read(folder().cwd() / "progress.html");
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    for (const char* outside : { "<script", "<link", "src=", "href=", "@import", "url(", "@font-face" })
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    EXPECT_NE(page.find("<td class=\"text\">8 \xC3\xB7 2 = 4</td><td>2</td>"), std::string::npos);
    size_t chart = page.find("<svg");
    ASSERT_NE(chart, std::string::npos);
    std::string svg = page.substr(chart, page.find("</svg>") - chart);
    size_t lines = 0;
    for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u) << "addition, subtraction and division were asked";
    EXPECT_NE(svg.find("Multiplication (not asked)"), std::string::npos);
}

TEST_F(ReportReaderProgramTest, CommandLine)
{
    Output help = reader("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: numbrio-report [--csv] [--html FILE] [REPORT...]\n", 0), 0u);
    EXPECT_EQ(help.err, "");
    Output version = reader("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("numbrio-report ", 0), 0u);
    EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);
    for (const char* wrong : { "--bogus", "-x", "--html", "--csv --html" }) {
        Output refused = reader(wrong);
        EXPECT_EQ(refused.status, 2) << wrong;
        EXPECT_EQ(refused.out, "") << wrong;
        EXPECT_EQ(refused.err, "usage: numbrio-report [--csv] [--html FILE] [REPORT...]\n") << wrong;
    }
    // A report that is not there: said so, and the others still read.
    two_runs();
    Output missing = reader("no-such.rpt numbrio.rpt");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "numbrio-report: cannot read no-such.rpt: No such file or directory\n");
    EXPECT_EQ(masked(missing.out), TWO_RUNS_TEXT);
}
