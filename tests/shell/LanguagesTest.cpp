/*
 * Runs the program in one language after another and checks that its texts fit, its menu letters
 * work, its report stays the same and its signs and totals come out right. A test chooses the
 * language with speak, starts a new platform with start_platform, queues steps with then, and last
 * calls run, which plays those steps against P_MAIN. Opening a box and looking at it are separate
 * steps, and an alert is closed by a key or click before the next step goes on. Steps pose their
 * own problems by writing the program's shared W_ and X_ variables just before they click an
 * answer. The fixture checks inside the steps, while the windows still exist, and carries text out
 * of a run in members or captured locals.
 */
#include "config/ConfigureWindow.h"
#include "drill/Card.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Menu.h"
#include "platform/controls/MenuBar.h"
#include "platform/controls/StylePainter.h"
#include "platform/controls/SystemMenu.h"
#include "platform/gfx/FontLibrary.h"
#include "shell/MainWindow.h"
#include "shell/MenuCommands.h"
#include "support/ProgramFixture.h"
#include "support/Speak.h"

#include <array>
#include <clocale>
#include <fstream>
#include <map>
#include <tuple>
#include <set>
#include <sstream>

using namespace platform;

// The program in each language it has a catalogue for: every window, menu
// and alert drawn, each text measured against the room its control or box
// gives it, and a screenshot of each kept as build/screenshots/lang-LL-*.png.

namespace {

// Takes each nonempty line of LINGUAS whole as a language name, in the file's order. A file that
// cannot be opened gives an empty list, which the first test's demand for at least ten languages
// turns into a failure.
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
    // Goes back to English before the base class cleans up, so a test that stopped early on a
    // failed ASSERT does not leave its language to the next one.
    void TearDown() override
    {
        speak(nullptr);
        ProgramTest::TearDown();
    }

    // Measures the text as one line with its tabs expanded, so the result is the full width it
    // needs, never a width reduced by wrapping.
    static int width_of(const Font& font, std::string_view text)
    {
        return measure_text(font, text, TEXT_SINGLE_LINE | TEXT_EXPAND_TABS).width;
    }
    // Looked up at each call rather than kept, because the tests start the platform again for
    // every language.
    static const Font& system_font() { return *Platform::current().system_font(); }

    // Passes when the width equals the room. EXPECT rather than ASSERT lets the run go on, so one
    // pass reports every text that is too wide in a language.
    void fits(const std::string& what, int width, int room)
    {
        EXPECT_LE(width, room) << m_language << ": " << what << " needs " << width << " pixels, has " << room;
    }

    // Each caption needs a letter, and no two captions of one menu may have the same one. The
    // set's insert reports false for a letter already there, so the second caption of a clashing
    // pair is the one named in the message.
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
        // The program's windows go by number throughout these checks: 1 is the main window, 2 the
        // configure window and 3 the Practice window.
        Handle main = UI_WINDOWHANDLE(1);
        std::vector<std::string> captions;
        for (const MenuItem& item : find_menu(W_MNUMAIN)->items())
            captions.push_back(item.text);
        check_mnemonics("the menu bar", captions);
        Rect outer = window_rect(main);
        // The right edge of the last item stands for the whole bar. The index is the count less
        // one, so the menu must have at least one item.
        Rect last = MenuBar::item_screen_rect(main, captions.size() - 1);
        fits("the menu bar", last.right, outer.right - 1);
        // The window menu mixes captions from the platform's translate with one from the program's
        // UI_TRANSLATE, so a clash can come from two separately translated texts and is looked for
        // across all three.
        check_mnemonics("the window menu", { translate("Mi&nimize"), translate("&Close"), UI_TRANSLATE("&Practice…") });

