#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "support/FileFaults.h"
#include "support/ProgramFixture.h"
#include "support/Speak.h"

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/stat.h>

using namespace platform;

// A report that cannot be written said only "Error -028", though the totals
// had just been shown and the pupil believed the run counted. Now a box says
// which file and why, on the screen and on stderr, and offers to try again
// or to save the block in the home folder; only then the program ends, with
// the error's status as before (0 once the report took the block).

namespace {

constexpr int TRY_AGAIN = 1;
constexpr int SAVE_IN_HOME = 2;
constexpr int END_WITHOUT_SAVING = 3;

class ReportFailureTest : public ProgramTest {
protected:
    // One right answer, the main window closed (as Quit does, in any
    // language), and the totals closed.
    void drill_and_quit()
    {
        then([this] {
            for (int place = 0; place < 5; ++place)
                if (W_GUESS[place] == W_ANSWER)
                    click_control(static_cast<uint16_t>(102 + place));
        });
        then([this] { backend().press_key(key::ENTER); });
        then([this] { backend().request_close(UI_WINDOWHANDLE(1)); });
        then([this] { backend().press_key(key::ENTER); });
    }
    void report_is(const std::string& name)
    {
        TempFolder::write(folder().cwd() / "numbrio.ini", "[ReportFile]\r\nReport=" + name + "\r\n");
    }
    // The box's text and captions as shown, then a click on one of its buttons
    // (none for 0).
    struct Box {
        std::string text;
        std::vector<std::string> buttons;
    };
    void read_box(Box& box, int button, const std::string& screenshot = "")
    {
        then([this, &box, button, screenshot] {
            box = {};
            Handle shown = active_window();
            if (!screenshot.empty())
                save_png(backend().screenshot(), screenshot);
            for (Handle child : get_children(shown)) {
                int id = GetDlgCtrlID(child);
                if (id == 0)
                    box.text = get_window_text(child);
                else
                    box.buttons.push_back(get_window_text(child));
                if (id == button && button != 0) {
                    Point centre = backend().to_desktop(centre_of(child));
                    backend().click(centre.x, centre.y);
                }
            }
        });
    }
    std::string cwd() const { return std::filesystem::current_path().string(); }
    std::string home() { return folder().home().string(); }
};

const std::string OLDER = "09.03.2026      07:05:00\r\nAddition: 1 total, 1 correct.\r\n\r\n";

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The block Quit writes after one right answer, checked loosely.
bool holds_one_block(const std::string& bytes)
{
    return bytes.size() > 30 && bytes.substr(24, 2) == "\r\n" && has(bytes, " total, 1 correct.\r\n")
        && bytes.substr(bytes.size() - 4) == "\r\n\r\n";
}

} // namespace

TEST_F(ReportFailureTest, TheBoxSaysWhichFileAndWhyAndTheStatusIsTheErrors)
{
    struct Case {
        const char* name;
        std::function<std::string()> lay_out; // gives the Report= value
        std::function<void(FileFaults&)> faults;
        const char* reason;
        int code;
    };
    const std::string long_part(300, 'n');
    auto an_older_report = [] {
        TempFolder::write(std::filesystem::current_path() / "anna.rpt", OLDER);
        return std::string("anna.rpt");
    };
    const Case cases[] = {
        { "a missing folder", [] { return std::string("gone/anna.rpt"); }, nullptr, "No such file or directory", 232 },
        { "a link loop",
            [] {
                std::filesystem::create_symlink("loop.rpt", "loop.rpt");
                return std::string("loop.rpt");
            },
            nullptr, "Too many levels of symbolic links", 232 },
        { "a name the system refuses",
            [&] {
                std::filesystem::create_directory("class");
                return "class/" + long_part + ".rpt";
            },
            nullptr, "File name too long", 232 },
        { "a read-only file system", an_older_report, [](FileFaults& f) { f.fail(FileCall::open, EROFS, 0); },
            "Read-only file system", 232 },
        { "a full disk", an_older_report, [](FileFaults& f) { f.fill_disk_after(0); }, "No space left on device", 228 },
        { "a failing disk", an_older_report, [](FileFaults& f) { f.fail(FileCall::write, EIO, 0); },
            "Input/output error", 243 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        start_platform(1024, 768);
        std::string name = test.lay_out();
        report_is(name);
        FileFaults faults("anna.rpt");
        if (test.faults)
            test.faults(faults);
        FileOpsOverride in_place(faults);
        drill_and_quit();
        Box box;
        read_box(box, END_WITHOUT_SAVING);
        testing::internal::CaptureStderr();
        int code = run(P_MAIN);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, test.code);
        std::string full = cwd() + "/" + name;
        EXPECT_EQ(said, "numbrio: the report could not be written to " + full + ": " + test.reason + "\n");
        EXPECT_EQ(box.text.rfind("This drill could not be added to the report file\r\n", 0), 0u) << box.text;
        std::string unbroken = box.text;
        for (size_t at; (at = unbroken.find("\r\n")) != std::string::npos;)
            unbroken.erase(at, 2);
        EXPECT_TRUE(has(unbroken, full)) << "the file, from the root, over as many lines as it needs\n"
                                         << box.text;
        EXPECT_TRUE(has(box.text, std::string("\r\n") + test.reason + "\r\n")) << box.text;
        EXPECT_TRUE(has(box.text, "Try again, or save it in the home folder, as\r\n" + home() + "/")) << box.text;
        EXPECT_EQ(box.buttons, (std::vector<std::string> { "Try again", "Save in the home folder", "End without saving" }));
        EXPECT_TRUE(std::filesystem::is_empty(folder().home())) << "ended without saving";
        if (test.faults) {
            EXPECT_EQ(TempFolder::read("anna.rpt"), OLDER);
        }
        std::error_code ignored;
        std::filesystem::remove("loop.rpt", ignored);
    }
}

