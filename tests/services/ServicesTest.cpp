/*
 * Drives the window, event and drawing services through a simulated desktop and checks what a
 * program would see: event slots, pixels and exit codes. Most cases open the same two windows,
 * empty the event queue, cause one thing and then poll for its outcome. UI_EVENT is shared and
 * refilled by polling, so events are copied out before the next poll. In the slots read here, 1
 * holds the kind, 0 and 12 the control's id, and 14 the window.
 */
#include "platform/controls/Controls.h"
#include "platform/controls/MenuBar.h"
#include "support/ProgramFixture.h"

using namespace platform;

namespace {

// Windows 1 and 2 open as the program opens them, with a few controls.
class ServicesTest : public ProgramTest {
protected:
    // Window 1 is opened last and so is the current one afterwards. UI_CREATECONTROL names no
    // window, so each control is created right after its own window: 209 lands in window 2, 104 in
    // window 1. The final drain takes the events of opening, so a test counts only what it causes
    // itself.
    void open_two_windows()
    {
        UI_OPENWINDOW(2, 600, 100, 302, 200);
        UI_SETWINDOWSTYLE(2, true, false, false);
        UI_CREATECONTROL("", 209, UI_EDIT, UI_BORDERED, 20, 20, 100, 30);
        UI_OPENWINDOW(1, 100, 100, 367, 270);
        UI_SETWINDOWSTYLE(1, true, true, true);
        UI_CREATECONTROL("S42", 104, UI_BUTTON, UI_OWNERDRAWN, 20, 20, 70, 32);
        drain();
    }

    // Polls until a poll comes back empty, and gives the events seen.
    std::vector<std::array<int32_t, 21>> drain()
    {
        std::vector<std::array<int32_t, 21>> events;
        for (int guard = 0; guard < 1000; ++guard) {
            UI_POLLEVENT();
            // Kind EV_NONE alone does not end the loop: slot 11 is nonzero when a poll took
            // something that gave no event, and more may still be waiting. The guard ends a queue
            // that refills itself after 1000 polls.
            if (UI_EVENT[1] == EV_NONE && UI_EVENT[11] == 0 && UI_FIRSTPENDING() < 0)
                break;
            events.push_back(UI_EVENT);
        }
        return events;
    }

    // A negative window counts the kind in all windows.
    static int count_kind(const std::vector<std::array<int32_t, 21>>& events, int32_t kind, int32_t window = -1)
    {
        int count = 0;
        for (const auto& event : events)
            if (event[1] == kind && (window < 0 || event[14] == window))
                ++count;
        return count;
    }
};

} // namespace

TEST_F(ServicesTest, EmptyPollGivesKindZeroAndAllSlotsZero)
{
    open_two_windows();
    UI_POLLEVENT();
    for (int slot = 0; slot < 21; ++slot)
        EXPECT_EQ(UI_EVENT[slot], 0) << "slot " << slot;
}

// The menu bar's tracking loop paints other windows while it runs. It runs
// from the dispatch of the press, so what it paints belongs to the poll that
// took the press, and a later poll that finds nothing says nothing.
TEST_F(ServicesTest, EmptyPollAfterAMenuDragLeavesEverySlotZero)
{
    open_two_windows();
    Handle menu = CreateMenu();
    AppendMenu(menu, 1, "&Quit");
    AppendMenu(menu, 2, "&About");
    SetMenu(UI_WINDOWHANDLE(1), menu);
    // Takes whatever adding the menu caused, so that the polls below start from the press.
    drain();
    Rect item = MenuBar::item_screen_rect(UI_WINDOWHANDLE(1), 0);
    Point on { item.left + item.width() / 2, item.top + item.height() / 2 };
    Rect inner = client_rect_on_screen(UI_WINDOWHANDLE(1));
    Point off { inner.left + 150, inner.top + 150 };
    backend().press_mouse(on.x, on.y);
    // Once the loop waits, the window needs painting, and the drag goes on.
    then([&] { invalidate(UI_WINDOWHANDLE(1)); });
    // Both steps are queued before polling, because the tracking loop runs inside UI_POLLEVENT and
    // the test gets no turn until it returns. The release falls 150 pixels into the client area,
    // away from the menu item, so the loop ends with nothing chosen.
    then([&] {
        backend().move_mouse(off.x, off.y);
        backend().release_mouse(off.x, off.y);
    });
    int empty_polls = 0;
    for (int poll = 0; poll < 20; ++poll) {
        UI_POLLEVENT();
        if (UI_EVENT[11] != 0)
            continue;
        ++empty_polls;
        for (int slot = 0; slot < 21; ++slot)
            EXPECT_EQ(UI_EVENT[slot], 0) << "slot " << slot << " of empty poll " << empty_polls;
    }
    // Without an empty poll the slot checks above would never have run.
    EXPECT_GT(empty_polls, 0);
    EXPECT_FALSE(backend().has_pending_input()) << "the drag was taken";
    EXPECT_EQ(MenuBar::selected_item(UI_WINDOWHANDLE(1)), -1);
}

