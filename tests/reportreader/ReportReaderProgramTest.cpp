/*
 * Checks the report reader from the outside: a test has the program append to reports, or writes
 * them itself, then runs the reader through a shell and compares exit status, standard output and
 * standard error. Settings have to be in place before the runs that should follow them, and the
 * runs made before the reader starts. Runs made by the program carry the current date, so masked()
 * turns dates into a fixed pattern before texts are compared. Status 0 means shown, 1 that a file
 * could not be read or there was nothing to show, and 2 that the command line was refused.
 */
#include "reportreader/ReaderFixture.h"

namespace {

// The pupil of ./numbrio.rpt is named by the folder it lies in.
const char* const TWO_RUNS_TEXT = R"(cwd
  2 runs, 4 problems on dd.mm.yyyy; the last run today
  read from numbrio.rpt
  Kind            All runs           First               Latest
  Addition        100% (1/1)         100% on dd.mm.yyyy  100% on dd.mm.yyyy
  Subtraction     100% (1/1)         100% on dd.mm.yyyy  100% on dd.mm.yyyy
  Multiplication  not asked
  Division        0% (0/2)           0% on dd.mm.yyyy    0% on dd.mm.yyyy
  Missed most often
    8 ÷ 2 = 4             2 times   answered 3, 5
)";

// A refused command line must give this text whole on standard error, while --help gives it at the
// start of standard output, where more may follow. A new or changed option has to be entered here
// too.
const char* const USAGE = "usage: numbrio-report [--csv] [--html FILE] [--open] [--since DATE]\n"
                          "                      [--until DATE] [--pupil NAME=REPORT]... [REPORT...]\n";

} // namespace

TEST_F(ReportReaderProgramTest, ShowsTheReportTheProgramAppendsTo)
{
    two_runs();
    Output shown = reader("");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.err, "");
    // The four problems are one addition, one subtraction and two divisions. Both wrong divisions
    // are the same problem, so they share one missed line with 2 times and both answers, 3 and 5.
    EXPECT_EQ(masked(shown.out), TWO_RUNS_TEXT);
}

TEST_F(ReportReaderProgramTest, AReportUnderSeveralNamesIsReadOnce)
{
    two_runs();
    // A symbolic link's target is resolved from the folder the link lies in, so the bare name is
    // enough here; the hard link below is given its source in full.
    std::filesystem::create_symlink("numbrio.rpt", folder().cwd() / "link.rpt");
    std::filesystem::create_hard_link(folder().cwd() / "numbrio.rpt", folder().cwd() / "hard.rpt");
    // Reading the file twice would make 4 runs and 8 problems. The second name differs by path,
    // symbolic link, hard link or a descriptor already open as standard input, so comparing the
    // path texts would not be enough. The heading stays cwd even where --pupil gives the same file
    // to anna: numbrio.rpt is named first, and the first naming counts.
    for (const char* arguments : { "numbrio.rpt ./numbrio.rpt", "numbrio.rpt link.rpt", "numbrio.rpt hard.rpt",
             "numbrio.rpt ../cwd/numbrio.rpt --pupil anna=hard.rpt", "numbrio.rpt - <link.rpt" }) {
        Output shown = reader(arguments);
        EXPECT_EQ(shown.status, 0) << arguments;
        EXPECT_EQ(shown.err, "") << arguments;
        EXPECT_EQ(masked(shown.out), TWO_RUNS_TEXT) << arguments;
    }
}

