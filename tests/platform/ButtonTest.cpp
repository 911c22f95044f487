/*
 * Drives button controls with simulated mouse and keyboard input and checks capture, focus, pushed
 * and checked state, drawn pixels and the COMMAND messages their parent receives. Input waits in a
 * queue, so the tests call pump() between causing something and asserting on it. The message log
 * keeps growing until clear_received(), which is why counts after a second action include the
 * first. Two tests register their own parent window class and leave what its procedure saw in
 * file-level vectors, which they clear before the part they measure.
 */
#include "platform/controls/Controls.h"
#include "support/HeadlessFixture.h"

using namespace platform;

namespace {

constexpr Color WHITE = rgb(255, 255, 255);
constexpr Color BLACK = rgb(0, 0, 0);
constexpr Color GREY = rgb(128, 128, 128);

class ButtonTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        m_window = make_window(Rect::from_size(100, 100, 320, 240));
    }

    // Callers pass only the button kind and any extra style bits, since VISIBLE is added here. The
    // control becomes a child of m_window, so SetUp must have run, and the order of add() calls is
    // the order of the children, which the radio group test relies on.
    Handle add(uint32_t kind, std::string_view text, uint16_t id, const Rect& rect)
    {
        return create_window("button", text, style::VISIBLE | kind, rect, m_window, id);
    }

    // The result is in the coordinates the mouse backend takes, not relative to the parent. For an
    // 80 by 26 button it lies 40 right of and 13 below the button's top left corner.
    Point center_of(Handle control) const
    {
        Rect rect = window_rect(control);
        return { rect.left + rect.width() / 2, rect.top + rect.height() / 2 };
    }

    // The notifications that came from one control, in order.
    static std::vector<uint16_t> notifications_from(Handle control)
    {
        std::vector<uint16_t> codes;
        // A COMMAND's lparam holds the control in its low 16 bits and the notification code in the
        // high 16. Comparing the low half picks the sender, and shifting by 16 leaves the code.
        for (const Received& entry : received(msg::COMMAND))
            if ((entry.lparam & 0xFFFF) == control)
                codes.push_back(static_cast<uint16_t>(entry.lparam >> 16));
        return codes;
    }

    // The whole client area as one list, row by row, so that two looks of a control can be
    // compared with a single ==. An 80 by 26 button gives 2080 entries; lists of controls with
    // different sizes never match.
    static std::vector<Color> pixels_of(Handle control)
    {
        Rect rect = client_rect(control);
        std::vector<Color> pixels;
        for (int y = 0; y < rect.bottom; ++y)
            for (int x = 0; x < rect.right; ++x)
                pixels.push_back(get_pixel(get_dc(control), x, y));
        return pixels;
    }

    Handle m_window = 0;
};

TEST_F(ButtonTest, PressAndReleaseOverTheButtonClicksOnce)
{
    Handle button = add(style::PUSH_BUTTON, "OK", 7, Rect::from_size(10, 10, 80, 26));
    pump();
    // Drops whatever the creation and first painting sent, so that the log holds only the effects
    // of the press.
    clear_received();
    Point center = center_of(button);
    backend().press_mouse(center.x, center.y);
    pump();
    // The press takes the capture, so the button goes on hearing the mouse after the pointer has
    // left it; the release must give it back.
    EXPECT_EQ(get_capture(), button);
    EXPECT_EQ(get_focus(), button);
    EXPECT_TRUE(is_pushed(button));
    EXPECT_TRUE(received(msg::COMMAND).empty()) << "the click waits for the release";
    backend().release_mouse(center.x, center.y);
    pump();
    EXPECT_EQ(get_capture(), 0);
    EXPECT_FALSE(is_pushed(button));
    auto commands = received(msg::COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].window, m_window);
    EXPECT_EQ(commands[0].wparam, 7);
    EXPECT_EQ(commands[0].lparam, pack_command(button, notify::CLICKED));
}