TEST_F(ReportFailureTest, TryAgainAddsTheBlockOnceTheFolderIsBack)
{
    report_is("class/anna.rpt");
    drill_and_quit();
    Box first;
    read_box(first, TRY_AGAIN);
    Box second;
    read_box(second, 0, "report-cannot-be-written");
    then([this] {
        std::filesystem::create_directory(folder().cwd() / "class");
        backend().press_key(key::TAB, key::WITH_SHIFT);
    });
    then([this] { backend().press_key(key::ENTER); });
    EXPECT_EQ(run(P_MAIN), 0) << "the report took the block in the end";
    EXPECT_EQ(first.text, second.text) << "tried again in vain, the box says the same";
    EXPECT_TRUE(holds_one_block(TempFolder::read(folder().cwd() / "class" / "anna.rpt")));
    EXPECT_TRUE(std::filesystem::is_empty(folder().home()));
}

// Enter takes the default: the block goes to the home folder under the
// report's own name, and the status still says the report was not written.
TEST_F(ReportFailureTest, SavedInTheHomeFolderUnderTheReportsName)
{
    report_is("class/anna.rpt");
    TempFolder::write(folder().home() / "anna.rpt", "an older run\r\n");
    drill_and_quit();
    then([this] { backend().press_key(key::ENTER); });
    testing::internal::CaptureStderr();
    int code = run(P_MAIN);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 232);
    EXPECT_EQ(said,
        "numbrio: the report could not be written to " + cwd() + "/class/anna.rpt: No such file or directory\n"
            + "numbrio: the drill was saved in " + home() + "/anna.rpt instead\n");
    std::string kept = TempFolder::read(folder().home() / "anna.rpt");
    ASSERT_EQ(kept.rfind("an older run\r\n", 0), 0u);
    EXPECT_TRUE(holds_one_block(kept.substr(14)));
}

TEST_F(ReportFailureTest, AHomeFolderThatFailsTooIsSaidAndTheChoiceStays)
{
    report_is("class/anna.rpt");
    setenv("HOME", (folder().home() / "gone").c_str(), 1);
    drill_and_quit();
    Box first;
    read_box(first, SAVE_IN_HOME);
    Box after_home;
    read_box(after_home, END_WITHOUT_SAVING, "report-nor-home");
    EXPECT_EQ(run(P_MAIN), 232);
    EXPECT_TRUE(has(after_home.text,
        "No such file or directory\r\n\r\nNor could it be saved in the home folder, as\r\n" + home() + "/gone/anna.rpt\r\n"
            + "No such file or directory\r\n"))
        << after_home.text;
    EXPECT_EQ(after_home.buttons.size(), 3u);
}

// A logout while the box waits for an answer: the block still goes to the
// home folder, and the process ends with the error's status.
TEST_F(ReportFailureTest, ALogoutWithTheBoxOpenSavesTheBlockInTheHomeFolder)
{
    report_is("class/anna.rpt");
    drill_and_quit();
    then([this] { backend().end_session({ SIGTERM }); });
    EXPECT_EQ(run(P_MAIN), 232);
    EXPECT_TRUE(holds_one_block(TempFolder::read(folder().home() / "anna.rpt")));
}

// The box, the captions and the system's reason in the user's language.
TEST_F(ReportFailureTest, TheReasonIsInTheUsersLanguage)
{
    speak("de");
    report_is("anna.rpt");
    TempFolder::write(folder().cwd() / "anna.rpt", OLDER);
    FileFaults faults("anna.rpt");
    faults.fill_disk_after(0);
    FileOpsOverride in_place(faults);
    drill_and_quit();
    Box box;
    read_box(box, END_WITHOUT_SAVING, "report-cannot-be-written-de");
    testing::internal::CaptureStderr();
    int code = run(P_MAIN);
    std::string said = testing::internal::GetCapturedStderr();
    speak(nullptr);
    EXPECT_EQ(code, 228);
    const std::string reason = "Auf dem Ger\xC3\xA4t ist kein Speicherplatz mehr verf\xC3\xBCgbar";
    EXPECT_TRUE(has(box.text, reason)) << box.text;
    EXPECT_FALSE(has(box.text, "This drill")) << box.text;
    EXPECT_TRUE(has(said, reason)) << said;
    EXPECT_NE(box.buttons.at(0), "Try again");
}

// A name of thousands of characters (the system refuses it) loses its
// middle in the box, so that the box stays on the screen and the reason
// under the name is still shown; stderr has it whole.
TEST_F(ReportFailureTest, AVeryLongNameLosesItsMiddleInTheBox)
{
    std::string name = "class/" + std::string(3000, 'n') + "/anna.rpt";
    std::filesystem::create_directory(folder().cwd() / "class");
    report_is(name);
    drill_and_quit();
    Box box;
    int box_width = 0;
    then([&box_width] { box_width = window_rect(active_window()).width(); });
    read_box(box, END_WITHOUT_SAVING);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(P_MAIN), 232);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(has(said, cwd() + "/" + name + ": File name too long\n")) << said.substr(0, 200);
    EXPECT_TRUE(has(box.text, "\xE2\x80\xA6")) << box.text;
    EXPECT_TRUE(has(box.text, "/anna.rpt\r\nFile name too long\r\n")) << box.text;
    EXPECT_LE(box_width, 1024);
    EXPECT_LT(box.text.size(), 1000u) << "all of it within what the box shows";
}
