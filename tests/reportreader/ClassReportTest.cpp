/*
 * Runs the report reader over a small class of report files and checks its text, CSV and HTML
 * output, its error lines and its exit status. Each test calls a_class() first, and most of the
 * expected numbers are worked out from the runs it writes. The tests of --open put a script in
 * place of the system's xdg-open, which notes what it was called with. Status 0 goes with runs
 * shown, and 1 with no runs to show or a page the browser could not be given.
 */
#include "reportreader/ReaderFixture.h"

namespace {

// anna practises at home and at school, ben at school, carla only in November.
void a_class()
{
    // Gives the first line of a block in the form the program writes: day(2, 11, "17:00:00") is
    // 02.11.2026, six blanks and 17:00:00. Its 24 characters and the closing NUL fit the buffer.
    auto day = [](int number, int month, const char* time) {
        char line[32];
        std::snprintf(line, sizeof line, "%02d.%02d.2026      %s", number, month, time);
        return std::string(line);
    };
    // The pairs are problems asked and answered right, for addition, subtraction, multiplication
    // and division in turn. On 2 November 1 of 4 additions and 0 of 2 multiplications were right,
    // which accounts for the 3 + 2 = 5 missed lines.
    TempFolder::write("home/anna/numbrio.rpt",
        block(day(2, 11, "17:00:00"), { { { 4, 1 }, { 0, 0 }, { 2, 0 }, { 0, 0 } } },
            { "Answered 11 to 3 + 9 = 12", "Answered 13 to 3 + 9 = 12", "Answered 1 to 2 + 2 = 4",
                "Answered 54 to 7 x 8 = 56", "Answered 48 to 8 x 7 = 56" })
            + block(day(20, 11, "17:00:00"), { { { 4, 4 } } }));
    // This run lies between the two at home, so anna's first and latest runs come out right only
    // if the files are merged by date.
    TempFolder::write("school/anna/numbrio.rpt",
        block(day(10, 11, "09:00:00"), { { { 4, 2 } } }, { "Answered 11 to 9 + 3 = 12", "Answered 5 to 2 + 2 = 4" }));
    TempFolder::write("school/ben/numbrio.rpt", block(day(3, 11, "09:00:00"), { { { 0, 0 }, { 2, 2 } } }));
    // The October run lies outside the November days asked for below, so it has to be left out
    // there. With both runs counted, carla's addition goes from 1 of 1 to 0 of 1.
    TempFolder::write("./carla.rpt", block(day(5, 10, "09:00:00"), { { { 1, 1 } } }) + block(day(5, 11, "09:00:00"), { { { 1, 0 } } }, { "Answered 3 to 1 + 1 = 2" }));
}

std::string section_of(const std::string& text, const std::string& pupil)
{
    // A section starts with the name at the end of a line and an indented line below it, so the
    // name inside a path such as home/anna/numbrio.rpt is not taken for it. An absent pupil gives
    // an empty string.
    size_t start = text.find(pupil + "\n  ");
    if (start == std::string::npos)
        return "";
    size_t end = text.find("\n\n", start);
    // The newline of the last line is kept, so that callers can match whole lines. A section with
    // no blank line after it runs to the end of the text.
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
}

} // namespace

