/*
 * Runs the reader where its input or output could do damage: a page or standard output that is
 * itself a report, a page that cannot be written whole, input that is no regular file or mostly a
 * hole, and names that a spreadsheet or a terminal would act on. The reports are built by hand
 * with fixed dates, so most results can be compared without masking. After a refusal or a failed
 * write the files and the folder are checked too, because the message alone would not show a
 * report overwritten or a temporary file left behind.
 */
#include "reportreader/ReaderFixture.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The pair holds the total first and then the right answers: 2 and 1 come out as Addition,1,2,50
// in the rows. The kinds given no pair count as not asked.
const std::string ANNA_BLOCK = block("02.11.2026      10:00:00", { { { 2, 1 } } },
    { "Answered 11 to 7 + 5 = 12" });

} // namespace

TEST_F(ReportReaderProgramTest, ThePageIsNeverWrittenOverAReportRead)
{
    std::filesystem::path cwd = folder().cwd();
    TempFolder::write(cwd / "anna.rpt", ANNA_BLOCK);
    std::filesystem::create_symlink("anna.rpt", cwd / "link.rpt");
    std::filesystem::create_hard_link(cwd / "anna.rpt", cwd / "hard.rpt");
    struct Case {
        const char* arguments;
        const char* said;
    };
    const Case cases[] = {
        { "--html anna.rpt anna.rpt", "numbrio-report: anna.rpt is the report anna.rpt: it is read, never written over\n" },
        { "--html ./anna.rpt ben.rpt link.rpt",
            "numbrio-report: ./anna.rpt is the report link.rpt: it is read, never written over\n" },
        { "--html link.rpt anna.rpt", "numbrio-report: link.rpt is the report anna.rpt: it is read, never written over\n" },
        { "--html hard.rpt --pupil anna=anna.rpt",
            "numbrio-report: hard.rpt is the report anna.rpt: it is read, never written over\n" },
        { "--html anna.rpt - <anna.rpt", "numbrio-report: anna.rpt is the report -: it is read, never written over\n" },
    };
    // ben.rpt does not exist, yet the second case expects the refusal alone, so it has to come
    // before any complaint about unreadable files. The message names the report as the command
    // line does, link.rpt or -, and not the file behind it.
    for (const Case& test : cases) {
        Output refused = reader(test.arguments);
        EXPECT_EQ(refused.out, "") << test.arguments;
        EXPECT_EQ(refused.status, 2) << test.arguments;
        EXPECT_EQ(refused.err, test.said) << test.arguments;
        EXPECT_EQ(TempFolder::read(cwd / "anna.rpt"), ANNA_BLOCK) << test.arguments;
        // Putting a new file in place of the link would leave anna.rpt whole, so the link needs a
        // check of its own.
        EXPECT_TRUE(std::filesystem::is_symlink(cwd / "link.rpt")) << test.arguments;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cwd), {}), 3) << "no file left beside them";

    // Nor are the rows or the text, when a shell puts a report under them.
    const std::pair<const char*, const char*> shells[] = {
        { "--csv anna.rpt >>anna.rpt", "anna.rpt" },
        { "link.rpt 1<>anna.rpt", "link.rpt" },
    };
    // With >> and 1<> the shell opens the report without emptying it, so there is still something
    // to keep when the reader starts; a plain > would have emptied it before that.
    for (const auto& [arguments, report] : shells) {
        std::filesystem::path err = cwd / ".." / "reader.err";
        std::string command = std::string(NUMBRIO_BINARY_DIR) + "/numbrio-report " + arguments + " 2>" + err.string();
        // system() returns a wait status, from which the exit status has to be extracted.
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2) << arguments;
        EXPECT_EQ(TempFolder::read(err),
            "numbrio-report: standard output is the report " + std::string(report) + ": it is read, never written over\n");
        EXPECT_EQ(TempFolder::read(cwd / "anna.rpt"), ANNA_BLOCK) << arguments;
    }
}

