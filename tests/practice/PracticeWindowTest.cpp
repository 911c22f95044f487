/*
 * Drives the Practice window with clicks from the window menu to OK, and checks its picture, its
 * boxes and the choices behind them. The steps are queued and run only inside run_program(), so
 * they store what they see in locals, and most expectations follow after the run.
 */
#include "platform/controls/SystemMenu.h"
#include "practice/Choices.h"
#include "practice/PracticeWindow.h"
#include "shared/Ids.h"
#include "support/ProgramFixture.h"

#include <vector>

using namespace platform;

namespace {

// The Practice window as a user meets it: the window menu's "Practice…",
// clicks on its boxes, OK and Save.
class PracticeWindowTest : public ProgramTest {
protected:
    void TearDown() override
    {
        X_GIVENCHOICES.clear();
        ProgramTest::TearDown();
    }
    static Handle practice_window() { return UI_WINDOWHANDLE(3); }
    // Clicks the middle of a screen rectangle, turned into desktop coordinates for the backend.
    void click_at(const Rect& rect)
    {
        Point at = backend().to_desktop({ rect.left + rect.width() / 2, rect.top + rect.height() / 2 });
        backend().click(at.x, at.y);
    }
    // The box at the caption's left end, then the item below Close.
    void open_practice()
    {
        // Two steps, because the item's place is asked for only once the first click has opened
        // the menu.
        then([this] {
            Rect outer = window_rect(UI_WINDOWHANDLE(1));
            click_at(Rect::from_size(outer.left + 1, outer.top + 1, 20, 20));
        });
        then([this] { click_at(SystemMenu::item_screen_rect(UI_WINDOWHANDLE(1), MN_PRACTICE)); });
    }
    void press(uint16_t id)
    {
        // The id is captured by value, since the step runs long after press() has returned.
        then([this, id] { click_control(id); });
    }
    static std::vector<uint16_t> ticked()
    {
        std::vector<uint16_t> ids;
        for (uint16_t id = ID_FIRSTTABLE; id <= ID_REVIEW; ++id)
            if (UI_GETCHECK(id))
                ids.push_back(id);
        return ids;
    }
    static std::vector<int16_t> choices() { return { W_TABLES, W_TIMESTO, W_WITHIN, W_FAMILIES, W_REVIEW }; }
};

} // namespace

TEST_F(PracticeWindowTest, TheWindowMenuOpensItAndItsBoxesChoose)
{
    open_practice();
    bool shown = false;
    // This step stands before the clicks, so the golden picture shows the window with nothing
    // chosen yet.
    then([&] {
        shown = is_window_visible(practice_window()) && active_window() == practice_window();
        expect_golden(window_shot(practice_window()), "practice-window");
    });
    // Within 10 is clicked before within 20 on purpose: the second has to untick the first.
    for (uint16_t id : { uint16_t(ID_FIRSTTABLE + 2), uint16_t(ID_FIRSTTABLE + 5), uint16_t(ID_FIRSTTABLE + 10),
             ID_TIMESTO12, ID_WITHIN10, ID_WITHIN20, ID_FAMILIES, ID_REVIEW })
        press(id);
    std::vector<int16_t> chosen;
    std::vector<uint16_t> boxes;
    // Read before OK is pressed, so the choices are seen to follow the clicks at once.
    then([&] {
        chosen = choices();
        boxes = ticked();
        save_png(window_shot(practice_window()), "practice_window_chosen");
    });
    press(ID_PRACTICEOK);
    bool hidden = false;
    then([&] { hidden = !is_window_visible(practice_window()) && active_window() == UI_WINDOWHANDLE(1); });
    run_program();
    EXPECT_TRUE(shown);
    // The tables 2, 5 and 10 make 4 + 32 + 1024 = 1060.
    EXPECT_EQ(chosen, (std::vector<int16_t> { (1 << 2) | (1 << 5) | (1 << 10), 12, 20, 1, 1 }));
    EXPECT_EQ(boxes, (std::vector<uint16_t> { 303, 306, 311, 315, 317, 318, 319 })) << "within 20 took within 10's place";
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(std::filesystem::exists(folder().cwd() / "numbrio.ini")) << "only Save writes";
}