TEST_F(ServicesTest, PaintNowGivesNoEventItselfAndOneRedrawOnALaterPoll)
{
    open_two_windows();
    UI_EVENT.fill(7);
    UI_PAINTNOW(1);
    // The request stays pending until a poll delivers the redraw.
    EXPECT_TRUE(UI_PAINTPENDING(1));
    auto events = drain();
    EXPECT_EQ(count_kind(events, EV_REDRAW, 1), 1);
    EXPECT_FALSE(UI_PAINTPENDING(1));
}

TEST_F(ServicesTest, ClickOnAnEditFieldRaisesAControlEventWithItsId)
{
    open_two_windows();
    UI_SHOWWINDOW(2, 1);
    drain();
    click_control(209);
    auto events = drain();
    // One click may raise more than one notification from an edit field, so the count is a
    // minimum, and the loop checks the ids of them all.
    ASSERT_GE(count_kind(events, EV_CONTROL), 1);
    for (const auto& event : events)
        if (event[1] == EV_CONTROL) {
            EXPECT_EQ(event[0], 209);
            EXPECT_EQ(event[12], 209);
            EXPECT_EQ(event[14], 2);
        }
}

TEST_F(ServicesTest, MenuAndControlCommandsWithTheSameIdAreToldApartByKind)
{
    open_two_windows();
    // A zero last argument marks a command as coming from a menu, as in Windows; a control's own
    // notification carries its handle there. The id 104 is the button's, so only that argument
    // tells the two apart.
    post_message(UI_WINDOWHANDLE(1), msg::COMMAND, 104, 0);
    UI_POLLEVENT();
    EXPECT_EQ(UI_EVENT[1], EV_MENU);
    EXPECT_EQ(UI_EVENT[0], 104);
    click_control(104);
    auto events = drain();
    EXPECT_EQ(count_kind(events, EV_CONTROL), 1);
    EXPECT_EQ(count_kind(events, EV_MENU), 0);
}

TEST_F(ServicesTest, CloseCommandGivesKindFourAndTheWindowStays)
{
    open_two_windows();
    backend().request_close(UI_WINDOWHANDLE(1));
    backend().request_close(UI_WINDOWHANDLE(2));
    auto events = drain();
    EXPECT_EQ(count_kind(events, EV_CLOSE), 1) << "window 2 has no system menu";
    // Closing is only reported; the window goes when the program closes it.
    EXPECT_TRUE(is_window(UI_WINDOWHANDLE(1)));
}

TEST_F(ServicesTest, FindControlSearchesTheOpenWindows)
{
    open_two_windows();
    EXPECT_NE(UI_FINDCONTROL(209), 0);
    EXPECT_EQ(GetDlgCtrlID(UI_FINDCONTROL(104)), 104);
    EXPECT_EQ(UI_FINDCONTROL(777), 0);
    EXPECT_EQ(UI_GETCHECK(777), 0);
    // Setting the check of an unknown control must simply return; getting past this call is the
    // test.
    UI_SETCHECK(777, 1);
}

TEST_F(ServicesTest, RedrawOfWindowTwoLeavesTheCurrentWindowAlone)
{
    open_two_windows();
    UI_SELECTWINDOW(1);
    UI_PAINTNOW(2);
    drain();
    EXPECT_EQ(UI_CURRENTWINDOW(), 1);
    UI_CLOSEWINDOW(1);
    EXPECT_EQ(UI_CURRENTWINDOW(), 2) << "the highest remaining window";
}

TEST_F(ServicesTest, BackgroundBrushSetThroughWindowTwoErasesWindowOne)
{
    UI_OPENWINDOW(2, -500, 0, 302, 365);
    // The brush belongs to the window class, which both windows share. Window 2 lies left of the
    // screen, from -500 to about -198, so it cannot cover the pixel read below.
    SetClassWord(UI_WINDOWHANDLE(2), class_word::BACKGROUND, GetStockObject(stock::LIGHT_GRAY_BRUSH));
    UI_OPENWINDOW(1, 100, 100, 367, 270);
    UI_SETWINDOWSTYLE(1, true, true, true);
    drain();
    Surface shot = screenshot();
    EXPECT_EQ(shot.pixel(100 + 150, 100 + 150), rgb(192, 192, 192));
}

