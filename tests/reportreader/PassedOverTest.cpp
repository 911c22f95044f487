/*
 * Drives the built numbrio-report against reports put together from three hand-made blocks, and
 * checks what it says of lines and runs it leaves out and of reports its own standard output would
 * write over. Reports go into the fixture's folder, the program starts through the shell, and the
 * exit status, the output and the files left behind are compared. The fixture's reader() sends
 * standard output to a file of its own; run_command() leaves that stream to the caller, which the
 * tests that redirect it onto the report need.
 */
#include "reportreader/ReaderFixture.h"

// What numbrio-report passes over is named where a teacher looks: a page
// opened from a menu, whose standard error goes nowhere, and the text.

namespace {

// A tally is the number asked, then the number right, in the order addition, subtraction,
// multiplication, division: Monday has 3 additions with 2 right, Tuesday 2 subtractions, the far
// run 5 multiplications. As the three ask different kinds, the table of kinds shows which of them
// were counted.
const std::string MONDAY = block("02.11.2026      10:00:00", { { { 3, 2 } } }, { "Answered 11 to 7 + 5 = 12" });
const std::string TUESDAY = block("03.11.2026      10:00:00", { { { 0, 0 }, { 2, 2 } } });
const std::string FAR_AHEAD = block("14.03.2099      08:00:00", { { { 0, 0 }, { 0, 0 }, { 5, 5 } } });

// Returns the exit status, a space and what went to standard error, as in "2 numbrio-report: ...".
// The process id in the file name keeps test programs that run at the same time from sharing the
// file.
std::string run_command(const std::string& command)
{
    std::string said = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/numbrio-said-"
        + std::to_string(getpid());
    int status = std::system((command + " 2>" + said).c_str());
    std::string text = TempFolder::read(said);
    std::filesystem::remove(said);
    return std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + " " + text;
}

} // namespace

// A line edited by hand with the next run glued to it, NUL bytes at the end
// (a power cut), and a run of a computer whose clock says 2099: the glued
// run counts, the damage is named in the text and on the page, not only on
// stderr, and the run of 2099 is set apart, where it stood as the last run
// today.
TEST_F(ReportReaderProgramTest, DamageAndRunsDatedAfterTodayAreNamedInTheTextAndOnThePage)
{
    std::filesystem::path cwd = folder().cwd();
    TempFolder::write(cwd / "anna.rpt", MONDAY + "edited by hand" + TUESDAY + FAR_AHEAD + std::string(300, '\0'));
    const std::string damaged = "anna.rpt, line 11: not the date line of a block; block skipped";
    const std::string nul_bytes = "anna.rpt, line 23: only NUL bytes, as a power cut leaves them; block skipped";
    const std::string later = "anna.rpt: 1 run dated after today (14.03.2099) is set apart; the clock of the "
                              "computer it ran on may be wrong";

    Output text = reader("anna.rpt");
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, "numbrio-report: anna.rpt:11: not the date line of a block; block skipped\n"
                        "numbrio-report: anna.rpt:23: only NUL bytes, as a power cut leaves them; block skipped\n"
                        "numbrio-report: "
            + later + "\n");
    std::string shown = masked(text.out);
    EXPECT_EQ(shown.rfind("anna\n  2 runs, 5 problems from dd.mm.yyyy to dd.mm.yyyy; the last run ", 0), 0u) << shown;
    EXPECT_EQ(shown.find("the last run today"), std::string::npos) << shown;
    EXPECT_NE(shown.find("  Subtraction     100% (2/2)  "), std::string::npos) << "the glued run counts\n"
                                                                               << shown;
    EXPECT_NE(shown.find("  Multiplication  not asked\n"), std::string::npos) << "2099 is set apart\n"
                                                                              << shown;
    // Taken from the unmasked output, since masking would turn 14.03.2099 into letters too. The
    // comparison runs to the end of the text, so nothing may follow the section.
    EXPECT_EQ(text.out.substr(text.out.rfind("\n\nPassed over\n") + 2),
        "Passed over\n  " + damaged + "\n  " + nul_bytes + "\n  " + later + "\n");

    Output page = reader("--html class.html anna.rpt");
    EXPECT_EQ(page.status, 0);
    std::string html = TempFolder::read(cwd / "class.html");
    size_t section = html.find("<section class=\"passed\">\n<h2>Passed over</h2>\n<ul>\n");
    ASSERT_NE(section, std::string::npos) << html;
    EXPECT_LT(section, html.find("<table id=\"class\">")) << "before the table of pupils";
    EXPECT_NE(html.find("<li>" + damaged + "</li>\n<li>" + nul_bytes + "</li>\n<li>" + later + "</li>\n</ul>"),
        std::string::npos)
        << html.substr(section, 600);
}

TEST_F(ReportReaderProgramTest, AReportEmptiedByTheShellsOutputIsSaidToBeEmpty)
{
    std::filesystem::path cwd = folder().cwd();
    std::string program = std::string(NUMBRIO_BINARY_DIR) + "/numbrio-report";
    TempFolder::write(cwd / "anna.rpt", MONDAY);
    // The shell empties the file before it starts the program, so all that is left to do is to
    // name what happened. With >> below the bytes are still there, and the refusal must leave them
    // as they were.
    EXPECT_EQ(run_command(program + " anna.rpt >anna.rpt"),
        "2 numbrio-report: anna.rpt is empty: standard output goes to it, and the shell's > emptied it before "
        "numbrio-report started; nothing is read or written\n");
    EXPECT_EQ(TempFolder::read(cwd / "anna.rpt"), "");
    TempFolder::write(cwd / "anna.rpt", MONDAY);
    EXPECT_EQ(run_command(program + " anna.rpt >>anna.rpt"),
        "2 numbrio-report: standard output is the report anna.rpt: it is read, never written over\n");
    EXPECT_EQ(TempFolder::read(cwd / "anna.rpt"), MONDAY);
}

TEST_F(ReportReaderProgramTest, APageOfMinusGoesToStandardOutput)
{
    std::filesystem::path cwd = folder().cwd();
    TempFolder::write(cwd / "anna.rpt", MONDAY);
    Output page = reader("--html - anna.rpt");
    EXPECT_EQ(page.status, 0);
    EXPECT_EQ(page.err, "");
    EXPECT_EQ(page.out.rfind("<!DOCTYPE html>\n", 0), 0u) << page.out.substr(0, 200);
    EXPECT_NE(page.out.find("<h2>anna</h2>"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(cwd / "-")) << "no file of that name";

    Output both = reader("--csv --html - anna.rpt");
    EXPECT_EQ(both.status, 2) << "rows and a page cannot share standard output";
    EXPECT_EQ(both.out, "");
    EXPECT_EQ(run_command(std::string(NUMBRIO_BINARY_DIR) + "/numbrio-report --html - anna.rpt >>anna.rpt"),
        "2 numbrio-report: standard output is the report anna.rpt: it is read, never written over\n");
    EXPECT_EQ(TempFolder::read(cwd / "anna.rpt"), MONDAY);
}
