// Input: the page's events become the same raw input the desktop gives,
// queued until the platform polls; a rest waits for the queue.

#include "WebBackend.h"
#include "WebBoundary.h"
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
  const TYPE = numbrioBoundary.type;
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
    return [Math.floor((event.clientX - box.left) * desk.ratio), Math.floor((event.clientY - box.top) * desk.ratio)];
  };
  const BUTTONS = { 0: numbrioBoundary.button.left, 2: numbrioBoundary.button.right };
  // The window whose canvas the browser found under the pointer: the
  // platform gives the event to it, whatever its own stacking says. While
  // the screen holds the pointer, the events come to the screen itself.
  const handleAt = (event) => {
    const target = event.target;
    return target && target.dataset && target.dataset.window ? +target.dataset.window : 0;
  };
  const windowAt = (event) => desk.windows.get(handleAt(event)) || null;
  const screen = desk.screen;
  screen.addEventListener('pointerdown', (event) => {
    const button = BUTTONS[event.button];
    if (!button)
      return;
    event.preventDefault();
    const [x, y] = place(event);
    const handle = handleAt(event);
    screen.setPointerCapture(event.pointerId);
    desk.push({ type: TYPE.mouse_move, x: x, y: y, window: handle });
    const last = desk.lastDown;
    const double = !!last && last.button == button && event.timeStamp - last.time < 500 && Math.abs(last.x - x) <= 4
        && Math.abs(last.y - y) <= 4;
    desk.lastDown = double ? null : { button: button, time: event.timeStamp, x: x, y: y };
    const win = windowAt(event);
    const scale = desk.scale;
    if (win && button == numbrioBoundary.button.left) {
      const lx = Math.floor(x / scale) - win.left;
      const ly = Math.floor(y / scale) - win.top;
      const drag = win.drag;
      if (lx >= drag[0] && lx < drag[2] && ly >= drag[1] && ly < drag[3]) {
        desk.push({ type: TYPE.mouse_down, x: x, y: y, button: button, double: double, window: handle });
        desk.push({ type: TYPE.mouse_up, x: x, y: y, button: button, window: handle });
        desk.dragging = { window: handle, x: x, y: y, left: win.left, top: win.top, pointer: event.pointerId };
        return;
      }
    }
    desk.push({ type: TYPE.mouse_down, x: x, y: y, button: button, double: double, window: handle });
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
        desk.push({ type: TYPE.moved, window: dragging.window, x: left, y: top });
      }
      return;
    }
    desk.push({ type: TYPE.mouse_move, x: x, y: y, window: handleAt(event) });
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
    desk.push({ type: TYPE.mouse_up, x: x, y: y, button: button });
  };
  screen.addEventListener('pointerup', release);
  screen.addEventListener('pointercancel', release);
  screen.addEventListener('contextmenu', (event) => event.preventDefault());

  const KEY = numbrioBoundary.key;
  const codeOf = (event) => {
    if (/^[a-zA-Z]$/.test(event.key))
      return event.key.toUpperCase().charCodeAt(0);
    let found = /^(Digit|Numpad)([0-9])$/.exec(event.code);
    if (found)
      return found[2].charCodeAt(0);
    found = /^F([0-9]+)$/.exec(event.code);
    if (found && +found[1] >= 1 && +found[1] <= 12)
      return KEY.F1 + +found[1] - 1;
    // An on-screen keyboard may name the key but not where it lies.
    return KEY[event.code] || (event.code ? 0 : KEY[event.key]) || 0;
  };
  // The browser keeps its own keys: reloading, full screen, its tools,
  // and its shortcuts with Control but for the editing ones.
  const EDITING = /^Key[ACVXZ]$/;
  const forBrowser = (event) => /^F(5|11|12)$/.test(event.code) || event.metaKey
      || (event.ctrlKey && !event.altKey && !EDITING.test(event.code) && codeOf(event) != KEY.ControlLeft);
  const modifiers = (event) => {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    const MODIFIER = numbrioBoundary.modifier;
    return (event.shiftKey ? MODIFIER.shift : 0) | (event.ctrlKey && !altGraph ? MODIFIER.control : 0)
        | (event.altKey && !altGraph ? MODIFIER.alt : 0);
  };
  const key = (type) => (event) => {
    if (forBrowser(event))
      return;
    const code = codeOf(event);
    if (code)
      desk.push({ type: type, key: code, modifiers: modifiers(event) });
    const shortcut = modifiers(event) & (numbrioBoundary.modifier.control | numbrioBoundary.modifier.alt);
    if (type == TYPE.key_down && !shortcut && [...event.key].length == 1)
      desk.push({ type: TYPE.text, text: event.key });
    if (code || type == TYPE.key_down)
      event.preventDefault();
  };
  window.addEventListener('keydown', key(TYPE.key_down));
  window.addEventListener('keyup', key(TYPE.key_up));

  // What an on-screen keyboard types into the page's text input (keys it
  // sends as keys come above, and are kept from the input), a character
  // at a time; the input stays empty.
  desk.typed = (input) => {
    for (const character of input.value)
      desk.push({ type: TYPE.text, text: character });
    input.value = "";
  };
});

void listen_for_input()
{
    web_listen();
}

// The next queued event into fields (web::EventFields), its typed text into
// text. 0 when none waits.
EM_JS(int, web_next_event, (int* fields, char* text, int text_size), {
  const desk = Module.numbrioDesktop;
  const event = desk.queue.shift();
  if (!event)
    return 0;
  const FIELD = numbrioBoundary.field;
  const at = fields >> 2;
  HEAP32[at + FIELD.type] = event.type;
  HEAP32[at + FIELD.window] = event.window || 0;
  HEAP32[at + FIELD.x] = event.x || 0;
  HEAP32[at + FIELD.y] = event.y || 0;
  HEAP32[at + FIELD.button] = event.button || numbrioBoundary.button.left;
  HEAP32[at + FIELD.key] = event.key || 0;
  HEAP32[at + FIELD.modifiers] = event.modifiers || 0;
  HEAP32[at + FIELD.double_click] = event.double ? 1 : 0;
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
    web::EventFields fields {};
    char text[16] = {};
    if (!web_next_event(&fields.type, text, sizeof text))
        return false;
    event = InputEvent {};
    event.type = static_cast<InputEvent::Type>(fields.type);
    event.window = static_cast<Handle>(fields.window);
    event.position = { fields.x, fields.y };
    event.button = static_cast<uint16_t>(fields.button);
    event.key = static_cast<uint16_t>(fields.key);
    event.modifiers = fields.modifiers;
    event.double_click = fields.double_click != 0;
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
