// Input: the page's events become the same raw input the desktop gives,
// queued until the platform polls; a rest waits for the queue.

#include "WebBackend.h"
#include "WebInput.h"

#include "platform/gfx/Codepage.h"

#include <emscripten.h>

namespace platform {

// Mouse and touch come as pointer events on the screen, in device pixels
// from its corner. The pointer is held by the screen while a button is
// down, as a desktop holds it for the window pressed. A press on a caption
// reaches the platform as a press and release there, which activates the
// window; then the canvas follows the pointer and the platform hears each
// move, as from a window manager. Keys come with the codes of
// platform/backend/Input.h: letters by what they type, digits and the rest
// by where they lie, so Shift and the layout change no digit.
EM_JS(void, web_listen, (), {
    const desk = Module.numbrioDesktop;
    const TYPE = { move : 0, down : 1, up : 2, keyDown : 3, keyUp : 4, text : 5, moved : 10, screen : 11 };
    desk.push = (event) => {
        desk.queue.push(event);
        if (desk.wake) {
            const wake = desk.wake;
            desk.wake = null;
            wake();
        }
    };
    const place = (event) => {
        const box = desk.screen.getBoundingClientRect();
        return [ Math.floor((event.clientX - box.left) * desk.ratio), Math.floor((event.clientY - box.top) * desk.ratio) ];
    };
    const BUTTONS = { 0 : 1, 2 : 2 };
    const windowAt = (event) => {
        const target = event.target;
        return target && target.dataset && target.dataset.window ? desk.windows.get(+target.dataset.window) : null;
    };
    const screen = desk.screen;
    screen.addEventListener('pointerdown', (event) => {
        const button = BUTTONS[event.button];
        if (!button)
            return;
        event.preventDefault();
        const [x, y] = place(event);
        screen.setPointerCapture(event.pointerId);
        desk.push({ type : TYPE.move, x : x, y : y });
        const last = desk.lastDown;
        const double = !!last && last.button == button && event.timeStamp - last.time < 500
            && Math.abs(last.x - x) <= 4 && Math.abs(last.y - y) <= 4;
        desk.lastDown = double ? null : { button : button, time : event.timeStamp, x : x, y : y };
        const win = windowAt(event);
        const scale = desk.scale;
        if (win && button == 1) {
            const handle = +event.target.dataset.window;
            const lx = Math.floor(x / scale) - win.left;
            const ly = Math.floor(y / scale) - win.top;
            const drag = win.drag;
            if (lx >= drag[0] && lx < drag[2] && ly >= drag[1] && ly < drag[3]) {
                desk.push({ type : TYPE.down, x : x, y : y, button : 1, double : double });
                desk.push({ type : TYPE.up, x : x, y : y, button : 1 });
                desk.dragging = { window : handle, x : x, y : y, left : win.left, top : win.top, pointer : event.pointerId };
                return;
            }
        }
        desk.push({ type : TYPE.down, x : x, y : y, button : button, double : double });
    });
    screen.addEventListener('pointermove', (event) => {
        const [x, y] = place(event);
        const dragging = desk.dragging;
        if (dragging && dragging.pointer == event.pointerId) {
            const win = desk.windows.get(dragging.window);
            const left = dragging.left + Math.trunc((x - dragging.x) / desk.scale);
            const top = dragging.top + Math.trunc((y - dragging.y) / desk.scale);
            if (win && (left != win.left || top != win.top)) {
                win.left = left;
                win.top = top;
                win.canvas.style.left = (left * desk.scale) + 'px';
                win.canvas.style.top = (top * desk.scale) + 'px';
                desk.push({ type : TYPE.moved, window : dragging.window, x : left, y : top });
            }
            return;
        }
        desk.push({ type : TYPE.move, x : x, y : y });
    });
    const release = (event) => {
        // A touch that leaves a text field with the keyboard opens the
        // on-screen keyboard: a page's text input gets the focus only while
        // the browser handles a press (WebBackend.cpp).
        if (desk.entry && document.activeElement !== desk.input)
            desk.input.focus();
        if (desk.dragging && desk.dragging.pointer == event.pointerId) {
            desk.dragging = null;
            return;
        }
        const button = BUTTONS[event.button];
        if (!button)
            return;
        const [x, y] = place(event);
        desk.push({ type : TYPE.up, x : x, y : y, button : button });
    };
    screen.addEventListener('pointerup', release);
    screen.addEventListener('pointercancel', release);
    screen.addEventListener('contextmenu', (event) => event.preventDefault());

    const NAMED = {
        Backspace : 0x08, Tab : 0x09, Enter : 0x0D, NumpadEnter : 0x0D, Escape : 0x1B, Space : 0x20,
        ArrowLeft : 0x101, ArrowRight : 0x102, ArrowUp : 0x103, ArrowDown : 0x104, Home : 0x105, End : 0x106,
        Delete : 0x107, Insert : 0x108, ShiftLeft : 0x110, ShiftRight : 0x110, ControlLeft : 0x111,
        ControlRight : 0x111, AltLeft : 0x112, AltRight : 0x112,
    };
    const codeOf = (event) => {
        if (/^[a-zA-Z]$/.test(event.key))
            return event.key.toUpperCase().charCodeAt(0);
        let found = /^(Digit|Numpad)([0-9])$/.exec(event.code);
        if (found)
            return 0x30 + +found[2];
        found = /^F([0-9]+)$/.exec(event.code);
        if (found && +found[1] >= 1 && +found[1] <= 12)
            return 0x121 + +found[1] - 1;
        // An on-screen keyboard may name the key but not where it lies.
        return NAMED[event.code] || (event.code ? 0 : NAMED[event.key]) || 0;
    };
    // The browser keeps its own keys: reloading, full screen, its tools,
    // and its shortcuts with Control but for the editing ones.
    const EDITING = /^Key[ACVXZ]$/;
    const forBrowser = (event) => /^F(5|11|12)$/.test(event.code) || event.metaKey
        || (event.ctrlKey && !event.altKey && !EDITING.test(event.code) && codeOf(event) != 0x111);
    const modifiers = (event) => {
        const altGraph = event.getModifierState && event.getModifierState('AltGraph');
        return (event.shiftKey ? 1 : 0) | (event.ctrlKey && !altGraph ? 2 : 0) | (event.altKey && !altGraph ? 4 : 0);
    };
    const key = (type) => (event) => {
        if (forBrowser(event))
            return;
        const code = codeOf(event);
        if (code)
            desk.push({ type : type, key : code, modifiers : modifiers(event) });
        const shortcut = modifiers(event) & 6;
        if (type == TYPE.keyDown && !shortcut && [...event.key].length == 1)
            desk.push({ type : TYPE.text, text : event.key });
        if (code || type == TYPE.keyDown)
            event.preventDefault();
    };
    window.addEventListener('keydown', key(TYPE.keyDown));
    window.addEventListener('keyup', key(TYPE.keyUp));

    // What an on-screen keyboard types into the page's text input (keys it
    // sends as keys come above, and are kept from the input), a character
    // at a time; the input stays empty.
    desk.typed = (input) => {
        for (const character of input.value)
            desk.push({ type : TYPE.text, text : character });
        input.value = '';
    };
});

void listen_for_input()
{
    web_listen();
}

// The next queued event into fields: type, window, x, y, button, key,
// modifiers, double click; typed text into text. 0 when none waits.
EM_JS(int, web_next_event, (int* fields, char* text, int text_size), {
    const desk = Module.numbrioDesktop;
    const event = desk.queue.shift();
    if (!event)
        return 0;
    const values = [ event.type, event.window || 0, event.x || 0, event.y || 0, event.button || 1, event.key || 0,
        event.modifiers || 0, event.double ? 1 : 0 ];
    for (let i = 0; i < values.length; ++i)
        HEAP32[(fields >> 2) + i] = values[i];
    stringToUTF8(event.text || "", text, text_size);
    return 1;
});

EM_JS(int, web_input_waiting, (), { return Module.numbrioDesktop.queue.length; });

// Yields to the browser until input arrives, or the time passes; with no
// time set, no timer is set either.
EM_ASYNC_JS(void, web_wait, (int milliseconds), {
    const desk = Module.numbrioDesktop;
    if (desk.queue.length)
        return;
    await new Promise((resolve) => {
        desk.wake = resolve;
        if (milliseconds >= 0)
            desk.timer = setTimeout(resolve, milliseconds);
    });
    desk.wake = null;
    if (desk.timer !== null)
        clearTimeout(desk.timer);
    desk.timer = null;
});

bool WebBackend::poll_input(InputEvent& event)
{
    int fields[8] = {};
    char text[16] = {};
    if (!web_next_event(fields, text, sizeof text))
        return false;
    event = InputEvent {};
    event.type = static_cast<InputEvent::Type>(fields[0]);
    event.window = static_cast<Handle>(fields[1]);
    event.position = { fields[2], fields[3] };
    event.button = static_cast<uint16_t>(fields[4]);
    event.key = static_cast<uint16_t>(fields[5]);
    event.modifiers = fields[6];
    event.double_click = fields[7] != 0;
    using Type = InputEvent::Type;
    switch (event.type) {
    case Type::mouse_move:
    case Type::mouse_down:
    case Type::mouse_up:
        event.position = DesktopPlacement { {}, m_scale }.from_desktop(event.position);
        break;
    case Type::text:
        event.text = Codepage::from_utf8(text);
        if (event.text.empty())
            return poll_input(event);
        break;
    case Type::restored:
        if (PageWindow* window = find(event.window))
            window->minimized = false;
        break;
    case Type::screen_changed:
        if (!refit())
            return poll_input(event);
        break;
    default:
        break;
    }
    return true;
}

// A rest with work waiting is only a glance: the page's events come in
// while the program waits, and it waits soon enough.
void WebBackend::wait_for_input(int milliseconds)
{
    if (m_first_rest_hook) {
        auto hook = std::move(m_first_rest_hook);
        m_first_rest_hook = nullptr;
        hook();
        return;
    }
    if (milliseconds == 0 || web_input_waiting())
        return;
    web_wait(milliseconds);
}

} // namespace platform