TEST_F(ButtonTest, DragOffShowsNormalDragBackShowsPushedReleaseOffDoesNotClick)
{
    Handle button = add(style::PUSH_BUTTON, "OK", 7, Rect::from_size(10, 10, 80, 26));
    SetFocus(button); // as the press will leave it
    pump();
    // Taken with the focus already on the button, so that the later comparisons differ by the
    // pushed look alone and not by how focus is shown.
    std::vector<Color> normal = pixels_of(button);
    Point center = center_of(button);
    backend().press_mouse(center.x, center.y);
    pump();
    std::vector<Color> pushed = pixels_of(button);
    EXPECT_NE(pushed, normal);
    EXPECT_EQ(get_pixel(get_dc(button), 0, 10), BLACK) << "a pushed button is framed in black";

    // 150 to the right of the centre is well outside, as the button reaches only 40 that way. The
    // capture still holds, so the button hears the move and pops up.
    backend().move_mouse(center.x + 150, center.y);
    pump();
    EXPECT_FALSE(is_pushed(button));
    EXPECT_EQ(pixels_of(button), normal);
    EXPECT_EQ(get_pixel(get_dc(button), 0, 10), WHITE);

    backend().move_mouse(center.x, center.y);
    pump();
    EXPECT_TRUE(is_pushed(button));
    EXPECT_EQ(pixels_of(button), pushed);

    // Leaves downwards this time, 100 against a half height of 13. Move and release are queued
    // together, so the button must handle the move before it decides about the click.
    backend().move_mouse(center.x, center.y + 100);
    backend().release_mouse(center.x, center.y + 100);
    pump();
    EXPECT_FALSE(is_pushed(button));
    EXPECT_EQ(pixels_of(button), normal);
    EXPECT_TRUE(notifications_from(button).empty());
    EXPECT_EQ(get_capture(), 0);
}

TEST_F(ButtonTest, SpaceOnTheFocusedButtonPushesItAndClicksOnRelease)
{
    Handle button = add(style::PUSH_BUTTON, "OK", 7, Rect::from_size(10, 10, 80, 26));
    Handle other = add(style::PUSH_BUTTON, "Other", 8, Rect::from_size(100, 10, 80, 26));
    SetFocus(button);
    pump();
    clear_received();
    backend().key_down(key::SPACE);
    pump();
    EXPECT_TRUE(is_pushed(button));
    EXPECT_TRUE(notifications_from(button).empty());
    // As with the mouse, the notification belongs to the release; the key going down only pushes
    // the button.
    backend().key_up(key::SPACE);
    pump();
    EXPECT_FALSE(is_pushed(button));
    EXPECT_EQ(notifications_from(button), std::vector<uint16_t> { notify::CLICKED });
    EXPECT_TRUE(notifications_from(other).empty());

    // Losing the focus in the middle of a press lets it go without a click.
    backend().key_down(key::SPACE);
    pump();
    // The focus moves while the key is still held, so the key-up goes to the other button. The
    // first one must therefore let go on losing the focus, not on the key.
    SetFocus(other);
    backend().key_up(key::SPACE);
    pump();
    EXPECT_FALSE(is_pushed(button));
    // The log was not cleared after the first half of the test, so one entry is the earlier click
    // and the abandoned press added none.
    EXPECT_EQ(notifications_from(button).size(), 1u);
}

TEST_F(ButtonTest, DisabledButtonIgnoresInputAndShowsGreyText)
{
    Handle button = add(style::PUSH_BUTTON | style::DISABLED, "MMMM", 7, Rect::from_size(10, 10, 80, 26));
    pump();
    Point center = center_of(button);
    backend().click(center.x, center.y);
    SetFocus(button);
    backend().press_key(key::SPACE);
    pump();
    // Besides mouse and keyboard, the direct call must be refused as well.
    click_button(button);
    EXPECT_TRUE(notifications_from(button).empty());
    EXPECT_FALSE(is_pushed(button));
    int grey = 0;
    int black = 0;
    // Row 13 is half the height of 26, so it crosses the letters, and columns 20 to 59 stay clear
    // of the frame at both ends. Black found here could thus only come from a caption drawn as if
    // enabled.
    for (int x = 20; x < 60; ++x) {
        Color pixel = get_pixel(get_dc(button), x, 13);
        grey += pixel == GREY;
        black += pixel == BLACK;
    }
    EXPECT_GT(grey, 4) << "the caption is drawn in grey";
    EXPECT_EQ(black, 0);
}