TEST_F(ReportReaderProgramTest, APageThatCannotBeWrittenLeavesTheOldOneAndNoOtherFile)
{
    std::filesystem::path cwd = folder().cwd();
    TempFolder::write(cwd / "anna.rpt", ANNA_BLOCK);
    ASSERT_EQ(reader("--html page.html anna.rpt").status, 0);
    std::string old_page = TempFolder::read(cwd / "page.html");
    // 0640 differs from the 0644 a new file commonly gets, so the last check can tell a mode
    // carried over from a default one.
    chmod((cwd / "page.html").c_str(), 0640);
    // The new page is larger than the one block a file may now grow to.
    std::string many;
    for (int day = 1; day <= 28; ++day)
        many += block((day < 10 ? "0" : "") + std::to_string(day) + ".10.2026      10:00:00", { { { 2, 1 }, { 2, 1 } } },
            { "Answered " + std::to_string(day) + " to 7 + 5 = 12" });
    TempFolder::write(cwd / "anna.rpt", many);
    // A block is 512 or 1024 bytes, depending on the shell. The page of a single run is already
    // larger than either, so the page of 28 runs cannot fit.
    ASSERT_GT(old_page.size(), 1024u);
    // Growing past the limit raises XFSZ, which would end the reader at once. With the signal
    // ignored, the write itself fails with an error the reader has to handle.
    Output failed = reader("--html page.html anna.rpt", "trap \"\" XFSZ; ulimit -f 1; ");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "numbrio-report: cannot write page.html: File too large\n");
    EXPECT_EQ(TempFolder::read(cwd / "page.html"), old_page);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cwd), {}), 2) << "no temporary file left";

    ASSERT_EQ(reader("--html page.html anna.rpt").status, 0);
    EXPECT_NE(TempFolder::read(cwd / "page.html"), old_page);
    struct stat status {};
    stat((cwd / "page.html").c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u) << "the new page keeps the old one's mode";
}

TEST_F(ReportReaderProgramTest, OnlyRegularFilesAreReadAndASparseGiantIsReadCheaply)
{
    std::filesystem::path cwd = folder().cwd();
    // Opening a pipe for reading normally waits for a writer, and /dev/zero never ends, so without
    // a check of the file's kind the reader would hang on these two.
    ASSERT_EQ(mkfifo((cwd / "pipe.rpt").c_str(), 0600), 0);
    std::filesystem::create_directories(cwd / "folder.rpt");
    // 100 GB that hold a block, a hole and another block.
    std::filesystem::path giant = cwd / "giant.rpt";
    TempFolder::write(giant, ANNA_BLOCK);
    // The leading line end closes the hole, so that the second block's date starts a line of its
    // own.
    std::string last = "\r\n" + block("03.11.2026      10:00:00", { { { 4, 4 } } });
    int descriptor = open(giant.c_str(), O_WRONLY);
    ASSERT_EQ(pwrite(descriptor, last.data(), last.size(), 100'000'000'000), static_cast<ssize_t>(last.size()));
    close(descriptor);

    Output shown = reader("/dev/zero pipe.rpt folder.rpt giant.rpt");
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.err, "numbrio-report: cannot read /dev/zero: not a regular file\n"
                         "numbrio-report: cannot read pipe.rpt: not a regular file\n"
                         "numbrio-report: cannot read folder.rpt: Is a directory\n"
                         "numbrio-report: giant.rpt:11: only NUL bytes, as a power cut leaves them; block skipped\n");
    EXPECT_NE(masked(shown.out).find("giant\n  2 runs, 6 problems from dd.mm.yyyy to dd.mm.yyyy;"), std::string::npos)
        << shown.out;
    // 2 + 4 problems with 1 + 4 right make 5 of 6, or 83%, so the blocks on both sides of the hole
    // are counted.
    EXPECT_NE(shown.out.find("  Addition        83% (5/6)  "), std::string::npos) << shown.out;

    // Standard input may be a pipe, read as it comes.
    Output piped = reader("-", "printf \"" + std::string("02.11.2026      10:00:00\\r\\nAddition: 1 total, 1 correct.\\r\\n") + "Subtraction: 0 total, 0 correct.\\r\\nMultiplication: 0 total, 0 correct.\\r\\n" + "Division: 0 total, 0 correct.\\r\\n\" | ");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.rfind("standard input\n  1 run, 1 problem on 02.11.2026;", 0), 0u) << piped.out;
}

