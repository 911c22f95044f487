#include "config/ConfigureWindow.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Menu.h"
#include "platform/controls/MenuBar.h"
#include "platform/controls/StylePainter.h"
#include "platform/gfx/FontLibrary.h"
#include "shell/MainWindow.h"
#include "support/ProgramFixture.h"
#include "support/Speak.h"

#include <clocale>
#include <fstream>
#include <set>
#include <sstream>

using namespace platform;

// The program in each language it has a catalogue for: every window, menu
// and alert drawn, each text measured against the room its control or box
// gives it, and a screenshot of each kept as build/screenshots/lang-LL-*.png.

namespace {

std::vector<std::string> catalogued_languages()
{
    std::ifstream list(std::string(NUMBRIO_SOURCE_DIR) + "/po/LINGUAS");
    std::vector<std::string> languages;
    for (std::string line; std::getline(list, line);)
        if (!line.empty())
            languages.push_back(line);
    return languages;
}

class LanguagesTest : public ProgramTest {
protected:
    void TearDown() override
    {
        speak(nullptr);
        ProgramTest::TearDown();
    }

    static int width_of(const Font& font, std::string_view text)
    {
        return measure_text(font, text, TEXT_SINGLE_LINE | TEXT_EXPAND_TABS).width;
    }
    static const Font& system_font() { return *Platform::current().system_font(); }

    void fits(const std::string& what, int width, int room)
    {
        EXPECT_LE(width, room) << m_language << ": " << what << " needs " << width << " pixels, has " << room;
    }

    void check_mnemonics(const std::string& what, const std::vector<std::string>& captions)
    {
        std::set<char32_t> letters;
        for (const std::string& caption : captions) {
            char32_t letter = mnemonic_of(caption);
            EXPECT_NE(letter, 0u) << m_language << ": " << what << " item " << caption << " has no mnemonic";
            EXPECT_TRUE(letters.insert(letter).second)
                << m_language << ": " << what << " shares the mnemonic of " << caption;
        }
    }

    // The menu bar keeps its items on its one row; the main window's own
    // drawn texts keep to their rectangles.
    void check_main_window()
    {
        Handle main = UI_WINDOWHANDLE(1);
        std::vector<std::string> captions;
        for (const MenuItem& item : find_menu(W_MNUMAIN)->items())
            captions.push_back(item.text);
        check_mnemonics("the menu bar", captions);
        Rect outer = window_rect(main);
        Rect last = MenuBar::item_screen_rect(main, captions.size() - 1);
        fits("the menu bar", last.right, outer.right - 1);
        check_mnemonics("the window menu", { translate("Mi&nimize"), translate("&Close") });

        fits("the caption over the answers", width_of(system_font(), UI_TRANSLATE("Pick 1")), 355 - 265);
        std::shared_ptr<Font> label = Platform::current().fonts().open(22, true);
        fits("the problem label", width_of(*label, "   " + UI_NUMBERED("Problem %d", { 999 }) + "   "), 255 - 10);
        save_png(window_shot(main), "lang-" + m_language + "-main");
    }

    void check_configure_window()
    {
        Handle configure = UI_WINDOWHANDLE(2);
        fits("the configure window's title", width_of(system_font(), get_window_text(configure)),
            window_rect(configure).width() - 8);
        for (Handle child : get_children(configure)) {
            std::string text = get_window_text(child);
            int width = get_window_rect_width(child);
            uint16_t id = GetDlgCtrlID(child);
            if (id >= 201 && id <= 204)
                fits(text, width_of(system_font(), text), width - StylePainter::RADIO_BUTTON_SIZE - 5);
            else if (id >= 212 && id <= 215)
                fits(text, width_of(system_font(), text), width - StylePainter::CHECK_BOX_SIZE - 5);
            else if (id == 205 || id == 206)
                fits(text, width_of(system_font(), text), width);
            else if (id == 207 || id == 208 || id == 211) {
                EXPECT_EQ(text[0], 'S') << m_language << ": button " << id << " keeps its look";
                fits(text, width_of(system_font(), text.substr(1)), width - 8);
            }
        }
        fits("the first frame's caption", width_of(system_font(), " " + std::string(UI_TRANSLATE("Include these Problems")) + " "),
            280 - 20);
        fits("the second frame's caption", width_of(system_font(), " " + std::string(UI_TRANSLATE("Set the Ranges")) + " "),
            280 - 20);
        save_png(window_shot(configure), "lang-" + m_language + "-configure");
    }

    static int get_window_rect_width(Handle window) { return window_rect(window).width(); }

