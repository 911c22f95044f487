// The drawing calls live with the windows: a context draws into its window's framebuffer, clipped to it.

#include "DeviceContext.h"
#include "DrawnText.h"
#include "GraphicsObjects.h"
#include "WindowApi.h"
#include "WindowInternals.h"

#include "platform/gfx/Bevel.h"
#include "platform/gfx/BuiltinIcons.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/IconImage.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/TextLayout.h"

#include <map>
#include <optional>

namespace platform {

using namespace internal;

// Gives null for zero, for a freed handle and for an object of another kind. The check for a
// platform comes first because state() needs one.
static DeviceContext* find_context(Handle handle)
{
    return Platform::exists() ? state().handles().find<DeviceContext>(handle, ObjectKind::context) : nullptr;
}

// The context keeps only the font's handle. If that font is deleted while selected, the lookup
// fails here and text falls back to the system font.
static const Font& context_font(const DeviceContext& context)
{
    if (auto* font = state().handles().find<FontObject>(context.font, ObjectKind::font); font && font->font)
        return *font->font;
    return *state().system_font();
}

// Hands out the context the window already owns, so nothing is created here and pens or colours
// set through an earlier call are still in place.
Handle get_dc(Handle window)
{
    Window* target = find_window(window);
    return target ? target->context : 0;
}

// Builds the painter that the drawing calls here work through: the origin is the window's inner
// corner and the target is the top-level window's framebuffer, which child windows share. A handle
// without a window gets a one-pixel scratch surface and an empty clip, so callers can draw without
// a check of their own.
Painter painter_for(Handle handle)
{
    DeviceContext* context = find_context(handle);
    Window* window = context ? find_window(context->window) : nullptr;
    if (!window) {
        static Surface scratch(1, 1);
        return Painter(scratch, {}, {});
    }
    Window* top = top_level(*window);
    Rect clip = framebuffer_clip(*window);
    Painter painter(top->pixels(), inner_origin_in_framebuffer(*window), clip, state().scale());
    // Visible children are cut out, so that a parent drawing over its whole area leaves their
    // pixels in the shared framebuffer alone.
    for (Handle child_handle : window->children) {
        Window* child = find_window(child_handle);
        if (child->is_visible_flag())
            painter.exclude(child->rect);
    }
    // The whole clip is noted as drawn before the caller has painted anything. Ask for a painter
    // only when about to draw.
    top->note_drawn(clip);
    return painter;
}

// Returns the earlier colour so that the caller can put it back; an unknown handle gives 0, which
// is also a valid colour. Only the low 24 bits are kept: 0xFF123456 is stored as 0x123456.
Color set_text_color(Handle handle, Color color)
{
    DeviceContext* context = find_context(handle);
    if (!context)
        return 0;
    Color previous = context->text_color;
    context->text_color = color & 0x00FFFFFF;
    return previous;
}

Color set_background_color(Handle handle, Color color)
{
    DeviceContext* context = find_context(handle);
    if (!context)
        return 0;
    Color previous = context->background_color;
    context->background_color = color & 0x00FFFFFF;
    return previous;
}

// Gives the colour as it was set, which in high contrast may differ from the one
// shown_text_color() draws with.
Color get_text_color(Handle handle)
{
    DeviceContext* context = find_context(handle);
    return context ? context->text_color : 0;
}

Color get_background_color(Handle handle)
{
    DeviceContext* context = find_context(handle);
    return context ? context->background_color : 0;
}

// Decides whether text_out() and draw_text() fill the ground behind the text, and with it whether
// newly noted text replaces what was noted there before.
void set_background_opaque(Handle handle, bool opaque)
{
    if (DeviceContext* context = find_context(handle))
        context->opaque = opaque;
}

// The object's kind picks the slot, and the handle it held is returned for putting back later. A
// slot that was empty returns 0, and selecting that 0 changes nothing, because it has no kind and
// ends in the default case.
Handle select_object(Handle handle, Handle object)
{
    DeviceContext* context = find_context(handle);
    if (!context)
        return 0;
    Handle* slot = nullptr;
    switch (state().handles().kind_of(object)) {
    case ObjectKind::pen:
        slot = &context->pen;
        break;
    case ObjectKind::brush:
        slot = &context->brush;
        break;
    case ObjectKind::font:
        slot = &context->font;
        break;
    default:
        return 0;
    }
    Handle previous = *slot;
    *slot = object;
    return previous;
}

void move_to(Handle handle, int x, int y)
{
    if (DeviceContext* context = find_context(handle))
        context->position = { x, y };
}

// The position moves to the end point even when no pen draws, so a chain of calls keeps its shape
// whichever pen is selected.
void line_to(Handle handle, int x, int y)
{
    DeviceContext* context = find_context(handle);
    if (!context)
        return;
    auto* pen = state().handles().find<Pen>(context->pen, ObjectKind::pen);
    if (pen && pen->style != PenStyle::none) {
        Painter painter = painter_for(handle);
        painter.draw_line(context->position, { x, y }, pen->color, pen->width);
    }
    context->position = { x, y };
}

// Right and bottom are exclusive, and an empty or reversed box draws nothing. The selected brush
// fills the inside and the selected pen draws the outline; either may be absent.
void rectangle(Handle handle, int left, int top, int right, int bottom)
{
    DeviceContext* context = find_context(handle);
    if (!context || right <= left || bottom <= top)
        return;
    auto* pen = state().handles().find<Pen>(context->pen, ObjectKind::pen);
    auto* brush = state().handles().find<Brush>(context->brush, ObjectKind::brush);
    Painter painter = painter_for(handle);
    // Painting and noting go together, so that texts and frames recorded under the filled area are
    // dropped from the accessible tree's data.
    auto fill = [&](const Rect& area, Color color) {
        painter.fill_rect(area, color);
        note_painted_over(*context, area);
    };
    Rect box { left, top, right, bottom };
    if (!pen || pen->style == PenStyle::none) {
        // Without a pen the inside reaches one pixel less far right and down.
        if (brush && !brush->hollow)
            fill({ left, top, right - 1, bottom - 1 }, brush->color);
        return;
    }
    int width = std::max(pen->width, 1);
    if (pen->style == PenStyle::inside_frame || width == 1) {
        // Only an unfilled one-pixel outline is noted as a frame. The bands filled afterwards do
        // not drop it again: in a box 3 wide and high the middle is at offset 1, while the bands
        // cover offsets 0 and 2.
        Rect inside = box.inset(width);
        if (brush && !brush->hollow)
            fill(inside, brush->color);
        else if (width == 1)
            note_drawn_frame(*context, box);
        // The rings of the pen, each one pixel inside the last, cover the
        // box but for the part inside them: four bands, or all of it.
        if (inside.is_empty()) {
            // A box 2 wide and high with a pen of width 1 has no inside left, so the pen's colour
            // covers all of it.
            fill(box, pen->color);
            return;
        }
        // For a box from 0 to 10 and width 2 the inside runs from 2 to 8. The top and bottom bands
        // take the full width, and the side bands only the rows from 2 to 8, so no pixel is filled
        // twice.
        fill({ box.left, box.top, box.right, inside.top }, pen->color);
        fill({ box.left, inside.bottom, box.right, box.bottom }, pen->color);
        fill({ box.left, inside.top, inside.left, inside.bottom }, pen->color);
        fill({ inside.right, inside.top, box.right, inside.bottom }, pen->color);
        return;
    }
    // A wide solid pen is centred on the outline.
    if (brush && !brush->hollow)
        fill(box.inset(width / 2 + 1), brush->color);
    // The corners are the last pixels inside the exclusive edges: a box from 0 to 10 has its
    // corners at 0 and 9. The remainder by 4 below leads the last side back to the first corner.
    Point corners[] = { { left, top }, { right - 1, top }, { right - 1, bottom - 1 }, { left, bottom - 1 } };
    for (int side = 0; side < 4; ++side)
        painter.draw_line(corners[side], corners[(side + 1) % 4], pen->color, width);
}

// Takes its brush as an argument and ignores the one selected into the context. A hollow brush or
// an unknown handle draws nothing.
void fill_rect(Handle handle, const Rect& rect, Handle brush_handle)
{
    auto* brush = state().handles().find<Brush>(brush_handle, ObjectKind::brush);
    DeviceContext* context = find_context(handle);
    if (!context || !brush || brush->hollow)
        return;
    Painter painter = painter_for(handle);
    painter.fill_rect(rect, brush->color);
    note_painted_over(*context, rect);
}

// The ring is not noted as painted over, so the texts recorded beneath it can still be read out.
void draw_focus_rect(Handle handle, const Rect& rect)
{
    if (!find_context(handle))
        return;
    Painter painter = painter_for(handle);
    bevel::focus_ring(painter, rect);
}

void set_pixel(Handle handle, int x, int y, Color color)
{
    if (!find_context(handle))
        return;
    Painter painter = painter_for(handle);
    painter.set_pixel(x, y, color);
}

// Reads the framebuffer without the painter's clip, so a point covered by a child gives the
// child's pixel. A logical pixel is read at its upper left device pixel: with origin (1, 20) and
// scale 2, the point (3, 4) is read at (8, 48).
Color get_pixel(Handle handle, int x, int y)
{
    DeviceContext* context = find_context(handle);
    Window* window = context ? find_window(context->window) : nullptr;
    if (!window)
        return 0;
    Point origin = inner_origin_in_framebuffer(*window);
    int scale = state().scale();
    return top_level(*window)->pixels().pixel((origin.x + x) * scale, (origin.y + y) * scale);
}

// The point is the upper left corner of the text's band. An opaque context fills the band before
// the letters are drawn; the other order would wipe them out.
void text_out(Handle handle, int x, int y, std::string_view text)
{
    DeviceContext* context = find_context(handle);
    if (!context || text.empty())
        return;
    const Font& font = context_font(*context);
    Painter painter = painter_for(handle);
    Rect band = Rect::from_size(x, y, font.text_width(text), font.metrics().height);
    if (context->opaque)
        painter.fill_rect(band, context->background_color);
    font.draw(painter, x, y, text, context->shown_text_color());
    note_drawn_text(*context, band, band, text);
}

// Lines are laid out to the width of rect, but the band noted is what they really cover. Without a
// background the pixels between the letters stay as they were.
void draw_text(Handle handle, const Rect& rect, std::string_view text, unsigned format)
{
    DeviceContext* context = find_context(handle);
    if (!context)
        return;
    const Font& font = context_font(*context);
    TextLayout layout(font, text, format, rect.width());
    Painter painter = painter_for(handle);
    std::optional<Color> background;
    if (context->opaque)
        background = context->background_color;
    layout.draw(painter, rect, context->shown_text_color(), background);
    note_drawn_text(*context, layout.bounds(rect), rect, text);
}

// Packs the width into the low 16 bits and the height into the high ones: 50 by 16 gives
// 0x00100032. The width is capped at 0xFFFF so that it cannot spill into the height.
uint32_t get_text_extent(Handle handle, std::string_view text)
{
    DeviceContext* context = find_context(handle);
    if (!context)
        return 0;
    const Font& font = context_font(*context);
    auto width = static_cast<uint32_t>(std::min(font.text_width(text), 0xFFFF));
    return width | (static_cast<uint32_t>(font.metrics().height) << 16);
}

// An unknown handle gets the system font's metrics here, not zeros.
Font::Metrics text_metrics(Handle handle)
{
    DeviceContext* context = find_context(handle);
    return context ? context_font(*context).metrics() : state().system_font()->metrics();
}

Handle get_stock_object(int object)
{
    return state().stock_object(object);
}

// A style other than the two named ones gives a solid pen, and a width below 1 becomes 1.
Handle create_pen(int pen_style_value, int width, Color color)
{
    PenStyle kind = pen_style_value == pen_style::NONE ? PenStyle::none
        : pen_style_value == pen_style::INSIDE_FRAME   ? PenStyle::inside_frame
                                                       : PenStyle::solid;
    return state().handles().add(std::make_unique<Pen>(kind, std::max(width, 1), color & 0x00FFFFFF));
}

Handle create_solid_brush(Color color)
{
    return state().handles().add(std::make_unique<Brush>(color & 0x00FFFFFF, false));
}

// A height of zero or less becomes 16. The weight only matters as being below 700 or not, so 400
// and 600 ask for the same font.
Handle create_font(int height, int weight)
{
    auto font = state().fonts().open(height > 0 ? height : 16, weight >= 700);
    if (!font)
        return 0;
    return state().handles().add(std::make_unique<FontObject>(std::move(font)));
}

// Icons count as stock because load_icon() gives the same handle to everyone who asks.
bool is_stock_object(Handle object)
{
    Object* found = Platform::exists() ? state().handles().find(object) : nullptr;
    if (!found)
        return false;
    switch (found->kind()) {
    case ObjectKind::pen:
        return static_cast<Pen*>(found)->stock;
    case ObjectKind::brush:
        return static_cast<Brush*>(found)->stock;
    case ObjectKind::font:
        return static_cast<FontObject*>(found)->stock;
    case ObjectKind::icon:
        return true;
    default:
        return false;
    }
}

// Windows, contexts and menus are refused, as are stock objects. A context that still has the
// deleted pen or brush selected then finds nothing behind the handle and draws as if it had none.
bool delete_object(Handle object)
{
    ObjectKind kind = Platform::exists() ? state().handles().kind_of(object) : ObjectKind::none;
    if (kind != ObjectKind::pen && kind != ObjectKind::brush && kind != ObjectKind::font)
        return false;
    if (is_stock_object(object))
        return false;
    state().handles().remove(object);
    return true;
}

static std::optional<BuiltinIcon> builtin_image(int icon)
{
    switch (icon) {
    case icon_id::APPLICATION:
        return BuiltinIcon::application;
    case icon_id::QUESTION:
        return BuiltinIcon::question;
    case icon_id::EXCLAMATION:
        return BuiltinIcon::exclamation;
    case icon_id::STOP:
        return BuiltinIcon::stop;
    case icon_id::INFORMATION:
        return BuiltinIcon::information;
    default:
        return std::nullopt;
    }
}

namespace {
// An icon is loaded once per platform; later loads give the same handle.
struct LoadedIcons : Platform::Extension {
    static const char KEY;
    std::map<int, Handle> handles;
};
const char LoadedIcons::KEY = 0;
}

Handle load_icon(int icon)
{
    std::optional<BuiltinIcon> image = builtin_image(icon);
    if (!image)
        return 0;
    // The first request creates an entry of 0, which is no stock object, so the icon is made and
    // its handle stored through the reference. Later requests find it and skip that.
    Handle& loaded = state().extension<LoadedIcons>().handles[icon];
    if (!is_stock_object(loaded))
        loaded = state().handles().add(std::make_unique<IconObject>(*image));
    return loaded;
}

bool draw_icon(Handle handle, int x, int y, Handle icon)
{
    auto* object = state().handles().find<IconObject>(icon, ObjectKind::icon);
    if (!find_context(handle) || !object)
        return false;
    Painter painter = painter_for(handle);
    int scale = painter.scale();
    // The icon is made at its final size and placed in device pixels, so it is not enlarged from a
    // small image: at scale 2 the point (10, 5) becomes (20, 10).
    Painter device = painter.in_device_pixels();
    builtin_icon(object->builtin, IconImage::SIZE * scale).draw(device, x * scale, y * scale);
    return true;
}

} // namespace platform