TEST_F(ReportReaderProgramTest, PupilsAreNamedByTheirFoldersAndOneNameIsOnePupil)
{
    a_class();
    Output shown = reader("school/ben/numbrio.rpt home/anna/numbrio.rpt school/anna/numbrio.rpt --pupil Dora=carla.rpt");
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.err, "");
    std::string anna = section_of(shown.out, "anna");
    // The days since the last run depend on today.
    std::string head = anna.substr(0, anna.find("  Kind"));
    // anna's problems are 6 and 4 at home and 4 at school, 14 in three runs. The check stops
    // before the number of days and takes up again behind it.
    EXPECT_EQ(head.substr(0, head.find("; the last run ")),
        "anna\n  3 runs, 14 problems from 02.11.2026 to 20.11.2026");
    EXPECT_EQ(head.substr(head.find(" days ago\n")),
        " days ago\n  read from home/anna/numbrio.rpt, school/anna/numbrio.rpt\n");
    // Right answers are 1 + 2 + 4 = 7 of 12, or 58%. In the order of the files the latest run
    // would be the school's, with 2 of 4.
    EXPECT_NE(anna.find("  Addition        58% (7/12)         25% on 02.11.2026   100% on 20.11.2026\n"),
        std::string::npos)
        << "first and latest of the two files together, in date order\n"
        << anna;
    // Multiplication was asked on one day only, so that day is both first and latest; the later
    // runs without any do not count.
    EXPECT_NE(anna.find("  Multiplication  0% (0/2)           0% on 02.11.2026    0% on 02.11.2026\n"), std::string::npos);
    // A problem and its swapped form count as one: 3 + 9 was missed twice and 9 + 3 once. Of the
    // two problems missed twice, 2 + 2 was last missed on 10 November and 7 x 8 on the 2nd, so 2 +
    // 2 comes first. Answers given equally often stand in rising order, 48 before 54 although 54
    // was given first.
    EXPECT_NE(anna.find("  Missed most often\n"
                        "    3 + 9 = 12 (9 + 3)    3 times   answered 11 (2 times), 13\n"
                        "    2 + 2 = 4             2 times   answered 1, 5\n"
                        "    7 x 8 = 56 (8 x 7)    2 times   answered 48, 54\n"),
        std::string::npos)
        << "ties of count go to the one missed last\n"
        << anna;
    EXPECT_NE(section_of(shown.out, "ben").find("  Subtraction     100% (2/2)  "), std::string::npos);
    std::string dora = section_of(shown.out, "Dora");
    EXPECT_NE(dora.find("read from carla.rpt\n"), std::string::npos) << shown.out;
    // The files were given with ben's first, so the order is not that of the command line; by byte
    // value "Dora" would come before "anna".
    EXPECT_LT(shown.out.find("anna\n"), shown.out.find("ben\n"));
    EXPECT_LT(shown.out.find("ben\n"), shown.out.find("Dora\n")) << "in the order of the names, whatever their case";
}

TEST_F(ReportReaderProgramTest, SinceAndUntilKeepTheRunsOfThoseDays)
{
    a_class();
    const std::string all = "home/anna/numbrio.rpt school/anna/numbrio.rpt school/ben/numbrio.rpt carla.rpt";
    // The two days are given in different forms on purpose, and both must be understood.
    Output november = reader("--since 2026-11-03 --until 10.11.2026 --csv " + all);
    EXPECT_EQ(november.status, 0);
    std::string pupils_and_dates;
    // Starts behind the heading line and goes from newline to newline. The last row has to end in
    // a newline: the position then equals the size and the loop ends.
    for (size_t at = november.out.find('\n') + 1; at < november.out.size(); at = november.out.find('\n', at) + 1) {
        std::string row = november.out.substr(at, november.out.find('\n', at) - at);
        // A run has a row for each kind, so keeping the addition rows gives one line per run.
        // ben's run has such a row although he was asked no additions.
        if (row.find(",Addition,") != std::string::npos)
            pupils_and_dates += row.substr(0, row.find(",Addition")) + "\n";
    }
    // Both end days are included: ben's run is on the 3rd and anna's on the 10th. Numbering starts
    // after the choice of days, so the second run in carla's file is number 1 here.
    EXPECT_EQ(pupils_and_dates, "anna,1,school/anna/numbrio.rpt,2026-11-10,09:00:00\n"
                                "ben,1,school/ben/numbrio.rpt,2026-11-03,09:00:00\n"
                                "carla,1,carla.rpt,2026-11-05,09:00:00\n");
    Output page = reader("--since 2026-11-03 --until 10.11.2026 --html class.html " + all);
    EXPECT_EQ(page.status, 0);
    EXPECT_NE(TempFolder::read("class.html").find("<p>Runs from 03.11.2026 to 10.11.2026.</p>"), std::string::npos);
    Output none = reader("--since 2027-01-01 " + all);
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "numbrio-report: no runs to show between the days asked for\n");
}