    // Every line of the alert's text ends inside the box, none wraps, and
    // each button's caption fits its button.
    void check_alert(const std::string& name)
    {
        Handle box = active_window();
        Rect inner = client_rect(box);
        Handle text = get_dialog_item(box, 0);
        ASSERT_NE(text, 0) << m_language << ": " << name;
        Rect place = window_rect(text);
        Rect box_inner = client_rect_on_screen(box);
        int left = place.left - box_inner.left;
        std::string shown = get_window_text(text);
        TextLayout wrapped(system_font(), shown, TEXT_EXPAND_TABS | TEXT_WORD_BREAK, place.width());
        TextLayout lines(system_font(), shown, TEXT_EXPAND_TABS);
        EXPECT_EQ(wrapped.lines().size(), lines.lines().size()) << m_language << ": " << name << " wraps a line";
        for (const TextLayout::Line& line : lines.lines())
            fits(name + ": " + std::string(line.text), left + line.width, inner.width());
        for (uint16_t id = 1; Handle button = get_dialog_item(box, id); ++id) {
            std::string caption = get_window_text(button);
            fits(name + ": its button " + caption, width_of(system_font(), caption), window_rect(button).width());
        }
        save_png(window_shot(box), "lang-" + m_language + "-" + name);
    }

    void click_menu(size_t index)
    {
        Rect item = MenuBar::item_screen_rect(UI_WINDOWHANDLE(1), index);
        Point at = backend().to_desktop({ (item.left + item.right) / 2, (item.top + item.bottom) / 2 });
        backend().click(at.x, at.y);
    }

    // The widest problem the settings allow, posed on the card.
    static void pose_long_division(int16_t answer)
    {
        W_FIRSTNUM = -32000, W_SECONDNUM = 1000, W_ANSWER = -32, W_OPERATION = 8, X_OPSYM = "\xC3\xB7";
        W_GUESS = { answer, -31, -33, -34, -30 };
    }

    // One drill: a division missed, an addition right, then Quit from the
    // menu and the totals closed. Gives the report file's bytes.
    std::string drill_and_read_report()
    {
        std::filesystem::path report = folder().cwd() / "numbrio.rpt";
        std::filesystem::remove(report);
        start_platform(1024, 768);
        then([this] {
            W_FIRSTNUM = 24, W_SECONDNUM = 6, W_ANSWER = 4, W_OPERATION = 8, X_OPSYM = "\xC3\xB7";
            W_GUESS = { 4, 3, -1, 5, 6 };
            click_control(104);
        });
        then([this] { backend().press_key(key::ENTER); });
        then([this] {
            W_FIRSTNUM = 7, W_SECONDNUM = 5, W_ANSWER = 12, W_OPERATION = 1, X_OPSYM = "+";
            W_GUESS = { 11, 12, 13, 14, 15 };
            click_control(103);
        });
        then([this] { backend().press_key(key::ENTER); });
        then([this] { click_menu(0); });
        then([this] {
            m_totals = get_window_text(get_dialog_item(active_window(), 0));
            backend().press_key(key::ENTER);
        });
        EXPECT_EQ(run(P_MAIN), 0);
        return TempFolder::read(report);
    }

    std::string m_language;
    std::string m_totals;
};

class FrozenClockLanguages : public LanguagesTest {};

} // namespace

TEST_F(LanguagesTest, EveryWindowMenuAndAlertFitsInEveryLanguage)
{
    std::vector<std::string> languages = catalogued_languages();
    ASSERT_GE(languages.size(), 10u);
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        m_language = language;
        speak(language.c_str());
        ASSERT_STRNE(UI_TRANSLATE("Very Good!"), "Very Good!") << language << " has no catalogue in the build";
        start_platform(1024, 768);
        // The report cannot be written, so that its box comes after the totals.
        TempFolder::write(folder().cwd() / "numbrio.ini", "[ReportFile]\r\nReport=gone/numbrio.rpt\r\n");
        then([this] {
            check_main_window();
            click_menu(1);
        });
        then([this] {
            check_configure_window();
            click_control(208);
        });
        then([this] {
            check_alert("configure-help");
            backend().press_key(key::ENTER);
        });
        then([this] { click_control(207); });
        then([this] { click_menu(2); });
        then([this] {
            check_alert("about");
            backend().press_key(key::ENTER);
        });
        then([this] { click_menu(3); });
        then([this] {
            check_alert("help");
            backend().press_key(key::ENTER);
        });
        then([this] {
            pose_long_division(-32);
            click_control(102);
        });
        then([this] {
            check_alert("right");
            backend().press_key(key::ENTER);
        });
        then([this] {
            pose_long_division(-32);
            click_control(103);
        });
        then([this] {
            check_alert("wrong");
            backend().press_key(key::ENTER);
        });
        then([this] { click_menu(0); });
        then([this] {
            check_alert("totals");
            backend().press_key(key::ENTER);
        });
        then([this] {
            check_alert("report-failure");
            fits("the report's box", window_rect(active_window()).width(), 1024);
            Point end = backend().to_desktop(centre_of(get_dialog_item(active_window(), 3)));
            backend().click(end.x, end.y);
        });
        EXPECT_EQ(run(P_MAIN), 232);
        std::filesystem::remove(folder().cwd() / "numbrio.ini");
    }
}