        // The room is the distance between the left and right edges of the caption's place, 355 -
        // 265 = 90 pixels.
        fits("the caption over the answers", width_of(system_font(), UI_TRANSLATE("Pick 1")), 355 - 265);
        std::shared_ptr<Font> label = Platform::current().fonts().open(22, true);
        // Measured with a three-digit problem number and the three blanks on either side, against
        // 255 - 10 = 245 pixels. It uses the label's own font, since the system font would give
        // another width.
        fits("the problem label", width_of(*label, "   " + UI_NUMBERED("Problem %d", { 999 }) + "   "), 255 - 10);
        save_png(window_shot(main), "lang-" + m_language + "-main");
    }

    // The window menu open under its box, its items inside it; the shot
    // takes in the main window beside it.
    void check_window_menu()
    {
        // Expects the menu to be open already, from the click of the step before. The ASSERT
        // leaves only this method when there is none, and the calling step still sends its Escape.
        Handle menu = SystemMenu::open_menu();
        ASSERT_NE(menu, 0) << m_language << ": the window menu does not open";
        Rect shown = window_rect(menu);
        for (uint16_t command : { system_command::MINIMIZE, system_command::CLOSE }) {
            Rect item = SystemMenu::item_screen_rect(UI_WINDOWHANDLE(1), command);
            // Both right edges are screen coordinates, so they can be compared directly without
            // taking off the menu's left edge.
            fits("the window menu's item " + std::to_string(command), item.right, shown.right);
        }
        Rect main = window_rect(UI_WINDOWHANDLE(1));
        // The smallest rectangle holding both windows: the lesser of the left and top edges, the
        // greater of the right and bottom ones. It stays right whichever way the menu reaches past
        // the main window.
        Rect both { std::min(main.left, shown.left), std::min(main.top, shown.top), std::max(main.right, shown.right),
            std::max(main.bottom, shown.bottom) };
        Surface screen = screenshot();
        Surface part(both.width(), both.height());
        // Pixel (0, 0) of the cut-out is the screen's pixel at (both.left, both.top), hence the
        // offset added to each coordinate read.
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                part.set_pixel(x, y, screen.pixel(both.left + x, both.top + y));
        save_png(part, "lang-" + m_language + "-window-menu");
    }

    void check_configure_window()
    {
        Handle configure = UI_WINDOWHANDLE(2);
        // The title gets the width of the window less 8 pixels, not the whole outer width.
        fits("the configure window's title", width_of(system_font(), get_window_text(configure)),
            window_rect(configure).width() - 8);
        for (Handle child : get_children(configure)) {
            std::string text = get_window_text(child);
            int width = get_window_rect_width(child);
            uint16_t id = GetDlgCtrlID(child);
            // The id decides how much of a control's width its text may use. Radio buttons and
            // check boxes lose the size of their mark and 5 pixels more, 205 and 206 give their
            // full width, and buttons give theirs less 8. Children with other ids are not
            // measured.
            if (id >= 201 && id <= 204)
                fits(text, width_of(system_font(), text), width - StylePainter::RADIO_BUTTON_SIZE - 5);
            else if (id >= 212 && id <= 215)
                fits(text, width_of(system_font(), text), width - StylePainter::CHECK_BOX_SIZE - 5);
            else if (id == 205 || id == 206)
                fits(text, width_of(system_font(), text), width);
            else if (id == 207 || id == 208 || id == 211) {
                // A button's text starts with an S that is not part of the caption: a translation
                // must keep it in front, and it is cut off before the rest is measured.
                EXPECT_EQ(text[0], 'S') << m_language << ": button " << id << " keeps its look";
                fits(text, width_of(system_font(), text.substr(1)), width - 8);
            }
        }
        // The caption is measured with a blank on each side, against the frame's 280 pixels less
        // 20, so 260.
        fits("the first frame's caption", width_of(system_font(), " " + std::string(UI_TRANSLATE("Include these Problems")) + " "),
            280 - 20);
        fits("the second frame's caption", width_of(system_font(), " " + std::string(UI_TRANSLATE("Set the Ranges")) + " "),
            280 - 20);
        save_png(window_shot(configure), "lang-" + m_language + "-configure");
    }

    static int get_window_rect_width(Handle window) { return window_rect(window).width(); }

    // Works like check_configure_window but with this window's ids, and needs the window to have
    // been opened by an earlier step.
    void check_practice_window()
    {
        Handle practice = UI_WINDOWHANDLE(3);
        fits("the Practice window's title", width_of(system_font(), get_window_text(practice)),
            window_rect(practice).width() - 8);
        for (Handle child : get_children(practice)) {
            std::string text = get_window_text(child);
            int width = get_window_rect_width(child);
            uint16_t id = GetDlgCtrlID(child);
            // This test has to come before the one for 319 and below, which 314 and 315 would also
            // meet; they would then be measured with the check box's size instead of the radio
            // button's.
            if (id == 314 || id == 315)
                fits(text, width_of(system_font(), text), width - StylePainter::RADIO_BUTTON_SIZE - 5);
            else if (id <= 319)
                fits(text, width_of(system_font(), text), width - StylePainter::CHECK_BOX_SIZE - 5);
            else
                fits(text, width_of(system_font(), text.substr(1)), width - 8);
        }
        // The English captions are the keys for the lookup, so the failure message names the
        // English text while the width is that of the translation. The room is 300 - 20 = 280
        // pixels.
        for (const char* caption : { "Times Tables", "Adding and Subtracting" })
            fits(caption, width_of(system_font(), " " + std::string(UI_TRANSLATE(caption)) + " "), 300 - 20);
        save_png(window_shot(practice), "lang-" + m_language + "-practice");
    }

    // Every line of the alert's text ends inside the box, none wraps, and
    // each button's caption fits its button.
    void check_alert(const std::string& name)
    {
        // Works on whichever window is active, so a step must call it while the alert is open and
        // before sending the key that closes it. Item 0 of the box is its text, and the buttons
        // count from 1.
        Handle box = active_window();
        Rect inner = client_rect(box);
        Handle text = get_dialog_item(box, 0);
        ASSERT_NE(text, 0) << m_language << ": " << name;
        Rect place = window_rect(text);
        Rect box_inner = client_rect_on_screen(box);
        // How far the text starts from the box's inner left edge. Added to a line's width it gives
        // where the line ends: a text starting at 20 with a line of 300 needs 320 pixels of the
        // inner width.
        int left = place.left - box_inner.left;
        std::string shown = get_window_text(text);
        // The same text is laid out twice, once broken at the width of its control and once only
        // at its own line ends. Equal line counts mean nothing wrapped; five lines that become six
        // show that one did.
        TextLayout wrapped(system_font(), shown, TEXT_EXPAND_TABS | TEXT_WORD_BREAK, place.width());
        TextLayout lines(system_font(), shown, TEXT_EXPAND_TABS);
        EXPECT_EQ(wrapped.lines().size(), lines.lines().size()) << m_language << ": " << name << " wraps a line";
        for (const TextLayout::Line& line : lines.lines())
            fits(name + ": " + std::string(line.text), left + line.width, inner.width());
        // Stops at the first id for which there is no item, so the buttons must be numbered from 1
        // without a gap for all of them to be measured.
        for (uint16_t id = 1; Handle button = get_dialog_item(box, id); ++id) {
            std::string caption = get_window_text(button);
            fits(name + ": its button " + caption, width_of(system_font(), caption), window_rect(button).width());
        }
        save_png(window_shot(box), "lang-" + m_language + "-" + name);
    }

    // Clicks the middle of the item, counted from 0: Quit, Configure, About, Help. Going by
    // position rather than caption or letter makes the same step work in every language. The
    // backend takes desktop coordinates, hence the conversion.
    void click_menu(size_t index)
    {
        Rect item = MenuBar::item_screen_rect(UI_WINDOWHANDLE(1), index);
        Point at = backend().to_desktop({ (item.left + item.right) / 2, (item.top + item.bottom) / 2 });
        backend().click(at.x, at.y);
    }

    // The widest problem the settings allow, posed on the card.
    static void pose_long_division(int16_t answer)
    {
        // -32000 divided by 1000 is -32, so the problem is a true one. The sign is written as the
        // two UTF-8 bytes of the division sign.
        W_FIRSTNUM = -32000, W_SECONDNUM = 1000, W_ANSWER = -32, W_OPERATION = 8, X_OPSYM = "\xC3\xB7";
        // Guess slot 0 belongs to button 102, slot 1 to 103 and so on. With -32 as the argument, a
        // click on 102 is right and one on 103 answers -31 and is wrong.
        W_GUESS = { answer, -31, -33, -34, -30 };
    }

    // One drill: a division and a multiplication missed, an addition right,
    // then Quit from the menu and the totals closed. Gives the report
    // file's bytes.
    std::string drill_and_read_report()
    {
        // An earlier report is deleted first, so the bytes read at the end can only come from this
        // drill.
        std::filesystem::path report = folder().cwd() / "numbrio.rpt";
        std::filesystem::remove(report);
        start_platform(1024, 768);
        then([this] {
            W_FIRSTNUM = 24, W_SECONDNUM = 6, W_ANSWER = 4, W_OPERATION = 8, X_OPSYM = "\xC3\xB7";
            // Button 104 is slot 2, so the answer given is -1 where 4 is right. This becomes the
            // first entry among the missed problems.
            W_GUESS = { 4, 3, -1, 5, 6 };
            click_control(104);
        });
        then([this] { backend().press_key(key::ENTER); });
        then([this] {
            W_FIRSTNUM = 6, W_SECONDNUM = 8, W_ANSWER = 48, W_OPERATION = 4, X_OPSYM = "x";
            // Button 102 is slot 0, which holds 47 where 48 is right: the second miss.
            W_GUESS = { 47, 48, 49, 50, 51 };
            click_control(102);
        });
        then([this] { backend().press_key(key::ENTER); });
        then([this] {
            W_FIRSTNUM = 7, W_SECONDNUM = 5, W_ANSWER = 12, W_OPERATION = 1, X_OPSYM = "+";
            // Button 103 is slot 1, which holds 12, the right answer, so the addition counts in
            // the totals but is not listed as missed.
            W_GUESS = { 11, 12, 13, 14, 15 };
            click_control(103);
        });
        then([this] { backend().press_key(key::ENTER); });
        then([this] { click_menu(0); });
        then([this] {
            // The text is copied before Enter closes the box, since the test compares it only
            // after the run has ended.
            m_totals = get_window_text(get_dialog_item(active_window(), 0));
            backend().press_key(key::ENTER);
        });
        EXPECT_EQ(run(P_MAIN), 0);
        return TempFolder::read(report);
    }

    // The lines of the totals box the program shows at Quit for the tallies
    // given, as (right, total) for each kind.
    std::vector<std::string> totals_shown(const std::array<std::pair<int16_t, int16_t>, 4>& tallies)
    {
        start_platform(1024, 768);
        std::vector<std::string> lines;
        then([&] {
            // The pairs come in as (right, total) while W_TALLY holds the total first, so the two
            // are swapped here. The pair (1, 2) is stored as { 2, 1 } and shown as 2 total, 1
            // correct.
            for (size_t kind = 0; kind < tallies.size(); ++kind)
                W_TALLY[kind] = { tallies[kind].second, tallies[kind].first };
            click_menu(0);
        });
        then([&] {
            std::string text = get_window_text(get_dialog_item(active_window(), 0));
            // Cuts the text at each line end and drops blank lines. Text after the last line end
            // is not taken: "a", line end, "b", line end, line end gives just "a" and "b".
            for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
                if (end > at)
                    lines.push_back(text.substr(at, end - at));
            backend().press_key(key::ENTER);
        });
        EXPECT_EQ(run(P_MAIN), 0);
        return lines;
    }

    // The card, and the gap right of it that a wide problem reaches, with a
    // problem drawn on it as the generator leaves it: sign, operands and
    // layout.
    static Surface card_of(const char* sign, int16_t operation, int16_t first, int16_t second, int16_t vertical)
    {
        X_OPSYM = sign, W_OPERATION = operation, W_FIRSTNUM = first, W_SECONDNUM = second, W_VERTICAL = vertical;
        L_NEWRGB = 0;
        Handle context = UI_WINDOWDC(1);
        // The card and the gap are both cleared before the equation is drawn. Otherwise pixels of
        // the problem drawn before would stay, and two pictures of the same problem could differ.
        fill_rect(context, { 2, 2, 256, 151 }, GetStockObject(stock::LIGHT_GRAY_BRUSH));
        P_CLEAROVERHANG();
        P_DRAWEQUATION();
        // Copies 262 by 150 pixels starting at (2, 2), so columns 2 to 263. That reaches past the
        // filled card, which ends at 256, and takes in a wide problem's overhang.
        Surface card(262, 150);
        for (int y = 0; y < card.height(); ++y)
            for (int x = 0; x < card.width(); ++x)
                card.set_pixel(x, y, get_pixel(context, x + 2, y + 2));
        return card;
    }

    // Names the language in failure messages and screenshot files. A test that uses the check
    // methods sets it first, with "en" for English.
    std::string m_language;
    // The text of the totals box from the latest drill_and_read_report, overwritten by each call.
    std::string m_totals;
};

