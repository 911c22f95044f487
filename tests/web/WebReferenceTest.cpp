#include "support/ProgramFixture.h"

#include "drill/DrillState.h"
#include "config/Settings.h"
#include "drill/Generator.h"
#include "platform/system/Catalogue.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace platform;

namespace {

class WebReference : public ProgramTest {
protected:
    void click_in(int16_t slot, uint16_t id)
    {
        for (Handle child : get_children(UI_WINDOWHANDLE(slot)))
            if (GetDlgCtrlID(child) == id) {
                Point centre = backend().to_desktop(centre_of(child));
                backend().click(centre.x, centre.y);
                return;
            }
        ADD_FAILURE() << "no control " << id << " in window " << slot;
    }
};

} // namespace

// The drill the browser tests take, on the headless desktop: the pictures
// the desktop shows and the report it writes for the same answers, into the
// folder NUMBRIO_WEB_REFERENCE names, at the scale
// NUMBRIO_WEB_REFERENCE_SCALE says (1 unless told), in the language
// NUMBRIO_WEB_REFERENCE_LANGUAGE names (English unless told).
// tests/web/browser_test.js runs it with the clock frozen and compares;
// skipped otherwise.
TEST_F(WebReference, TheBrowserTestsDrill)
{
    const char* folder_name = std::getenv("NUMBRIO_WEB_REFERENCE");
    if (!folder_name)
        GTEST_SKIP() << "a step of the browser tests";
    const char* language = std::getenv("NUMBRIO_WEB_REFERENCE_LANGUAGE");
    // A translation moves the menu's letters: in another language the bar
    // is reached with F10, Configure lying right of Quit.
    auto choose_from_menu = [this, language](uint16_t letter, int steps_right) {
        if (!language) {
            backend().press_key(letter, key::WITH_ALT);
            return;
        }
        backend().press_key(key::F10);
        for (int step = 0; step < steps_right; ++step)
            backend().press_key(key::RIGHT);
        backend().press_key(key::ENTER);
    };
    if (language) {
        setenv("LANGUAGE", language, 1);
        setenv("LC_MESSAGES", "C.UTF-8", 1);
        open_catalogues(std::string(NUMBRIO_BINARY_DIR) + "/locale");
    }
    const char* scale_text = std::getenv("NUMBRIO_WEB_REFERENCE_SCALE");
    start_platform(1024, 768, scale_text ? std::atoi(scale_text) : 1);
    const std::filesystem::path out = folder_name;
    auto keep = [out](Handle window, const std::string& name) {
        present_changed_windows();
        EXPECT_TRUE(write_png((out / (name + ".png")).string(), headless_backend().window_shot(window)));
    };
    then([] {
        W_TYPE = 1;
        UI_RANDOMIZE(13);
        P_SELECTPROBLEM();
        invalidate(UI_WINDOWHANDLE(1));
    });
    then([&] {
        keep(UI_WINDOWHANDLE(1), "main");
        choose_from_menu('C', 1);
    });
    then([&] { click_in(2, 201); });
    then([&] {
        keep(UI_WINDOWHANDLE(2), "configure");
        click_in(2, 207);
    });
    // How each answer is given, and whether it is the right one.
    enum class How {
        click,
        key
    };
    const std::pair<How, bool> answers[] = { { How::click, true }, { How::click, false }, { How::key, true },
        { How::key, false }, { How::click, true } };
    int number = 0;
    for (const auto& answer : answers) {
        How how = answer.first;
        bool right = answer.second;
        then([this, how, right] {
            int place = 0;
            while (place < 4 && (W_GUESS[place] == W_ANSWER) != right)
                ++place;
            if (how == How::click)
                click_in(1, static_cast<uint16_t>(102 + place));
            else
                backend().press_key(static_cast<uint16_t>('1' + place));
        });
        then([&, number] {
            std::string name = "alert-" + std::to_string(number);
            keep(active_window(), name);
            for (Handle child : get_children(active_window()))
                if (GetDlgCtrlID(child) == 0)
                    std::ofstream(out / (name + ".txt"), std::ios::binary) << get_window_text(child);
            backend().press_key(key::ENTER);
        });
        ++number;
    }
    then([&] {
        keep(UI_WINDOWHANDLE(1), "main-after");
        choose_from_menu('Q', 0);
    });
    then([&] {
        keep(active_window(), "totals");
        backend().press_key(key::ENTER);
    });
    EXPECT_EQ(run(P_MAIN), 0);
    std::filesystem::copy_file(folder().cwd() / "numbrio.rpt", out / "numbrio.rpt",
        std::filesystem::copy_options::overwrite_existing);
    unsetenv("LANGUAGE");
    unsetenv("LC_MESSAGES");
    open_catalogues(std::string(NUMBRIO_BINARY_DIR) + "/locale");
    std::setlocale(LC_MESSAGES, "C");
}
