#pragma once

#include "Controls.h"

#include "platform/window/Control.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The "edit" class: one line of text, left-aligned, that the user types
// into, selects with the mouse or the keyboard, and cuts, copies and pastes.
// It never scrolls: an insertion that would not fit is refused whole.
class EditField final : public Control {
public:
    explicit EditField(Handle window)
        : Control(window)
    {
    }

    // The edit field behind a window, or nullptr when the window is none.
    static EditField* from(Handle window);

    Param handle_message(uint16_t message, uint16_t wparam, Param lparam) override;

    const EditSelection& selection() const { return m_selection; }
    void set_selection(int anchor, int caret);

private:
    // Layout.
    int border() const;
    Rect text_area() const;
    int text_top() const;
    int text_width(std::string_view text) const;
    int position_at(int x) const;

    // Editing; each returns whether the text changed.
    bool replace_selection(std::string_view inserted);
    bool delete_before_caret();
    bool delete_after_caret();
    bool cut();
    bool paste();
    void set_value(const std::string& value);
    void copy() const;
    void move_caret(int position, bool extend);

    // Input.
    void key_down(uint16_t key, Param modifiers);
    void character(char32_t character);
    void press(Point point);

    void paint(Handle context) override;
    // A stretch of text from x in the given colours; none keeps the context's.
    void draw_run(Handle context, int x, std::string_view run, std::optional<Color> text_color,
        std::optional<Color> background) const;
    void draw_caret(Painter& painter, int x) const;
    void repaint();
    void notify(uint16_t code);

    std::string text() const;
    // In characters, as the selection counts.
    int length() const;
    void store_text(std::string text);

    EditSelection m_selection;
    bool m_dragging = false;
};

} // namespace platform
