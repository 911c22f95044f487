/*
 * Builds a message box as a window of its own class and holds the caller in a nested loop until
 * the box is dismissed. show keeps a Call on its stack, create fills in the box's handle, and run
 * loops until done is set, either by the window procedure or by the loop's dismiss callback. The
 * procedure is handed just a window handle, so it looks the Call up in the platform's list of open
 * boxes. install registers the class that create names, so it has to run before a box is shown.
 */
#include "MessageBox.h"

#include "Controls.h"
#include "DialogKeys.h"
#include "ModalLoop.h"

#include "platform/gfx/TextLayout.h"
#include "platform/system/Catalogue.h"
#include "platform/window/FrameLayout.h"
#include "platform/window/Platform.h"
#include "platform/window/WindowApi.h"

#include <algorithm>
#include <vector>

namespace platform {


namespace {
constexpr const char* CLASS_NAME = "message box";
constexpr const char* DEFAULT_CAPTION = "Numbrio";
constexpr int ICON_SIZE = 32;
constexpr int BOTTOM_MARGIN = 12;
// Room beside the caption's title, so that it never touches the frame.
constexpr int TITLE_ROOM = 40;

// The 0 for none doubles as "no icon": show then loads nothing, call.icon stays 0, and create
// reserves no room for one.
int icon_number(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::stop:
        return icon_id::STOP;
    case MessageBoxIcon::exclamation:
        return icon_id::EXCLAMATION;
    case MessageBoxIcon::question:
        return icon_id::QUESTION;
    case MessageBoxIcon::information:
        return icon_id::INFORMATION;
    case MessageBoxIcon::none:
        break;
    }
    return 0;
}

}

// Lives on show's stack for as long as the box is open. The list of open boxes points at it, so it
// must leave that list before show returns.
struct MessageBox::Call {
    Handle box = 0;
    Handle icon = 0;
    bool done = false;
};

namespace {
// Borrowed pointers, one for each box whose show is in its loop; nested boxes stand here together
// and are told apart by handle.
struct OpenBoxes : Platform::Extension {
    static const char KEY;
    std::vector<MessageBox::Call*> calls;
};
const char OpenBoxes::KEY = 0;
}

void MessageBox::install()
{
    WindowClass box_class;
    box_class.name = CLASS_NAME;
    box_class.procedure = &MessageBox::procedure;
    box_class.background = get_stock_object(stock::LIGHT_GRAY_BRUSH);
    register_class(std::move(box_class));
}

int message_box(std::string_view text, std::string_view caption, MessageBoxIcon icon)
{
    return MessageBox::show(text, caption, icon);
}

int MessageBox::show(std::string_view text, std::string_view caption, MessageBoxIcon icon)
{
    Call call;
    if (int number = icon_number(icon))
        call.icon = load_icon(number);
    // Keys typed before the box appeared were meant for something else.
    pump_input();
    Platform::current().queue().discard_keys();
    if (!create(call, text, caption))
        return message_box_result::FAILED;
    auto& calls = Platform::current().extension<OpenBoxes>().calls;
    // Listed before run shows the box, since painting the icon and taking the OK command both need
    // the procedure to find this call.
    calls.push_back(&call);
    run(call);
    std::erase(calls, &call);
    // Every way out of the loop gives OK, Escape and a close by the desktop included; FAILED means
    // just that create made no box.
    return message_box_result::OK;
}