// The face's bevel: light on the top and left two lines, shadow on the
// bottom and right two, swapped when pressed; each segment leaves out its end.
TEST_F(ServicesTest, ThreeDimensionalFacePixelForPixel)
{
    open_two_windows();
    Handle button = UI_FINDCONTROL(104);
    Handle context = get_dc(button);
    // The face is 70 by 32, so the corners show which line wins: (69, 0) is light but (69, 1)
    // shadow, (0, 31) light but (1, 31) shadow. (2, 2) and (67, 29) are the first and last pixels
    // inside the bevel.
    const Color light = rgb(255, 255, 255), shadow = rgb(128, 128, 128), face = rgb(192, 192, 192);
    struct Probe {
        int x, y;
        Color up, down;
    };
    // clang-format off
    const Probe probes[] = {
        { 0, 0, light, shadow }, { 0, 30, light, shadow }, { 69, 0, light, shadow }, { 1, 1, light, shadow },
        { 68, 1, light, shadow }, { 1, 30, light, shadow }, { 0, 31, light, shadow }, { 1, 31, shadow, light },
        { 69, 31, shadow, light }, { 69, 1, shadow, light }, { 2, 30, shadow, light }, { 68, 30, shadow, light },
        { 68, 2, shadow, light }, { 2, 2, face, face }, { 67, 29, face, face },
    };
    // clang-format on
    for (bool pressed : { false, true }) {
        UI_DRAWSFACE(button, context, 70, 32, pressed, false);
        for (const Probe& probe : probes)
            EXPECT_EQ(get_pixel(context, probe.x, probe.y), pressed ? probe.down : probe.up)
                << "(" << probe.x << ", " << probe.y << ") pressed " << pressed;
    }
}

// Pressed, the text is centred in the face with its left and top edges two
// pixels further in, so it moves one pixel right and one down.
TEST_F(ServicesTest, PressedFaceMovesItsText)
{
    open_two_windows();
    Handle button = UI_FINDCONTROL(104);
    Handle context = get_dc(button);
    // Collects the pixels that differ from the face, keeping clear of the bevel. Scanning row by
    // row gives a shifted text the same order, so up[i] and down[i] are the same dot.
    auto ink = [&] {
        std::vector<Point> points;
        for (int y = 3; y < 29; ++y)
            for (int x = 3; x < 67; ++x)
                if (get_pixel(context, x, y) != rgb(192, 192, 192))
                    points.push_back({ x, y });
        return points;
    };
    UI_DRAWSFACE(button, context, 70, 32, false, false);
    auto up = ink();
    UI_DRAWSFACE(button, context, 70, 32, true, false);
    auto down = ink();
    ASSERT_FALSE(up.empty());
    // The loop below indexes both lists with one counter.
    ASSERT_EQ(up.size(), down.size());
    for (size_t i = 0; i < up.size(); ++i)
        EXPECT_EQ((Point { up[i].x + 1, up[i].y + 1 }), down[i]);
    UI_DRAWSFACE(button, context, 70, 32, false, true);
    EXPECT_GT(ink().size(), up.size()) << "the focus rectangle";
}

TEST_F(ServicesTest, DrawTextWithANegativeCoordinateDrawsNothing)
{
    open_two_windows();
    Handle context = UI_WINDOWDC(1);
    fill_rect(context, client_rect(UI_WINDOWHANDLE(1)), GetStockObject(stock::WHITE_BRUSH));
    UI_DRAWTEXT(10, -1, 200, 40, "Nothing", 37);
    UI_BOX(10, 10, 10, 10);
    // Above the answer button at (20, 20), which keeps its own pixels.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (!(x == 10 && y == 10)) {
                // Stops at the first wrong pixel instead of reporting up to 4000.
                ASSERT_EQ(get_pixel(context, x, y), rgb(255, 255, 255)) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(get_pixel(context, 10, 10), rgb(0, 0, 0)) << "a box of one point marks that pixel";
}

TEST_F(ServicesTest, FatalErrorsEndWithTheLowByteOfTheirNumber)
{
    // Negative numbers wrap to a byte: -24 gives 256 - 24 = 232. No window is open here, yet
    // selecting 40 and selecting 7 end with different codes.
    const std::pair<std::function<void()>, int> cases[] = {
        { [] { UI_SELECTWINDOW(40); }, 48 },
        { [] { UI_SELECTWINDOW(7); }, 49 },
        { [] { UI_LOG2(-1); }, 3 },
        { [] { UI_FATALERROR(-24); }, 232 },
        { [] { UI_FATALERROR(-13); }, 243 },
        { [] { UI_FATALERROR(-28); }, 228 },
        { [] { UI_FATALERROR(-12); }, 244 },
        { [] { UI_FATALERROR(59); }, 59 },
    };
    for (const auto& [body, code] : cases) {
        // Counted afresh for each case; the cap keeps a box that will not close from being fed
        // keys forever.
        int presses = 0;
        // The message box waits for OK; the user presses Enter.
        backend().set_idle_hook([&] {
            if (presses++ < 5)
                backend().press_key(key::ENTER);
        });
        EXPECT_EQ(run(body), code);
    }
}

TEST_F(ServicesTest, FatalErrorReportNamesTheNumber)
{
    std::string shown;
    backend().set_idle_hook([&] {
        // The box is read once, before Enter closes it and its texts are gone.
        if (!shown.empty())
            return;
        Handle box = active_window();
        for (Handle child : get_children(box))
            shown += get_window_text(child) + "|";
        backend().press_key(key::ENTER);
    });
    EXPECT_EQ(run([] { UI_FATALERROR(-24); }), 232);
    EXPECT_NE(shown.find("-024"), std::string::npos) << shown;
}