// A name longer than 149 characters was cut, by the program and by the
// reader alike, so that the block went to another file; both use it whole.
TEST_F(ReportReaderProgramTest, FindsTheReportTheSettingsNameWhereTheProgramFindsThem)
{
    struct Case {
        const char* where;
        std::filesystem::path settings;
        std::string report;
    };
    // 6 + 100 + 1 + 60 + 9 characters make 176, past the 149 above, while each folder name stays
    // below the 255 bytes that common file systems allow for a single name.
    const std::string deep = "class/" + std::string(100, 'a') + "/" + std::string(60, 'b') + "/anna.rpt";
    const Case cases[] = {
        { "the current directory", folder().cwd() / "numbrio.ini", "class/anna.rpt" },
        { "the settings' own folder", folder().config() / "numbrio.ini", "class/anna.rpt" },
        { "a name of 176 characters", folder().cwd() / "numbrio.ini", deep },
    };
    for (const Case& test : cases) {
        // Settings left by the case before could be found in place of this case's own, and an old
        // report would let the existence check below pass without a new run. remove() does not
        // fail when the file is not there.
        std::filesystem::remove(folder().cwd() / "numbrio.ini");
        std::filesystem::remove(folder().config() / "numbrio.ini");
        std::filesystem::remove_all(folder().cwd() / "class");
        // Only the folders are made, so the report itself has to come from the run.
        std::filesystem::create_directories((folder().cwd() / test.report).parent_path());
        TempFolder::write(test.settings, "[ReportFile]\r\nReport=" + test.report + "\r\n");
        run_the_program({ { 7, "+", 5, 1, 12, { 11, 12, 13, 14, 15 }, 105 } });
        // Even when the settings lie in the configuration folder, the report's name is taken from
        // the current directory. ASSERT ends the test here, since the reader would have nothing to
        // show.
        ASSERT_TRUE(std::filesystem::exists(folder().cwd() / test.report)) << test.where;
        Output shown = reader("");
        EXPECT_EQ(shown.status, 0) << test.where;
        EXPECT_EQ(shown.err, "") << test.where;
        // The cut is found in the unmasked text and applied to the masked one. That works because
        // dd.mm.yyyy is as long as the date it replaces; a mask of another length would shift it.
        EXPECT_EQ(masked(shown.out).substr(0, shown.out.find("  Kind")),
            "anna\n  1 run, 1 problem on dd.mm.yyyy; the last run today\n  read from " + test.report + "\n")
            << test.where;
        EXPECT_NE(shown.out.find("  Addition        0% (0/1)  "), std::string::npos) << test.where << shown.out;
        EXPECT_NE(shown.out.find("    7 + 5 = 12            1 time    answered 14\n"), std::string::npos)
            << test.where << shown.out;
    }
}

TEST_F(ReportReaderProgramTest, PupilsAreKeptApartAndADamagedBlockIsPassedOver)
{
    std::filesystem::create_directories(folder().cwd() / "class");
    TempFolder::write(folder().cwd() / "numbrio.ini", "[ReportFile]\r\nReport=class/anna.rpt\r\n");
    // The settings at the time of a run decide which file gets its block: these two go to
    // anna.rpt, and the next two, after the settings are rewritten, to ben.rpt.
    two_runs();
    TempFolder::write(folder().cwd() / "numbrio.ini", "[ReportFile]\r\nReport=class/ben.rpt\r\n");
    run_the_program({ { 9, "-", 4, 2, 5, { 1, 2, 3, 4, 5 }, 102 } });
    run_the_program({ { 3, "x", 4, 4, 12, { 10, 11, 12, 13, 14 }, 104 } });
    // Ben's first block loses its last totals lines, as a copy cut short would.
    std::filesystem::path ben = folder().cwd() / "class" / "ben.rpt";
    std::string bytes = TempFolder::read(ben);
    // find() stops at the first Multiplication, which lies in the first block. That line is
    // shortened and everything up to and including the blank line after it is dropped, so the
    // second block follows straight on the broken line and has to be recognised without a blank
    // line before it.
    size_t cut = bytes.find("Multiplication");
    TempFolder::write(ben, bytes.substr(0, cut) + "Multipl\r\n" + bytes.substr(bytes.find("\r\n\r\n", cut) + 4));

    Output shown = reader("class/ben.rpt class/anna.rpt");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.err, "numbrio-report: class/ben.rpt:4: not the totals line the block needs here; block skipped\n");
    std::string text = masked(shown.out);
    size_t anna = text.find("anna\n  2 runs, 4 problems on dd.mm.yyyy;");
    size_t ben_starts = text.find("\nben\n  1 run, 1 problem on dd.mm.yyyy;");
    // substr() below throws when it is given npos as its start, so the test must stop here if a
    // heading is missing.
    ASSERT_NE(anna, std::string::npos) << text;
    ASSERT_NE(ben_starts, std::string::npos) << "in the order of the names, not of the files\n"
                                             << text;
    EXPECT_LT(anna, ben_starts);
    // Ben's section is searched alone, because anna's has a Subtraction line with a right answer
    // of its own.
    std::string bens = text.substr(ben_starts);
    EXPECT_NE(bens.find("  Subtraction     not asked\n"), std::string::npos) << "the damaged block does not count";
    EXPECT_NE(bens.find("  Multiplication  100% (1/1)  "), std::string::npos) << bens;
    EXPECT_NE(bens.find("  None missed\n"), std::string::npos) << bens;
    EXPECT_EQ(text.substr(anna, ben_starts - anna).find("Multiplication  100%"), std::string::npos);

    // A run gives four rows, one for each kind, and a kind not asked has an empty percent, because
    // 0 would read as all wrong. Ben's remaining block is the second in his file but counts as run
    // 1: the damaged one takes no number.
    Output rows = reader("--csv class/anna.rpt class/ben.rpt");
    EXPECT_EQ(rows.status, 0);
    EXPECT_EQ(masked(rows.out),
        "pupil,run,file,date,time,kind,right,total,percent\n"
        "anna,1,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Addition,1,1,100\n"
        "anna,1,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Subtraction,0,0,\n"
        "anna,1,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Multiplication,0,0,\n"
        "anna,1,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Division,0,1,0\n"
        "anna,2,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Addition,0,0,\n"
        "anna,2,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Subtraction,1,1,100\n"
        "anna,2,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Multiplication,0,0,\n"
        "anna,2,class/anna.rpt,yyyy-mm-dd,hh:mm:ss,Division,0,1,0\n"
        "ben,1,class/ben.rpt,yyyy-mm-dd,hh:mm:ss,Addition,0,0,\n"
        "ben,1,class/ben.rpt,yyyy-mm-dd,hh:mm:ss,Subtraction,0,0,\n"
        "ben,1,class/ben.rpt,yyyy-mm-dd,hh:mm:ss,Multiplication,1,1,100\n"
        "ben,1,class/ben.rpt,yyyy-mm-dd,hh:mm:ss,Division,0,0,\n");
}