TEST_F(ReportReaderProgramTest, TheClassPageHasATableOfPupilsAndASectionEach)
{
    a_class();
    Output shown = reader("--html class.html home/anna/numbrio.rpt school/anna/numbrio.rpt school/ben/numbrio.rpt "
                          "carla.rpt");
    EXPECT_EQ(shown.status, 0) << shown.err;
    std::string page = TempFolder::read("class.html");
    // The time of making differs from run to run, so the comparison uses a copy with it masked.
    EXPECT_NE(masked(page).find("<p class=\"made\">Made on dd.mm.yyyy hh:mm:ss from 4 reports: "
                                "<code>home/anna/numbrio.rpt</code>, <code>school/anna/numbrio.rpt</code>, "
                                "<code>school/ben/numbrio.rpt</code>, <code>carla.rpt</code>.</p>"),
        std::string::npos);
    // Cut down to the class table, so that a match cannot come from a pupil's section further on.
    size_t table = page.find("<table id=\"class\">");
    std::string rows = page.substr(table, page.find("</table>", table) - table);
    // anna has 7 of 14 right, 50%, over all kinds and both of her files; ben has 2 of 2.
    EXPECT_LT(rows.find("<td class=\"text\">anna</td><td>3</td><td>14</td><td>50%</td><td class=\"text\">20.11.2026, "),
        rows.find("<td class=\"text\">ben</td><td>1</td><td>2</td><td>100%</td>"));
    // The three bytes are a right arrow in UTF-8, between the first and the latest share.
    EXPECT_NE(rows.find("<td>25% \xE2\x86\x92 100%</td><td><svg"), std::string::npos) << "anna's addition";
    EXPECT_NE(rows.find("<td>100% \xE2\x86\x92 0%</td>"), std::string::npos) << "carla's addition";
    size_t sections = 0;
    for (size_t at = page.find("<section class=\"pupil\">"); at != std::string::npos;
         at = page.find("<section class=\"pupil\">", at + 1))
        ++sections;
    // Four reports make three sections, since anna's two files share one.
    EXPECT_EQ(sections, 3u);
    EXPECT_NE(page.find("<circle cx=\"40.0\" cy=\"112.0\" r=\"3.5\" fill=\"#1f5fbf\"><title>1 of 4 right, 02.11.2026"
                        "</title></circle>"),
        std::string::npos)
        << "anna's first point, at the left, a quarter up";
    // The count is centred on the point and 6 units above it (112 - 106). The circle's title shows
    // on a screen when pointed at, but not on paper.
    EXPECT_NE(page.find("<text class=\"count\" x=\"40.0\" y=\"106.0\" text-anchor=\"middle\">1 of 4</text>"),
        std::string::npos)
        << "its count, for print";
    // Anchored at its end, the latest date runs leftwards from x = 366.
    EXPECT_NE(page.find("<text class=\"date\" x=\"366.0\" y=\"156\" text-anchor=\"end\">20.11.2026</text>"),
        std::string::npos);
    // The date is that of the last miss, the one at school on 10 November, not of the two at home
    // on the 2nd.
    EXPECT_NE(page.find("<tr><td class=\"text\">3 + 9 = 12 (9 + 3)</td><td>3</td><td class=\"text\">10.11.2026</td>"
                        "<td class=\"text\">11 (2 times), 13</td></tr>"),
        std::string::npos);
    EXPECT_NE(page.find("@media print {\n  body { margin: 0; font-size: 11px; }\n  section.pupil { break-before: page;"),
        std::string::npos);
}

TEST_F(ReportReaderProgramTest, OpenPutsThePageInTheCacheAndHandsItToTheBrowser)
{
    a_class();
    // --open is given no file names below, so the report comes from this setting.
    TempFolder::write(folder().cwd() / "numbrio.ini", "[ReportFile]\r\nReport=carla.rpt\r\n");
    std::filesystem::path bin = folder().cwd() / ".." / "bin";
    // The script writes its arguments to a file named "opened" in its own folder, where the test
    // can read which page it was handed.
    TempFolder::write(bin / "xdg-open", "#!/bin/sh\necho \"$@\" >\"$(dirname \"$0\")/opened\"\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    std::filesystem::path cache = folder().cwd() / ".." / "cache";
    // The script's folder stands first in PATH, so it is found before an installed xdg-open. The
    // cache folder keeps the page out of the user's own cache.
    std::string environment = "PATH=" + bin.string() + ":$PATH XDG_CACHE_HOME=" + cache.string() + " ";
    Output opened = reader("--open", environment);
    EXPECT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.out, "");
    std::filesystem::path page = cache / "numbrio" / "progress.html";
    EXPECT_EQ(TempFolder::read(bin / "opened"), page.string() + "\n");
    EXPECT_NE(TempFolder::read(page).find("<code>carla.rpt</code>"), std::string::npos);

    // A browser that fails gives status 1, not the script's 3, and the message says where the page
    // is so that it can still be opened by hand.
    TempFolder::write(bin / "xdg-open", "#!/bin/sh\nexit 3\n");
    Output failed = reader("--open", environment);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "numbrio-report: the page is in " + page.string() + ", but xdg-open could not show it: "
                                                                              "exit status 3\n");
}