// Adds nothing to its base. A suite name of its own lets the test that needs the frozen clock be
// selected apart from the others.
class FrozenClockLanguages : public LanguagesTest {};

} // namespace

TEST_F(LanguagesTest, EveryWindowMenuAndAlertFitsInEveryLanguage)
{
    std::vector<std::string> languages = catalogued_languages();
    // Guards against a language list that is missing or cut short, with which the loop would pass
    // after checking little or nothing.
    ASSERT_GE(languages.size(), 10u);
    // English first, beside which a translator looks at the others.
    languages.insert(languages.begin(), "en");
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        m_language = language;
        bool english = language == "en";
        // The language is set before the platform starts, so that the program makes its menus and
        // windows in it from the outset.
        speak(english ? nullptr : language.c_str());
        if (!english) {
            // If a well-known text comes back unchanged, no catalogue was loaded. Without this
            // stop, the rest of the pass would measure English texts under the other language's
            // name and succeed.
            ASSERT_STRNE(UI_TRANSLATE("Very Good!"), "Very Good!") << language << " has no catalogue in the build";
        }
        start_platform(1024, 768);
        // The report cannot be written, so that its box comes after the totals.
        TempFolder::write(folder().cwd() / "numbrio.ini", "[ReportFile]\r\nReport=gone/numbrio.rpt\r\n");
        then([this] {
            check_main_window();
            Rect outer = window_rect(UI_WINDOWHANDLE(1));
            // A point 11 pixels in from the window's top left corner lies on the box that opens
            // the window menu. The menu is examined in the next step, after the program has
            // handled the click.
            Point box = backend().to_desktop({ outer.left + 11, outer.top + 11 });
            backend().click(box.x, box.y);
        });
        then([this] {
            check_window_menu();
            backend().press_key(key::ESCAPE);
        });
        then([this] { click_menu(1); });
        then([this] {
            check_configure_window();
            click_control(208);
        });
        then([this] {
            check_alert("configure-help");
            backend().press_key(key::ENTER);
        });
        then([this] { click_control(207); });
        // Practice is not among the four items of the menu bar, so its command is sent directly
        // instead of by click_menu.
        then([] { P_MENUCOMMAND(905); });
        then([this] {
            check_practice_window();
            click_control(320);
        });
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
            // The same problem is posed again after the first answer, so that button 103, holding
            // -31, is judged against -32.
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
            // This alert carries the path of the report, so its whole width is also held against
            // the 1024 pixels of the screen.
            fits("the report's box", window_rect(active_window()).width(), 1024);
            Point end = backend().to_desktop(centre_of(get_dialog_item(active_window(), 3)));
            backend().click(end.x, end.y);
        });
        // The run ends with 232, which is -24 kept in one unsigned byte: 256 - 24 = 232. It is the
        // same result that UI_FATALERROR(-24) gives in the fatal error test.
        EXPECT_EQ(run(P_MAIN), 232);
        // Removed so that no later run in this folder is sent to the report path that cannot be
        // written.
        std::filesystem::remove(folder().cwd() / "numbrio.ini");
    }
}