// Languages the face cannot show, or that run right to left, have no
// catalogue: the program runs in such a locale all the same, in English.
TEST_F(LanguagesTest, RightToLeftAndUnsupportedScriptsRunInEnglish)
{
    for (const char* language : { "ar", "he", "zh_CN", "ja", "ar_EG:he" }) {
        SCOPED_TRACE(language);
        speak(language);
        start_platform(1024, 768);
        std::string about;
        then([&] {
            std::vector<std::string> captions;
            for (const MenuItem& item : find_menu(W_MNUMAIN)->items())
                captions.push_back(item.text);
            EXPECT_EQ(captions, (std::vector<std::string> { "&Quit", "&Configure", "&About", "&Help" }));
            EXPECT_EQ(get_window_text(UI_WINDOWHANDLE(2)), "Configure the Problems");
            click_menu(2);
        });
        then([&] {
            about = get_window_text(get_dialog_item(active_window(), 0));
            backend().press_key(key::ENTER);
        });
        then([] { UI_QUIT(); });
        EXPECT_EQ(run(P_MAIN), 0);
        EXPECT_EQ(about.rfind("Numbrio for Windows\r\n", 0), 0u) << about;
    }
}

// Run by ctest with the clock frozen at 2026-12-22 10:00:00; skipped
// otherwise. The child reads German, the report stays the English one.
TEST_F(FrozenClockLanguages, GermanDrillWritesTheReportAnEnglishOneWrites)
{
    if (!std::getenv("NUMBRIO_FROZEN_AT_TEN"))
        GTEST_SKIP() << "needs the clock frozen at 10:00:00";
    speak(nullptr);
    std::string english = drill_and_read_report();
    EXPECT_EQ(m_totals.rfind("Addition: 1 total, 1 correct.\r\n", 0), 0u) << m_totals;
    speak("de");
    std::string german = drill_and_read_report();
    EXPECT_EQ(m_totals.rfind("Plus: 1 Aufgabe, 1 richtig.\r\n", 0), 0u) << m_totals;
    EXPECT_EQ(german, english);
    EXPECT_EQ(english,
        "22.12.2026      10:00:00\r\n"
        "Addition: 1 total, 1 correct.\r\n"
        "Subtraction: 0 total, 0 correct.\r\n"
        "Multiplication: 0 total, 0 correct.\r\n"
        "Division: 1 total, 0 correct.\r\n"
        "\r\n"
        "The following problems were missed:\r\n"
        "\r\n"
        "Answered -1 to 24 \xF7 6 = 4\r\n"
        "\r\n");
}

// The box of a fatal error is the platform's own and sizes itself from its
// text; in every language its text and button are translated and inside it.
TEST_F(LanguagesTest, TheFatalErrorBoxSpeaksEveryLanguage)
{
    for (const std::string& language : catalogued_languages()) {
        SCOPED_TRACE(language);
        m_language = language;
        speak(language.c_str());
        start_platform(1024, 768);
        then([] { UI_FATALERROR(-24); });
        then([this] {
            Handle box = active_window();
            Handle text = get_dialog_item(box, 0);
            EXPECT_NE(get_window_text(text).find(std::string(UI_TRANSLATE("Error")) + " -024"), std::string::npos)
                << get_window_text(text);
            Rect inner = client_rect_on_screen(box);
            fits("the error text", window_rect(text).right, inner.right);
            for (Handle child : get_children(box))
                if (child != text)
                    fits("the error box's button", width_of(system_font(), get_window_text(child)),
                        window_rect(child).width());
            save_png(window_shot(box), "lang-" + m_language + "-error");
            backend().press_key(key::ENTER);
        });
        EXPECT_EQ(run(P_MAIN), 232);
    }
}

// Alt with an item's letter chooses it in every language, a Cyrillic letter
// as a Russian keyboard sends it: the configure window comes, then Quit ends.
TEST_F(LanguagesTest, AltWithTheMenuLetterChoosesInEveryLanguage)
{
    auto key_of = [](const char* caption) {
        char32_t letter = mnemonic_of(caption);
        return static_cast<uint16_t>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter);
    };
    for (const std::string& language : catalogued_languages()) {
        SCOPED_TRACE(language);
        speak(language.c_str());
        start_platform(1024, 768);
        then([&] { backend().press_key(key_of(UI_TRANSLATE("&Configure")), key::WITH_ALT); });
        then([&] {
            EXPECT_TRUE(is_window_visible(UI_WINDOWHANDLE(2))) << language;
            click_control(207);
        });
        then([&] { backend().press_key(key_of(UI_TRANSLATE("&Quit")), key::WITH_ALT); });
        EXPECT_EQ(run(P_MAIN), 0);
    }
}
