#pragma once

// The platform as the program and its services see it: every call the
// program makes, from the four rooms below. The calls the program's own
// description names keep those names here (CreatePen, SetFocus, ...); inside
// the platform the same calls go by the rooms' names (create_pen, set_focus).
//   window/    windows and messages, painting, drawing contexts, graphics
//              objects, beeps, the clipboard, the end of the process
//   controls/  buttons, static text, edit fields, menus, message boxes,
//              dialog keys, the modal loop
//   system/    initialisation files, the file-existence test, whole writes
//              and replacements of files, the clock, metrics, the message
//              catalogues
//   gfx/       fonts, text layout, painters, colours, the code page

#include "platform/controls/Controls.h"
#include "platform/controls/DialogKeys.h"
#include "platform/controls/Menu.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/ModalLoop.h"
#include "platform/gfx/Codepage.h"
#include "platform/gfx/Utf8.h"
#include "platform/gfx/TextLayout.h"
#include "platform/system/AppendFile.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/Catalogue.h"
#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Profile.h"
#include "platform/window/WindowApi.h"

namespace platform {

// ---- Windows ---------------------------------------------------------------

inline uint16_t GetDlgCtrlID(Handle window) { return get_window_id(window); }
inline Handle SetFocus(Handle window) { return set_focus(window); }
inline uint16_t SetClassWord(Handle window, int index, uint16_t value) { return set_class_word(window, index, value); }
inline uint16_t GetClassWord(Handle window, int index) { return get_class_word(window, index); }

// ---- Drawing contexts ------------------------------------------------------

inline Color SetTextColor(Handle context, Color color) { return set_text_color(context, color); }
inline Color SetBkColor(Handle context, Color color) { return set_background_color(context, color); }
inline Handle SelectObject(Handle context, Handle object) { return select_object(context, object); }
inline uint32_t GetTextExtent(Handle context, std::string_view text) { return get_text_extent(context, text); }

// ---- Graphics objects ------------------------------------------------------

inline Handle GetStockObject(int object) { return get_stock_object(object); }
inline Handle CreatePen(int style, int width, Color color) { return create_pen(style, width, color); }
inline bool DeleteObject(Handle object) { return delete_object(object); }
inline Handle LoadIcon(int icon) { return load_icon(icon); }
inline bool DrawIcon(Handle context, int x, int y, Handle icon) { return draw_icon(context, x, y, icon); }

// ---- Menus -----------------------------------------------------------------

inline Handle CreateMenu() { return create_menu(); }
inline bool AppendMenu(Handle menu, uint16_t id, std::string_view text) { return append_menu(menu, id, text); }
inline bool SetMenu(Handle window, Handle menu) { return set_menu(window, menu); }
inline Handle GetMenu(Handle window) { return get_menu(window); }
inline bool DestroyMenu(Handle menu) { return destroy_menu(menu); }
inline Handle GetSystemMenu(Handle window) { return get_system_menu(window); }

// ---- System ----------------------------------------------------------------

inline void MessageBeep(uint16_t kind) { message_beep(kind); }

} // namespace platform