// Languages the face cannot show, or that run right to left, have no
// catalogue: the program runs in such a locale all the same, in English.
TEST_F(LanguagesTest, RightToLeftAndUnsupportedScriptsRunInEnglish)
{
    // The last entry is a list of two languages, neither of which has a catalogue, so the choice
    // has to fall through both to English.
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
        // Ends the program directly, without going through the Quit item of the menu.
        then([] { UI_QUIT(); });
        EXPECT_EQ(run(P_MAIN), 0);
        EXPECT_EQ(about.rfind("Numbrio for Windows\r\n", 0), 0u) << about;
    }
}

// Run by ctest with the clock frozen at 2026-12-22 10:00:00; skipped
// otherwise. The child reads the language, the report stays the English
// one, its signs included, in every language.
TEST_F(FrozenClockLanguages, EveryLanguageWritesTheReportEnglishWrites)
{
    if (!std::getenv("NUMBRIO_FROZEN_AT_TEN"))
        GTEST_SKIP() << "needs the clock frozen at 10:00:00";
    speak(nullptr);
    // The English report is made first and serves as the reference for every language after it.
    std::string english = drill_and_read_report();
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the given line.
    EXPECT_EQ(m_totals.rfind("Addition: 1 total, 1 correct.\r\n", 0), 0u) << m_totals;
    // In the report the division sign is the single byte F7, although the program holds it as two
    // UTF-8 bytes. The blank after the escape also ends it; a hex digit there would be read as
    // part of the number.
    EXPECT_EQ(english,
        "22.12.2026      10:00:00\r\n"
        "Addition: 1 total, 1 correct.\r\n"
        "Subtraction: 0 total, 0 correct.\r\n"
        "Multiplication: 1 total, 0 correct.\r\n"
        "Division: 1 total, 0 correct.\r\n"
        "\r\n"
        "The following problems were missed:\r\n"
        "\r\n"
        "Answered -1 to 24 \xF7 6 = 4\r\n"
        "Answered 47 to 6 x 8 = 48\r\n"
        "\r\n");
    for (const std::string& language : catalogued_languages()) {
        SCOPED_TRACE(language);
        speak(language.c_str());
        EXPECT_EQ(drill_and_read_report(), english);
        // While the report must equal the English one, the box must be translated. The expected
        // line is built by the program's own lookup for one problem, so it has to be made while
        // this language is still set.
        EXPECT_EQ(m_totals.rfind(UI_COUNTED("Addition: %d total, %d correct.", "Addition: %d total, %d correct.", 1,
                                     { 1, 1 })
                          + "\r\n",
                      0),
            0u)
            << m_totals;
    }
}

