#pragma once

// Pens, brushes, fonts and icons as objects behind handles: they belong to the handle table, so they live here.

#include "HandleTable.h"

#include "platform/gfx/BuiltinIcons.h"

#include <memory>

namespace platform {

class Font;
class IconImage;

enum class PenStyle : uint8_t {
    solid,
    inside_frame,
    none
};

// Stock objects are shared by everyone and survive every attempt to delete them.
struct Pen : Object {
    Pen(PenStyle pen_style, int pen_width, Color pen_color, bool is_stock = false)
        : Object(ObjectKind::pen)
        , style(pen_style)
        , width(pen_width)
        , color(pen_color)
        , stock(is_stock)
    {
    }
    PenStyle style;
    int width;
    Color color;
    bool stock;
};

struct Brush : Object {
    Brush(Color brush_color, bool is_hollow, bool is_stock = false)
        : Object(ObjectKind::brush)
        , color(brush_color)
        , hollow(is_hollow)
        , stock(is_stock)
    {
    }
    Color color;
    bool hollow;
    bool stock;
};

struct FontObject : Object {
    FontObject(std::shared_ptr<Font> face, bool is_stock = false)
        : Object(ObjectKind::font)
        , font(std::move(face))
        , stock(is_stock)
    {
    }
    std::shared_ptr<Font> font;
    bool stock;
};

struct IconObject : Object {
    explicit IconObject(BuiltinIcon icon)
        : Object(ObjectKind::icon)
        , builtin(icon)
    {
    }
    // Drawn from its shapes at whatever size the screen's scale asks for.
    BuiltinIcon builtin;
};

} // namespace platform