TEST_F(ReportReaderProgramTest, PageNeedsNothingFromOutsideAndShowsTheDivisionSign)
{
    two_runs();
    Output shown = reader("--html progress.html");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, "") << "the page goes to its file alone";
    std::string page = TempFolder::read(folder().cwd() / "progress.html");
    // With position 0, rfind() can match only at the very start, so this tests for a prefix
    // without searching the whole text.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    for (const char* outside : { "<script", "<link", "src=", "href=", "@import", "url(", "@font-face" })
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    // C3 B7 is the division sign in UTF-8. The problem missed twice makes one row with the count
    // 2.
    EXPECT_NE(page.find("<td class=\"text\">8 \xC3\xB7 2 = 4</td><td>2</td>"), std::string::npos);
    size_t charts = 0, lines = 0;
    // Goes from one svg element to the next and cuts each out up to its end tag, so that the
    // searches below see one drawing at a time. Drawings without the chart class are passed over.
    for (size_t at = page.find("<svg"); at != std::string::npos; at = page.find("<svg", at + 1)) {
        std::string svg = page.substr(at, page.find("</svg>", at) - at);
        if (svg.find("class=\"chart\"") == std::string::npos)
            continue;
        ++charts;
        // A chart counts once however many polylines it holds.
        lines += svg.find("<polyline") != std::string::npos ? 1 : 0;
        if (svg.find("Multiplication") != std::string::npos) {
            EXPECT_NE(svg.find(">not asked</text>"), std::string::npos);
        }
    }
    EXPECT_EQ(charts, 4u) << "a chart of each kind";
    EXPECT_EQ(lines, 3u) << "addition, subtraction and division were asked";
}

