/*
 * Shows controls in many states and checks how they get their colours from their parent. The first
 * suite builds one window full of controls, saves two pictures of it and asserts only a few facts
 * about them. The second answers each colour request with glaring colours and looks for them in
 * the control's pixels. In both, the parent's procedure sets text and background colours on the
 * context passed in wparam and returns the brush for the rest.
 */
#include "platform/controls/Controls.h"
#include "platform/controls/Menu.h"
#include "platform/controls/StylePainter.h"
#include "platform/gfx/Bevel.h"
#include "platform/gfx/TextLayout.h"
#include "support/HeadlessFixture.h"

using namespace platform;

namespace {

constexpr uint16_t BLUE_FIRST = 40; // radio buttons from here get blue text, as the configure window's do
constexpr uint16_t BLUE_LAST = 49;

// Answers the colour request as the program does for its configure window:
// grey backgrounds for statics and buttons, blue text for some radio buttons.
Param gallery_procedure(Handle window, uint16_t message, uint16_t wparam, Param lparam)
{
    if (message == msg::CONTROL_COLOR) {
        // The low 16 bits of lparam name the asking control and the high 16 its kind.
        auto control = static_cast<Handle>(lparam & 0xFFFF);
        auto kind = static_cast<uint16_t>(lparam >> 16);
        uint16_t id = GetDlgCtrlID(control);
        // Called first for the colours it sets, with its result ignored. Called after the lines
        // below, it could overwrite them.
        default_window_proc(window, message, wparam, lparam);
        if (id >= BLUE_FIRST && id <= BLUE_LAST)
            SetTextColor(wparam, rgb(0, 0, 255));
        // Edit fields get no grey background or brush. The test for blue text comes earlier and
        // goes by id alone, so it would reach an edit field numbered 40 to 49 too.
        if (kind == control_color::EDIT)
            return 0;
        SetBkColor(wparam, rgb(192, 192, 192));
        return GetStockObject(stock::LIGHT_GRAY_BRUSH);
    }
    if (message == msg::DRAW_ITEM) {
        const auto& item = *reinterpret_cast<const DrawItem*>(lparam);
        Painter painter = painter_for(item.context);
        bevel::raised_panel(painter, item.rect, item.pressed);
        // A pressed face moves its caption one pixel right and down, so a rectangle from 0, 0 to
        // 87, 30 becomes 1, 1 to 88, 31.
        Rect text = item.pressed ? item.rect.translated(1, 1) : item.rect;
        // The leading letter only marks the style and is not shown: "SOwner" appears as "Owner".
        // The text needs at least one character, because substr(1) throws on an empty string.
        std::string caption = get_window_text(item.control).substr(1);
        SetBkColor(item.context, rgb(192, 192, 192));
        StylePainter::caption(item.context, text, caption, TEXT_CENTER | TEXT_VERTICAL_CENTER | TEXT_SINGLE_LINE,
            item.disabled);
        return 1;
    }
    return default_window_proc(window, message, wparam, lparam);
}

class ControlsGalleryTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        WindowClass gallery;
        gallery.name = "gallery";
        gallery.procedure = &gallery_procedure;
        gallery.background = GetStockObject(stock::LIGHT_GRAY_BRUSH);
        register_class(gallery);
    }

    // The id is raised before use, so m_last_id must be set to one less than the id wanted next.
    // The parent window must have been created already.
    Handle add(std::string_view class_name, uint32_t bits, std::string_view text, const Rect& rect)
    {
        return create_window(class_name, text, style::VISIBLE | bits, rect, m_window, ++m_last_id);
    }

    Handle m_window = 0;
    uint16_t m_last_id = 0;
};