TEST_F(ButtonTest, DefaultButtonHasAThickerFrame)
{
    // Both buttons have the same size and an empty caption, which lets the last check compare them
    // pixel for pixel.
    Handle plain = add(style::PUSH_BUTTON, "", 1, Rect::from_size(10, 10, 80, 26));
    Handle chosen = add(style::DEFAULT_PUSH_BUTTON, "", 2, Rect::from_size(100, 10, 80, 26));
    pump();
    // Row 25 is the last of 26. On the plain button the grey shadow starts right above it in row
    // 24, while the default button has a second black row there. At the top its extra line takes
    // row 0 and moves the white highlight down to row 1.
    EXPECT_EQ(get_pixel(get_dc(plain), 40, 25), BLACK);
    EXPECT_EQ(get_pixel(get_dc(plain), 40, 24), GREY);
    EXPECT_EQ(get_pixel(get_dc(chosen), 40, 25), BLACK);
    EXPECT_EQ(get_pixel(get_dc(chosen), 40, 24), BLACK);
    EXPECT_EQ(get_pixel(get_dc(chosen), 40, 0), BLACK);
    EXPECT_EQ(get_pixel(get_dc(chosen), 40, 1), WHITE);
    set_default_button(chosen, false);
    pump();
    EXPECT_EQ(pixels_of(chosen), pixels_of(plain));
}

// The check state at the moment each COMMAND arrived, which get_check() after the event could no
// longer tell.
std::vector<bool> s_check_when_told;

// Asks the sender for its state from inside the notification. It looks at neither the code nor the
// id, so its parent window should hold only controls that have a check state.
Param checking_procedure(Handle window, uint16_t message, uint16_t wparam, Param lparam)
{
    if (message == msg::COMMAND)
        s_check_when_told.push_back(get_check(static_cast<Handle>(lparam & 0xFFFF)));
    return default_window_proc(window, message, wparam, lparam);
}

TEST_F(ButtonTest, CheckBoxTogglesItselfBeforeTheParentHears)
{
    WindowClass checking;
    checking.name = "checking";
    checking.procedure = &checking_procedure;
    checking.background = GetStockObject(stock::LIGHT_GRAY_BRUSH);
    register_class(checking);
    Handle parent = create_window("checking", "", style::VISIBLE, Rect::from_size(500, 100, 200, 100));
    Handle box = create_window("button", "ADD", style::VISIBLE | style::CHECK_BOX, Rect::from_size(10, 10, 115, 30),
        parent, 212);
    pump();
    s_check_when_told.clear();
    Point center = center_of(box);
    backend().click(center.x, center.y);
    pump();
    EXPECT_TRUE(get_check(box));
    // This pixel lies on the mark itself: black when checked, white when not.
    EXPECT_EQ(get_pixel(get_dc(box), 6, 14), BLACK) << "the check mark";
    backend().click(center.x, center.y);
    pump();
    EXPECT_FALSE(get_check(box));
    EXPECT_EQ(get_pixel(get_dc(box), 6, 14), WHITE);
    // The first click turns the box on and the second off, so a box that toggles before telling
    // yields true, false. One that told first would yield false, true.
    EXPECT_EQ(s_check_when_told, (std::vector<bool> { true, false }));
}

TEST_F(ButtonTest, RadioButtonUnchecksOnlyTheRestOfItsGroup)
{
    // Two groups: the first child starts one unmarked, the fourth is marked.
    Handle first = add(style::RADIO_BUTTON, "A", 1, Rect::from_size(10, 10, 100, 24));
    Handle second = add(style::RADIO_BUTTON, "B", 2, Rect::from_size(10, 40, 100, 24));
    Handle third = add(style::RADIO_BUTTON, "C", 3, Rect::from_size(10, 70, 100, 24));
    Handle fourth = add(style::RADIO_BUTTON | style::GROUP, "D", 4, Rect::from_size(150, 10, 100, 24));
    Handle fifth = add(style::RADIO_BUTTON, "E", 5, Rect::from_size(150, 40, 100, 24));
    pump();
    clear_received();

    // Setting the state directly leaves two buttons of one group checked, which gives the click on
    // the second something to clear on either side of it.
    set_check(first, true);
    set_check(third, true);
    set_check(fourth, true);
    EXPECT_TRUE(get_check(first) && get_check(third) && get_check(fourth)) << "setting touches that button alone";
    EXPECT_TRUE(received(msg::COMMAND).empty());

    Point center = center_of(second);
    backend().click(center.x, center.y);
    pump();
    EXPECT_FALSE(get_check(first));
    EXPECT_TRUE(get_check(second));
    EXPECT_FALSE(get_check(third));
    EXPECT_TRUE(get_check(fourth)) << "another group";
    EXPECT_FALSE(get_check(fifth));
    EXPECT_EQ(notifications_from(second), std::vector<uint16_t> { notify::CLICKED });

    // The fifth carries no GROUP mark, so it belongs to the group the fourth begins. Clicking it
    // clears the fourth and leaves the second alone.
    center = center_of(fifth);
    backend().click(center.x, center.y);
    pump();
    EXPECT_FALSE(get_check(fourth));
    EXPECT_TRUE(get_check(fifth));
    EXPECT_TRUE(get_check(second));

    // Clicking a checked radio button keeps it checked and still tells.
    backend().click(center.x, center.y);
    pump();
    EXPECT_TRUE(get_check(fifth));
    // Both clicks on the fifth count, because the log was last cleared before the first of them.
    EXPECT_EQ(notifications_from(fifth).size(), 2u);
    EXPECT_EQ(get_pixel(get_dc(fifth), 5, 11), BLACK) << "the dot";
    EXPECT_EQ(get_pixel(get_dc(fourth), 5, 11), WHITE);
}