// The totals box reads right for any two counts: its words do not agree
// with the first count where the second follows. Each run's four lines, for
// (right, total) of (0, 1), (1, 1), (1, 2), (2, 5), then (5, 21), (0, 0),
// (0, 0), (1, 1).
TEST_F(LanguagesTest, TheTotalsReadRightForAnyTwoCounts)
{
    // The totals 1, 2, 5 and 21 call for different plural forms. Russian has one form for 1 and
    // 21, another for 2 and a third for 5, while Polish treats 21 like 5 and not like 1.
    const std::array<std::array<std::pair<int16_t, int16_t>, 4>, 2> runs { {
        { { { 0, 1 }, { 1, 1 }, { 1, 2 }, { 2, 5 } } },
        { { { 5, 21 }, { 0, 0 }, { 0, 0 }, { 1, 1 } } },
    } };
    // Each row holds eight lines: the four of the first run, then the four of the second, in the
    // order addition, subtraction, multiplication, division.
    const std::map<std::string, std::array<const char*, 8>> expected {
        { "", { "Addition: 1 total, 0 correct.", "Subtraction: 1 total, 1 correct.", "Multiplication: 2 total, 1 correct.", "Division: 5 total, 2 correct.", "Addition: 21 total, 5 correct.", "Subtraction: 0 total, 0 correct.", "Multiplication: 0 total, 0 correct.", "Division: 1 total, 1 correct." } },
        { "de", { "Plus: 1 Aufgabe, 0 richtig.", "Minus: 1 Aufgabe, 1 richtig.", "Mal: 2 Aufgaben, 1 richtig.", "Geteilt: 5 Aufgaben, 2 richtig.", "Plus: 21 Aufgaben, 5 richtig.", "Minus: 0 Aufgaben, 0 richtig.", "Mal: 0 Aufgaben, 0 richtig.", "Geteilt: 1 Aufgabe, 1 richtig." } },
        { "es", { "Sumas: 1 en total, 0 bien.", "Restas: 1 en total, 1 bien.", "Multiplicaciones: 2 en total, 1 bien.", "Divisiones: 5 en total, 2 bien.", "Sumas: 21 en total, 5 bien.", "Restas: 0 en total, 0 bien.", "Multiplicaciones: 0 en total, 0 bien.", "Divisiones: 1 en total, 1 bien." } },
        { "fr", { "Additions\u00A0: 1 en tout, justes\u00A0: 0.", "Soustractions\u00A0: 1 en tout, justes\u00A0: 1.", "Multiplications\u00A0: 2 en tout, justes\u00A0: 1.", "Divisions\u00A0: 5 en tout, justes\u00A0: 2.", "Additions\u00A0: 21 en tout, justes\u00A0: 5.", "Soustractions\u00A0: 0 en tout, justes\u00A0: 0.", "Multiplications\u00A0: 0 en tout, justes\u00A0: 0.", "Divisions\u00A0: 1 en tout, justes\u00A0: 1." } },
        { "it", { "Addizioni: 1 in tutto, giuste: 0.", "Sottrazioni: 1 in tutto, giuste: 1.", "Moltiplicazioni: 2 in tutto, giuste: 1.", "Divisioni: 5 in tutto, giuste: 2.", "Addizioni: 21 in tutto, giuste: 5.", "Sottrazioni: 0 in tutto, giuste: 0.", "Moltiplicazioni: 0 in tutto, giuste: 0.", "Divisioni: 1 in tutto, giuste: 1." } },
        { "nl", { "Plussommen: 1 in totaal, 0 goed.", "Minsommen: 1 in totaal, 1 goed.", "Keersommen: 2 in totaal, 1 goed.", "Deelsommen: 5 in totaal, 2 goed.", "Plussommen: 21 in totaal, 5 goed.", "Minsommen: 0 in totaal, 0 goed.", "Keersommen: 0 in totaal, 0 goed.", "Deelsommen: 1 in totaal, 1 goed." } },
        { "pl", { "Dodawanie: 1 działanie, dobrze: 0.", "Odejmowanie: 1 działanie, dobrze: 1.", "Mnożenie: 2 działania, dobrze: 1.", "Dzielenie: 5 działań, dobrze: 2.", "Dodawanie: 21 działań, dobrze: 5.", "Odejmowanie: 0 działań, dobrze: 0.", "Mnożenie: 0 działań, dobrze: 0.", "Dzielenie: 1 działanie, dobrze: 1." } },
        { "pt_BR", { "Adição: 1 no total, acertos: 0.", "Subtração: 1 no total, acertos: 1.", "Multiplicação: 2 no total, acertos: 1.", "Divisão: 5 no total, acertos: 2.", "Adição: 21 no total, acertos: 5.", "Subtração: 0 no total, acertos: 0.", "Multiplicação: 0 no total, acertos: 0.", "Divisão: 1 no total, acertos: 1." } },
        { "ru", { "Сложение: 1 пример, верно: 0.", "Вычитание: 1 пример, верно: 1.", "Умножение: 2 примера, верно: 1.", "Деление: 5 примеров, верно: 2.", "Сложение: 21 пример, верно: 5.", "Вычитание: 0 примеров, верно: 0.", "Умножение: 0 примеров, верно: 0.", "Деление: 1 пример, верно: 1." } },
        { "tr", { "Toplama: 1 işlem, 0 doğru.", "Çıkarma: 1 işlem, 1 doğru.", "Çarpma: 2 işlem, 1 doğru.", "Bölme: 5 işlem, 2 doğru.", "Toplama: 21 işlem, 5 doğru.", "Çıkarma: 0 işlem, 0 doğru.", "Çarpma: 0 işlem, 0 doğru.", "Bölme: 1 işlem, 1 doğru." } },
        { "uk", { "Додавання: 1 приклад, правильно: 0.", "Віднімання: 1 приклад, правильно: 1.", "Множення: 2 приклади, правильно: 1.", "Ділення: 5 прикладів, правильно: 2.", "Додавання: 21 приклад, правильно: 5.", "Віднімання: 0 прикладів, правильно: 0.", "Множення: 0 прикладів, правильно: 0.", "Ділення: 1 приклад, правильно: 1." } },
    };
    std::vector<std::string> languages = catalogued_languages();
    languages.insert(languages.begin(), "");
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        speak(language.empty() ? nullptr : language.c_str());
        // A language added to LINGUAS needs a row in the table above. This stops the test with its
        // name, where the lookup further down would throw.
        ASSERT_EQ(expected.count(language), 1u) << "no expected totals for " << language;
        // One box shows four lines, so the eight cases take two complete runs of the program,
        // whose lines are then joined in the table's order.
        std::vector<std::string> shown = totals_shown(runs[0]);
        std::vector<std::string> second = totals_shown(runs[1]);
        shown.insert(shown.end(), second.begin(), second.end());
        const std::array<const char*, 8>& lines = expected.at(language);
        EXPECT_EQ(shown, std::vector<std::string>(lines.begin(), lines.end()));
    }
}