TEST_F(ControlsGalleryTest, EveryControlInEveryState)
{
    uint32_t frame = style::CAPTION | style::SYSTEM_MENU | style::MINIMIZE_BOX | style::VISIBLE;
    m_window = create_window("gallery", "Controls", frame, Rect::from_size(40, 40, 520, 350));
    Handle menu = CreateMenu();
    // Borrows the id counter to number the four menu items 900 to 903; it goes back to 0
    // afterwards so that the controls start at 1.
    for (const char* item : { "&Quit", "&Configure", "&About", "&Help" })
        AppendMenu(menu, static_cast<uint16_t>(900 + m_last_id++), item);
    m_last_id = 0;
    SetMenu(m_window, menu);

    // Push buttons, the height a message box gives them.
    add("button", style::PUSH_BUTTON, "Normal", Rect::from_size(10, 10, 90, 24));
    add("button", style::DEFAULT_PUSH_BUTTON, "&Default", Rect::from_size(110, 10, 90, 24));
    Handle pressed = add("button", style::PUSH_BUTTON, "Pressed", Rect::from_size(210, 10, 90, 24));
    Handle focused = add("button", style::PUSH_BUTTON, "&Focused", Rect::from_size(310, 10, 90, 24));
    add("button", style::PUSH_BUTTON | style::DISABLED, "Disabled", Rect::from_size(410, 10, 90, 24));

    // Owner-drawn faces, as the services draw their "S" buttons.
    add("button", style::OWNER_DRAWN, "SOwner", Rect::from_size(10, 44, 87, 30));
    Handle owner_pressed = add("button", style::OWNER_DRAWN, "SPressed", Rect::from_size(97, 44, 87, 30));

    m_last_id = 19;
    Handle checked = add("button", style::CHECK_BOX, "&Checked", Rect::from_size(10, 84, 115, 30));
    add("button", style::CHECK_BOX, "Unchecked", Rect::from_size(135, 84, 115, 30));
    Handle box_pressed = add("button", style::CHECK_BOX, "Pressed", Rect::from_size(260, 84, 115, 30));
    Handle box_disabled = add("button", style::CHECK_BOX | style::DISABLED, "Disabled", Rect::from_size(385, 84, 115, 30));

    // The next three radio buttons get 40 to 42 and so fall into the range with blue text.
    m_last_id = BLUE_FIRST - 1;
    Handle radio = add("button", style::RADIO_BUTTON | style::GROUP, "ADD", Rect::from_size(10, 118, 120, 30));
    add("button", style::RADIO_BUTTON, "SUBTRACT", Rect::from_size(135, 118, 120, 30));
    Handle radio_pressed = add("button", style::RADIO_BUTTON, "Pressed", Rect::from_size(260, 118, 120, 30));
    // Moves on to 60, outside the blue range, so the disabled radio button shows its own text
    // colour.
    m_last_id = 59;
    Handle radio_disabled = add("button", style::RADIO_BUTTON | style::DISABLED, "Disabled",
        Rect::from_size(385, 118, 120, 30));

    add("static", style::TEXT_LEFT, "Left aligned\ttab\nand a second line", Rect::from_size(10, 158, 240, 40));
    add("static", style::TEXT_CENTER, "Centred &mnemonic\nR&&D", Rect::from_size(260, 158, 240, 40));
    add("static", style::TEXT_LEFT | style::DISABLED, "Disabled static", Rect::from_size(10, 204, 240, 20));

    Handle edit = add("edit", style::EDIT_BORDER, "12345", Rect::from_size(10, 234, 100, 30));
    Handle empty = add("edit", style::EDIT_BORDER, "", Rect::from_size(120, 234, 100, 30));
    add("edit", style::EDIT_BORDER | style::DISABLED, "42", Rect::from_size(230, 234, 100, 30));
    add("static", style::TEXT_CENTER, "Minimum", Rect::from_size(340, 234, 100, 20));

    set_check(checked, true);
    set_check(box_disabled, true);
    set_check(box_pressed, true);
    set_check(radio, true);
    // This button belongs to the same group as the first radio button, yet both stay checked,
    // because set_check() touches one button only.
    set_check(radio_disabled, true);
    // Gives the pushed look without any input, so four buttons can show it at once, which a single
    // mouse could not do.
    for (Handle button : { pressed, owner_pressed, box_pressed, radio_pressed })
        set_pushed(button, true);
    set_edit_selection(edit, 1, 3);
    SetFocus(focused);
    // All states are set by now, so the painting done here shows the finished window.
    pump();

    Surface shot = window_shot(m_window);
    save_png(shot, "controls_gallery");
    EXPECT_EQ(shot.width(), 520);
    // The picture covers the whole window with its caption, so the row is 40 from the top edge of
    // the frame, and 260 is half the width.
    EXPECT_EQ(shot.pixel(260, 21 + 19), rgb(0, 0, 0)) << "the line under the menu bar";

    // The same window as a user leaves it after typing into the empty field:
    // the focus, with its caret, moves there; the selection stays shown.
    Rect field = window_rect(empty);
    // The middle of the 100 by 30 field. The click is what moves the focus there, and the typed
    // characters follow the focus.
    backend().click(field.left + 50, field.top + 15);
    backend().type_text("-17");
    pump();
    EXPECT_EQ(get_window_text(empty), "-17");
    save_png(window_shot(m_window), "controls_gallery_typing");
}

// ---- The colour request ----------------------------------------------------