// ---- Owner-drawn -----------------------------------------------------------

struct DrawRecord {
    // The fields are copied out of the DrawItem, as the message passes only a pointer to it and
    // the test reads them after the procedure has returned.
    Handle control;
    Handle context;
    Rect rect;
    bool pressed;
    bool focused;
    bool disabled;
};
std::vector<DrawRecord> s_draws;

// Differs from the black, white and grey checked elsewhere, so finding it shows that the parent
// painted the face.
constexpr Color OWNER_FACE = rgb(10, 200, 30);

// Stands in for a program that paints its buttons: it records each request and fills the face with
// one flat colour, black while pressed. Requests for colours count as a failure, because the
// parent already paints everything.
Param owner_procedure(Handle window, uint16_t message, uint16_t wparam, Param lparam)
{
    if (message == msg::DRAW_ITEM) {
        const auto& item = *reinterpret_cast<const DrawItem*>(lparam);
        s_draws.push_back({ item.control, item.context, item.rect, item.pressed, item.focused, item.disabled });
        // The brush lives for this one fill. Deleting it here keeps repeated draws from piling up
        // brushes.
        Handle brush = create_solid_brush(item.pressed ? BLACK : OWNER_FACE);
        fill_rect(item.context, item.rect, brush);
        DeleteObject(brush);
        return 1;
    }
    if (message == msg::CONTROL_COLOR)
        ADD_FAILURE() << "an owner-drawn button asks for no colours";
    return default_window_proc(window, message, wparam, lparam);
}

TEST_F(ButtonTest, OwnerDrawnButtonHasItsParentDrawEachState)
{
    WindowClass owner;
    owner.name = "owner";
    owner.procedure = &owner_procedure;
    register_class(owner);
    Handle parent = create_window("owner", "Owner", style::CAPTION | style::VISIBLE, Rect::from_size(500, 100, 200, 100));
    Handle button = create_window("button", "S7", style::VISIBLE | style::OWNER_DRAWN, Rect::from_size(10, 10, 60, 30),
        parent, 104);
    s_draws.clear();
    pump();
    ASSERT_FALSE(s_draws.empty());
    // Only the latest record is examined, since the number of draws in one pump is not part of
    // what is tested.
    DrawRecord first = s_draws.back();
    EXPECT_EQ(first.control, button);
    EXPECT_EQ(first.context, get_dc(button));
    EXPECT_EQ(first.rect, Rect::from_size(0, 0, 60, 30));
    EXPECT_FALSE(first.pressed || first.focused || first.disabled);
    EXPECT_EQ(get_pixel(get_dc(button), 30, 15), OWNER_FACE);

    Point center = center_of(button);
    backend().press_mouse(center.x, center.y);
    pump();
    EXPECT_TRUE(s_draws.back().pressed);
    EXPECT_TRUE(s_draws.back().focused);
    EXPECT_EQ(get_pixel(get_dc(button), 30, 15), BLACK);
    backend().release_mouse(center.x, center.y);
    pump();
    EXPECT_FALSE(s_draws.back().pressed);
    // The release ends the pressed state but not the focus, which the press gave to the button.
    EXPECT_TRUE(s_draws.back().focused);

    enable_window(button, false);
    pump();
    EXPECT_TRUE(s_draws.back().disabled);
    // Counted before the text changes and compared with "greater than", so that one redraw or
    // several both pass.
    size_t before = s_draws.size();
    set_window_text(button, "S8");
    pump();
    EXPECT_GT(s_draws.size(), before) << "a new text draws the face again";
}

} // namespace