TEST_F(ReportReaderProgramTest, CommandLine)
{
    // Help that was asked for goes to standard output with status 0; the same usage after a
    // mistake goes to standard error with status 2, so it cannot end up among redirected rows.
    Output help = reader("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind(USAGE, 0), 0u);
    EXPECT_EQ(help.err, "");
    Output version = reader("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("numbrio-report ", 0), 0u);
    EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);
    // An option without its value, also behind a valid one, and --pupil lacking its name, its
    // equals sign or its report are refused just like unknown options.
    for (const char* wrong : { "--bogus", "-x", "--html", "--csv --html", "--pupil anna", "--pupil =a.rpt",
             "--pupil anna=" }) {
        Output refused = reader(wrong);
        EXPECT_EQ(refused.status, 2) << wrong;
        EXPECT_EQ(refused.out, "") << wrong;
        EXPECT_EQ(refused.err, USAGE) << wrong;
    }
    // A day refused says why before the usage.
    const std::pair<const char*, const char*> days[] = {
        { "--since 02/01/2027", "--since 02/01/2027: with slashes a day reads two ways, the day first or the month "
                                "first; write it as 2026-11-02 or 02.11.2026" },
        { "--until=2026-13-01", "--until 2026-13-01: the calendar has no such day" },
        { "--until yesterday", "--until yesterday: not a day; write it as 2026-11-02 or 02.11.2026" },
    };
    // The message puts a space between option and day however they were given, so
    // --until=2026-13-01 comes back as --until 2026-13-01.
    for (const auto& [wrong, why] : days) {
        Output refused = reader(wrong);
        EXPECT_EQ(refused.status, 2) << wrong;
        EXPECT_EQ(refused.out, "") << wrong;
        EXPECT_EQ(refused.err, "numbrio-report: " + std::string(why) + "\n" + USAGE) << wrong;
    }
    // A report that is not there: said so, and the others still read.
    two_runs();
    Output missing = reader("no-such.rpt numbrio.rpt");
    // Status 1 tells of the missing file although the text is complete, so a caller must not take
    // it to mean that nothing was shown.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "numbrio-report: cannot read no-such.rpt: No such file or directory\n");
    EXPECT_EQ(masked(missing.out), TWO_RUNS_TEXT);
}

TEST_F(ReportReaderProgramTest, OnlyRealDaysInTheTwoFormsAreTakenForSinceAndUntil)
{
    // 2000 is a leap year because 400 divides it; 1900, divided by 100 but not by 400, is none, so
    // 29.02.1900 is refused below.
    TempFolder::write(folder().cwd() / "leap.rpt",
        block("29.02.2000      10:00:00", { { { 1, 1 } } }) + block("29.02.2024      10:00:00", { { { 1, 1 } } })
            + block("31.12.2026      10:00:00", { { { 1, 1 } } }));
    // The day's runs as the rows show their dates; nothing for a day refused.
    const std::pair<const char*, const char*> cases[] = {
        { "2024-02-29", "2024-02-29" },
        { "29.02.2024", "2024-02-29" },
        { "2000-02-29", "2000-02-29" },
        { "31.12.2026", "2026-12-31" },
        { "2026-02-31", nullptr },
        { "31.02.2026", nullptr },
        { "2026-04-31", nullptr },
        { "2025-02-29", nullptr },
        { "29.02.1900", nullptr },
        { "2026-00-10", nullptr },
        { "2026-11-00", nullptr },
        { "0000-01-01", nullptr },
        { "2026-1-2", nullptr },
        { "2.1.2026", nullptr },
        { "02.1.2026", nullptr },
        { "26-11-02", nullptr },
        { "02-11-2026", nullptr },
        { "2026.11.02", nullptr },
        { "2026/11/02", nullptr },
        { "+026-11-02", nullptr },
        { "' 2026-11-02'", nullptr },
        { "2026-11-02x", nullptr },
        { "2026-11-0", nullptr },
        { "20261102", nullptr },
    };
    // Giving one day to both options checks that both ends of the range belong to it, as that
    // day's run has to be shown. The single quotes inside one of the cases carry its leading space
    // through the shell.
    for (const auto& [day, shown] : cases) {
        for (const char* between : { " ", "=" }) {
            std::string arguments = std::string("--since") + between + day + " --until" + between + day;
            Output rows = reader("--csv " + arguments + " leap.rpt");
            if (!shown) {
                EXPECT_EQ(rows.status, 2) << arguments;
                // Both options hold the refused day, but only --since is complained of: the usage
                // follows right after the first line.
                EXPECT_EQ(rows.err.rfind("numbrio-report: --since ", 0), 0u) << rows.err;
                EXPECT_EQ(rows.err.substr(rows.err.find('\n') + 1), USAGE) << arguments;
                EXPECT_EQ(rows.out, "") << arguments;
                continue;
            }
            EXPECT_EQ(rows.status, 0) << arguments << rows.err;
            // Exactly four rows follow the header, so the other two blocks are left out. The run
            // is number 1 even for 31.12.2026, the third block of the file: runs are numbered
            // after the days are filtered.
            EXPECT_EQ(rows.out.substr(rows.out.find('\n') + 1),
                "leap,1,leap.rpt," + std::string(shown) + ",10:00:00,Addition,1,1,100\n" + "leap,1,leap.rpt," + shown
                    + ",10:00:00,Subtraction,0,0,\n" + "leap,1,leap.rpt," + shown
                    + ",10:00:00,Multiplication,0,0,\n" + "leap,1,leap.rpt," + shown + ",10:00:00,Division,0,0,\n")
                << arguments;
        }
    }
}

TEST_F(ReportReaderProgramTest, NothingReadIsSaidAndNoEmptyTableShown)
{
    TempFolder::write(folder().cwd() / "empty.rpt", "");
    struct Case {
        const char* arguments;
        const char* said;
    };
    const Case cases[] = {
        { "", "numbrio-report: cannot read numbrio.rpt: No such file or directory\n"
              "numbrio-report: no runs to show: no report could be read\n" },
        { "--html page.html no-such.rpt", "numbrio-report: cannot read no-such.rpt: No such file or directory\n"
                                          "numbrio-report: no runs to show: no report could be read\n" },
        { "--csv empty.rpt", "numbrio-report: no runs to show: the reports hold none\n" },
    };
    // With neither arguments nor settings, numbrio.rpt in the current directory is tried. A report
    // that can be read but holds no runs gets a different message from one that cannot be read;
    // both end with status 1, and not even the CSV header is printed.
    for (const Case& test : cases) {
        Output shown = reader(test.arguments);
        EXPECT_EQ(shown.status, 1) << test.arguments;
        EXPECT_EQ(shown.out, "") << test.arguments;
        EXPECT_EQ(shown.err, test.said) << test.arguments;
    }
    EXPECT_FALSE(std::filesystem::exists(folder().cwd() / "page.html")) << "no empty page either";
}