constexpr Color RED = rgb(200, 0, 0);
// Each colour stands for one part of the answer: red for the brush, blue for the text, yellow for
// the ground behind the text. A pixel's colour then tells which part was used.
constexpr Color BLUE = rgb(0, 0, 255);
constexpr Color YELLOW = rgb(255, 255, 0);

// Keeps lparam packed as it came, so the test can compare control and kind in one go.
struct ColorRequest {
    Handle context;
    Param lparam;
};
std::vector<ColorRequest> s_requests;
Handle s_red_brush = 0;
bool s_transparent = false;

// Gives every control the same answer, whatever its kind, and logs the request first.
// s_transparent decides whether the yellow ground is drawn behind the text.
Param tinted_procedure(Handle window, uint16_t message, uint16_t wparam, Param lparam)
{
    if (message != msg::CONTROL_COLOR)
        return default_window_proc(window, message, wparam, lparam);
    s_requests.push_back({ wparam, lparam });
    SetTextColor(wparam, BLUE);
    SetBkColor(wparam, YELLOW);
    set_background_opaque(wparam, !s_transparent);
    return s_red_brush;
}

class ControlColorTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        WindowClass tinted;
        tinted.name = "tinted";
        tinted.procedure = &tinted_procedure;
        tinted.background = GetStockObject(stock::LIGHT_GRAY_BRUSH);
        register_class(tinted);
        // These variables outlive a single test, so they are set afresh each time, and before the
        // window that uses them exists.
        s_red_brush = create_solid_brush(RED);
        s_requests.clear();
        s_transparent = false;
        m_window = create_window("tinted", "Tinted", style::CAPTION | style::VISIBLE, Rect::from_size(50, 50, 300, 200));
    }

    static int count(Handle control, Color color)
    {
        Rect rect = client_rect(control);
        int found = 0;
        for (int y = 0; y < rect.bottom; ++y)
            for (int x = 0; x < rect.right; ++x)
                found += get_pixel(get_dc(control), x, y) == color;
        return found;
    }

    Handle m_window = 0;
};

TEST_F(ControlColorTest, EachControlAsksItsParentAndDrawsInTheAnswer)
{
    struct Case {
        const char* name;
        const char* class_name;
        uint32_t bits;
        uint16_t kind;
        Point background; // a pixel the brush paints
        Point face;       // for a push button, a pixel that keeps the face colour
    };
    // The points suit a control of 120 by 30: near an edge, away from the letters. Only the push
    // button has its face read, so the others leave that point empty.
    const Case cases[] = {
        { "push button", "button", style::PUSH_BUTTON, control_color::BUTTON, { 0, 0 }, { 60, 3 } },
        { "check box", "button", style::CHECK_BOX, control_color::BUTTON, { 118, 2 }, {} },
        { "radio button", "button", style::RADIO_BUTTON, control_color::BUTTON, { 118, 2 }, {} },
        { "static", "static", style::TEXT_LEFT, control_color::STATIC, { 118, 28 }, {} },
        { "edit field", "edit", style::EDIT_BORDER, control_color::EDIT, { 116, 4 }, {} },
    };
    for (bool transparent : { false, true }) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.name) + (transparent ? ", transparent" : ", opaque"));
            s_transparent = transparent;
            Handle control = create_window(test.class_name, "MMM", style::VISIBLE | test.bits,
                Rect::from_size(10, 10, 120, 30), m_window, 201);
            if (test.kind == control_color::EDIT)
                set_window_text(control, "MMM"); // after creation, as the program fills its fields
            // Cleared after creating and filling the control, so that the requests examined come
            // from the painting in pump().
            s_requests.clear();
            pump();
            ASSERT_FALSE(s_requests.empty());
            EXPECT_EQ(s_requests.back().context, get_dc(control));
            EXPECT_EQ(s_requests.back().lparam, (static_cast<Param>(test.kind) << 16) | control);
            EXPECT_EQ(get_pixel(get_dc(control), test.background.x, test.background.y), RED);
            // A push button uses the brush only around its edge and keeps its own grey face, even
            // though the answer names other colours.
            if (test.kind == control_color::BUTTON && test.bits == style::PUSH_BUTTON) {
                EXPECT_EQ(get_pixel(get_dc(control), test.face.x, test.face.y), rgb(192, 192, 192));
            }
            EXPECT_GT(count(control, BLUE), 20) << "the text in the context's colour";
            // Compares two truths: with an opaque background more than 20 yellow pixels must be
            // found, with a transparent one 20 at most.
            EXPECT_EQ(count(control, YELLOW) > 20, !transparent) << "on its background colour where opaque";
            // The next case puts its control in the same place with the same id, so this one has
            // to go first.
            destroy_window(control);
        }
    }
}

} // namespace