// Started from the desktop there is no terminal: the browser is told why
// there is nothing to show, and the status still says it.
TEST_F(ReportReaderProgramTest, OpenWithNoRunsShowsAPageThatSaysWhy)
{
    a_class();
    // The page names reports by their full path, so the expected text is built on the resolved
    // form of the folder.
    const std::string cwd = std::filesystem::canonical(folder().cwd()).string();
    TempFolder::write(folder().cwd() / "numbrio.ini", "[ReportFile]\r\nReport=reports/anna.rpt\r\n");
    TempFolder::write(folder().cwd() / "empty.rpt", "");
    std::filesystem::create_directories(folder().cwd() / "folder.rpt");
    std::filesystem::path bin = folder().cwd() / ".." / "bin";
    TempFolder::write(bin / "xdg-open", "#!/bin/sh\necho \"$@\" >\"$(dirname \"$0\")/opened\"\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    std::filesystem::path cache = folder().cwd() / ".." / "cache";
    std::filesystem::path page = cache / "numbrio" / "progress.html";
    const std::string environment = "PATH=" + bin.string() + ":$PATH XDG_CACHE_HOME=" + cache.string() + " ";
    const std::string writes = "<p>Numbrio writes its report to <code>" + cwd
        + "/reports/anna.rpt</code> each time a pupil quits it. Open this page again once a pupil has practised.</p>\n";
    struct Case {
        const char* arguments;
        std::string said; // after "numbrio-report: no runs to show"
        std::string shown; // the page from its first paragraph
    };
    // Three different reasons for having no runs: no report can be read; one is read but is empty,
    // beside a folder that cannot be; and the reports hold runs, but carla's from 5 October and
    // ben's from 3 November are later than the last day asked for.
    const Case cases[] = {
        { "--open", ": no report could be read\n",
            "<p class=\"none\">There are no runs to show: no report could be read.</p>\n<p>Reports looked for:</p>\n"
            "<ul class=\"tried\">\n<li><code>"
                + cwd + "/reports/anna.rpt</code>: No such file or directory</li>\n"
                        "</ul>\n"
                + writes },
        { "--open --csv empty.rpt ./folder.rpt", ": the reports hold none\n",
            "<p class=\"none\">There are no runs to show: the reports hold none yet.</p>\n<p>Reports looked for:</p>\n"
            "<ul class=\"tried\">\n<li><code>"
                + cwd + "/empty.rpt</code></li>\n<li><code>" + cwd
                + "/folder.rpt</code>: Is a directory</li>\n</ul>\n" },
        { "--open --until 01.10.2026 carla.rpt school/ben/numbrio.rpt no/such.rpt", " between the days asked for\n",
            "<p class=\"none\">There are no runs to show between the days asked for.</p>\n<p>Runs up to 01.10.2026.</p>\n"
            "<p>Reports looked for:</p>\n<ul class=\"tried\">\n<li><code>"
                + cwd + "/carla.rpt</code></li>\n<li><code>"
                + cwd + "/school/ben/numbrio.rpt</code></li>\n<li><code>" + cwd
                + "/no/such.rpt</code>: No such file or directory</li>\n</ul>\n" + writes },
    };
    for (const Case& test : cases) {
        // Removed so that the file left by the case before cannot pass for this one's call.
        std::filesystem::remove(bin / "opened");
        Output shown = reader(test.arguments, environment);
        EXPECT_EQ(shown.status, 1) << test.arguments;
        EXPECT_EQ(shown.out, "") << test.arguments;
        // Takes the last message, as others may come before it on the error output, such as those
        // for files that cannot be read.
        EXPECT_EQ(shown.err.substr(shown.err.rfind("numbrio-report: ")), "numbrio-report: no runs to show" + test.said)
            << test.arguments;
        EXPECT_EQ(TempFolder::read(bin / "opened"), page.string() + "\n") << test.arguments;
        std::string html = TempFolder::read(page);
        // Compares the whole page behind the heading, whose closing tag and newline are 6
        // characters, so a table or section left in would fail the test.
        EXPECT_EQ(html.substr(html.find("</h1>\n") + 6), test.shown + "</body>\n</html>\n") << test.arguments;
    }
}