Param MessageBox::procedure(Handle handle, uint16_t message, uint16_t wparam, Param lparam)
{
    // Stays null while create is still building the box, as the call is not listed yet; the cases
    // that use it check for that.
    Call* call = nullptr;
    for (Call* open : Platform::current().extension<OpenBoxes>().calls)
        if (open->box == handle)
            call = open;
    switch (message) {
    case msg::PAINT: {
        Rect painted;
        Handle context = begin_paint(handle, painted);
        if (call && call->icon)
            draw_icon(context, MARGIN, MARGIN, call->icon);
        end_paint(handle);
        return 0;
    }
    case msg::CONTROL_COLOR:
        // The text and the button stand on the box's own grey.
        set_text_color(wparam, system_color(SystemColor::window_text));
        set_background_color(wparam, system_color(SystemColor::button_face));
        set_background_opaque(wparam, false);
        return get_stock_object(stock::LIGHT_GRAY_BRUSH);
    case msg::DESCRIBE: {
        auto& node = *reinterpret_cast<AccessibleNode*>(lparam);
        std::string text = get_window_text(get_dialog_item(handle, TEXT_ID));
        node.role = AccessibleRole::alert;
        // The name is the first line: "Saved.\nGo on?" passes "Saved.". Without a line break find
        // gives npos and substr keeps the whole text.
        node.name = plain_accessible_text(text.substr(0, text.find('\n')));
        node.description = text;
        return 1;
    }
    case msg::DESCRIBE_ITEM:
        // The text is already the box's description, so its label is left out of the tree.
        return wparam == TEXT_ID ? describe_item::LEAVE_OUT : 0;
    case msg::COMMAND:
        // The low 16 bits of lparam must name the box's own OK button, so a command that merely
        // carries the same id does not close the box. The window is not destroyed here: the flag
        // ends the loop, and run destroys it.
        if (call && wparam == OK_ID && (lparam & 0xFFFF) == get_dialog_item(handle, OK_ID))
            call->done = true;
        return 0;
    default:
        return default_window_proc(handle, message, wparam, lparam);
    }
}

// The icon at the top left, the text beside it (centred on the icon when it
// is lower), the OK button centred under both, and the caption's title with
// room to spare.
Handle MessageBox::create(Call& call, std::string_view text, std::string_view caption)
{
    const Font& font = *Platform::current().system_font();
    std::string title(caption.empty() ? DEFAULT_CAPTION : caption);
    TextExtent extent = measure_text(font, text, 0);
    int icon_room = call.icon ? ICON_SIZE + MARGIN : 0;
    int text_left = MARGIN + icon_room;
    // With an icon, text 16 high starts at 16 + (32 - 16) / 2 = 24; for text 48 high the
    // difference is negative, and max keeps it at 16.
    int text_top = MARGIN + (call.icon ? std::max(0, (ICON_SIZE - extent.height) / 2) : 0);
    int content_bottom = std::max(text_top + extent.height, call.icon ? MARGIN + ICON_SIZE : 0);
    int button_height = font.metrics().height + 8;
    // The widest of three needs wins. With an icon, text 100 wide asks for 64 + 100 + 16 = 180,
    // while the button asks for 80 + 32 = 112.
    int inner_width = std::max({ text_left + extent.width + MARGIN, BUTTON_WIDTH + 2 * MARGIN,
        font.text_width(title) + TITLE_ROOM });
    int button_top = content_bottom + MARGIN;
    int inner_height = button_top + button_height + BOTTOM_MARGIN;

    int frame = FrameLayout::DIALOG_FRAME;
    int width = inner_width + 2 * frame;
    int height = inner_height + 2 * frame + FrameLayout::CAPTION;
    // A box larger than the screen starts at 0, which keeps its caption and top left corner in
    // reach.
    int left = std::max(0, (system_metric(metric::SCREEN_WIDTH) - width) / 2);
    int top = std::max(0, (system_metric(metric::SCREEN_HEIGHT) - height) / 2);
    uint32_t box_style = style::DIALOG_FRAME | style::CAPTION | style::TOPMOST | style::DIALOG_KEYS;
    call.box = create_window(CLASS_NAME, title, box_style, Rect::from_size(left, top, width, height));
    if (!call.box)
        return 0;
    Handle label = create_window("static", text, style::VISIBLE | style::TEXT_LEFT,
        Rect::from_size(text_left, text_top, extent.width, extent.height), call.box, TEXT_ID);
    Handle ok = create_window("button", translate("OK"),
        style::VISIBLE | style::TAB_STOP | style::DEFAULT_PUSH_BUTTON,
        Rect::from_size((inner_width - BUTTON_WIDTH) / 2, button_top, BUTTON_WIDTH, button_height), call.box, OK_ID);
    // run, which normally destroys the box, is not reached after a failure, so a half-built one is
    // destroyed here.
    if (!label || !ok) {
        destroy_window(call.box);
        return 0;
    }
    return call.box;
}

void MessageBox::run(Call& call)
{
    Handle box = call.box;
    show_window(box, true);
    set_focus(get_dialog_item(box, OK_ID));
    update_window(box);
    // Both callbacks work on the same flag: the loop polls the first, and calls the second for
    // Escape or a close by the desktop.
    run_modal_loop(
        box, [&call] { return call.done; }, [&call] { call.done = true; });
    destroy_window(box);
}

} // namespace platform