// German, Polish and French children see the signs their schools write, on
// the card in both layouts and in the alerts; the card is the one English
// would draw with those signs. The screenshots are lang-LL-signs-*.png.
TEST_F(LanguagesTest, TheCardAndTheAlertsWriteTheLanguagesSigns)
{
    // For each language, the signs the card should show in place of the program's own x and
    // division sign.
    struct Case {
        const char* language;
        const char* times;
        const char* divided;
    };
    for (const Case& test : { Case { "de", "\u00B7", ":" }, Case { "pl", "\u00B7", ":" },
             Case { "fr", "\u00D7", ":" } }) {
        SCOPED_TRACE(test.language);
        speak(test.language);
        start_platform(1024, 768);
        std::string right, wrong;
        then([&] {
            // The columns are the program's sign, the sign expected on the card, the operation,
            // both operands and the layout. Multiplication is drawn in a line and in a column,
            // division in a line only.
            const std::tuple<const char*, const char*, int16_t, int16_t, int16_t, int16_t> cards[] = {
                { "x", test.times, 4, 6, 8, 0 },
                { "x", test.times, 4, 6, 8, 1 },
                { "\xC3\xB7", test.divided, 8, 42, 7, 0 },
            };
            for (const auto& [sign, written, operation, first, second, vertical] : cards) {
                // Both comparison pictures are drawn in English, where a sign appears as it is
                // given: one with the program's sign, one with the sign the language should show.
                // Only the third picture is drawn in the language itself.
                speak(nullptr);
                Surface english = card_of(sign, operation, first, second, vertical);
                Surface reference = card_of(written, operation, first, second, vertical);
                speak(test.language);
                Surface shown = card_of(sign, operation, first, second, vertical);
                EXPECT_TRUE(shown.pixels() == reference.pixels()) << written << ", layout " << vertical;
                // Equal pictures alone would not prove that a sign was replaced if both signs
                // looked the same, so the picture must also differ from the English one.
                EXPECT_FALSE(shown.pixels() == english.pixels()) << written << ", layout " << vertical;
                save_png(window_shot(UI_WINDOWHANDLE(1)),
                    std::string("lang-") + test.language + "-signs-" + (operation == 4 ? "times" : "divided")
                        + (vertical ? "-column" : "-line"));
            }
            W_FIRSTNUM = 6, W_SECONDNUM = 8, W_ANSWER = 48, W_OPERATION = 4, X_OPSYM = "x";
            // The right answer is in slot 0, so button 102 brings the alert for a right answer. In
            // the division below slot 0 holds 5 where 6 is right, so the same button brings the
            // other alert.
            W_GUESS = { 48, 47, 49, 50, 51 };
            click_control(102);
        });
        then([&] {
            right = get_window_text(get_dialog_item(active_window(), 0));
            backend().press_key(key::ENTER);
        });
        then([&] {
            W_FIRSTNUM = 42, W_SECONDNUM = 7, W_ANSWER = 6, W_OPERATION = 8, X_OPSYM = "\xC3\xB7";
            W_GUESS = { 5, 6, 7, 8, 9 };
            click_control(102);
        });
        then([&] {
            wrong = get_window_text(get_dialog_item(active_window(), 0));
            save_png(window_shot(active_window()), std::string("lang-") + test.language + "-signs-alert");
            backend().press_key(key::ENTER);
        });
        then([] { UI_QUIT(); });
        EXPECT_EQ(run(P_MAIN), 0);
        // The problem must stand on a line of its own in the alert, with the language's sign: in
        // German, 6 and 8 with a raised dot between them, then = 48.
        EXPECT_NE(right.find(std::string("\r\n6 ") + test.times + " 8 = 48\r\n"), std::string::npos) << right;
        EXPECT_NE(wrong.find(std::string("\r\n42 ") + test.divided + " 7 = 6\r\n"), std::string::npos) << wrong;
    }
}