TEST_F(ReportReaderProgramTest, SpreadsheetCellsThatWouldRunAsFormulasAreShownAsText)
{
    // A cell starting with =, +, -, @, a tab or a carriage return gets an apostrophe in front, in
    // the pupil and the file column alike. Quotes for a comma or carriage return go around the
    // result, so =1,2 has its apostrophe inside them.
    const std::pair<const char*, const char*> cases[] = {
        { "=HYPERLINK(1).rpt", "'=HYPERLINK(1),1,'=HYPERLINK(1).rpt," },
        { "+1.rpt", "'+1,1,'+1.rpt," },
        { "-1.rpt", "'-1,1,'-1.rpt," },
        { "@SUM(1).rpt", "'@SUM(1),1,'@SUM(1).rpt," },
        { "\tx.rpt", "'\tx,1,'\tx.rpt," },
        { "\rx.rpt", "\"'\rx\",1,\"'\rx.rpt\"," },
        { "=1,2.rpt", "\"'=1,2\",1,\"'=1,2.rpt\"," },
        { "anna.rpt", "anna,1,anna.rpt," },
    };
    for (const auto& [name, front] : cases) {
        TempFolder::write(folder().cwd() / name, ANNA_BLOCK);
        // The single quotes keep the shell from acting on parentheses and blanks, and the -- below
        // keeps -1.rpt from being taken for an option.
        std::string quoted = "'" + std::string(name) + "'";
        Output rows = reader("--csv -- " + quoted);
        EXPECT_EQ(rows.status, 0) << name << rows.err;
        EXPECT_EQ(rows.out.substr(rows.out.find('\n') + 1),
            std::string(front) + "2026-11-02,10:00:00,Addition,1,2,50\n" + front
                + "2026-11-02,10:00:00,Subtraction,0,0,\n" + front + "2026-11-02,10:00:00,Multiplication,0,0,\n"
                + front + "2026-11-02,10:00:00,Division,0,0,\n")
            << name;
        std::filesystem::remove(folder().cwd() / name);
    }
}

TEST_F(ReportReaderProgramTest, ControlCharactersInNamesReachATerminalWrittenOut)
{
    // ESC ]2; up to BEL sets a window title, ESC [2J clears the screen, and C2 9B is the UTF-8
    // form of the single control character equal to ESC [.
    const std::string name = "\x1B]2;owned\x07\x1B[2Jred\xC2\x9B.rpt";
    TempFolder::write(folder().cwd() / name, ANNA_BLOCK);
    const std::string shown_name = "\\x1B]2;owned\\x07\\x1B[2Jred\\xC2\\x9B";

    Output terminal = reader_on_terminal({ name, "missing\x1B[5m.rpt" });
    EXPECT_EQ(terminal.status, 1);
    EXPECT_EQ(terminal.out.find('\x1B'), std::string::npos) << terminal.out;
    EXPECT_EQ(terminal.out.find('\x07'), std::string::npos);
    // The error message is looked for in the same text as the report, as the terminal receives
    // both.
    EXPECT_NE(terminal.out.find("cannot read missing\\x1B[5m.rpt: No such file or directory"), std::string::npos)
        << terminal.out;
    // The terminal turns a line end into CR LF, hence the \r here.
    EXPECT_NE(terminal.out.find(shown_name + "\r\n  1 run, 2 problems"), std::string::npos) << terminal.out;
    EXPECT_NE(terminal.out.find("read from " + shown_name + ".rpt\r\n"), std::string::npos) << terminal.out;

    // Into a file or a pipe the name goes as it is.
    Output piped = reader("'" + name + "'");
    EXPECT_EQ(piped.status, 0);
    // Taking off the four characters of .rpt leaves the pupil's name, with its control bytes
    // unchanged.
    EXPECT_EQ(piped.out.rfind(name.substr(0, name.size() - 4) + "\n", 0), 0u);
}