// The box of a fatal error is the platform's own and sizes itself from its
// text; in every language its text and button are translated and inside it.
TEST_F(LanguagesTest, TheFatalErrorBoxSpeaksEveryLanguage)
{
    std::vector<std::string> languages = catalogued_languages();
    languages.insert(languages.begin(), "en");
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        m_language = language;
        speak(language == "en" ? nullptr : language.c_str());
        start_platform(1024, 768);
        // Raises the error from inside the running program, so that its box opens with the
        // program's windows already there.
        then([] { UI_FATALERROR(-24); });
        then([this] {
            EXPECT_NE(get_window_text(get_dialog_item(active_window(), 0)).find(UI_TRANSLATE("The report file cannot be opened or made.")),
                std::string::npos)
                << "the error is said in words";
            Handle box = active_window();
            Handle text = get_dialog_item(box, 0);
            // The number follows the translated word for an error and is padded to three digits,
            // so -24 reads -024.
            EXPECT_NE(get_window_text(text).find(std::string(UI_TRANSLATE("Error")) + " -024"), std::string::npos)
                << get_window_text(text);
            Rect inner = client_rect_on_screen(box);
            fits("the error text", window_rect(text).right, inner.right);
            // Whatever child is not the text is taken to be a button, and its caption may use the
            // button's full width.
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
    // Turns a caption's letter into the key code a keyboard sends. Latin small letters become
    // capitals by taking off 32, so c, 99, becomes C, 67; any other letter, such as a Cyrillic
    // one, keeps its own code.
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
            // The configure window being visible proves that the letter was understood, and button
            // 207 then leaves it before the second letter is tried.
            EXPECT_TRUE(is_window_visible(UI_WINDOWHANDLE(2))) << language;
            click_control(207);
        });
        // No problem is answered in this run, and no step follows to close a totals box: Quit is
        // expected to end the program at once with 0.
        then([&] { backend().press_key(key_of(UI_TRANSLATE("&Quit")), key::WITH_ALT); });
        EXPECT_EQ(run(P_MAIN), 0);
    }
}
