// The accessible tree of a top-level window, built when the desktop wants
// one: the root and the frame's menus first, then what the inner area holds
// (its controls and the texts drawn into it) in reading order.

#include "Accessibility.h"
#include "FrameHooks.h"
#include "FrameLayout.h"
#include "ReadingOrder.h"
#include "WindowApi.h"
#include "WindowInternals.h"

#include <algorithm>
#include <map>
#include <utility>

namespace platform {

using namespace internal;

namespace {

struct TreeState : Platform::Extension {
    static const char KEY;
    enum class Wanted : uint8_t {
        not_asked,
        no,
        yes
    };
    Wanted wanted = Wanted::not_asked;
    std::map<Handle, AccessibleTree> handed_over;
};
const char TreeState::KEY = 0;
TreeState& trees() { return state().extension<TreeState>(); }

// Window coordinates of a window's outer rectangle, for a node.
Rect bounds_in(const Window& top, Handle window)
{
    return window_rect(window).translated(-top.rect.left, -top.rect.top);
}

void describe_content(const Window& top, const Window& parent, std::vector<AccessibleNode>& nodes);

// A control that says nothing of itself (or a plain child window) leaves
// its children to stand in its place.
void describe_child(const Window& top, const Window& child, std::vector<AccessibleNode>& nodes)
{
    if (!child.is_visible_flag())
        return;
    AccessibleNode node;
    node.id = child.handle();
    if (!send_message(child.handle(), msg::DESCRIBE, 0, reinterpret_cast<Param>(&node))) {
        describe_content(top, child, nodes);
        return;
    }
    Param last_word = send_message(child.parent, msg::DESCRIBE_ITEM, child.id, reinterpret_cast<Param>(&node));
    if (last_word == describe_item::LEAVE_OUT)
        return;
    // What lies beyond its parent's inner area does not show.
    Rect parent_inner = client_rect_on_screen(child.parent).translated(-top.rect.left, -top.rect.top);
    node.bounds = bounds_in(top, child.handle()).intersected(parent_inner);
    if (!child.is_enabled())
        node.states |= accessible_state::DISABLED;
    if (state().focus == child.handle())
        node.states |= accessible_state::FOCUSED;
    describe_content(top, child, node.children);
    nodes.push_back(std::move(node));
}

// Lines laid out one under the other in the same column and colour (the
// operands of a sum written in columns) read as one label.
bool continues(const DrawnText& above, const DrawnText& below)
{
    return above.color == below.color && above.layout.left == below.layout.left
        && above.layout.right == below.layout.right && above.layout.bottom == below.layout.top;
}

void describe_drawn_texts(const Window& top, std::vector<AccessibleNode>& nodes)
{
    Rect inner = FrameLayout::inner(top);
    const DrawnText* previous = nullptr;
    for (size_t index = 0; index < top.drawn_texts.size(); ++index) {
        const DrawnText& text = top.drawn_texts[index];
        std::string name = plain_accessible_text(text.text);
        if (name.empty())
            continue;
        Rect bounds = text.band.translated(inner.left, inner.top);
        if (previous && continues(*previous, text) && !nodes.empty()) {
            nodes.back().name.append(1, ' ').append(name);
            nodes.back().bounds = nodes.back().bounds.united(bounds);
        } else {
            AccessibleNode node;
            node.id = accessible_id::drawn_text(index);
            node.role = AccessibleRole::label;
            node.name = std::move(name);
            node.bounds = bounds;
            nodes.push_back(std::move(node));
        }
        previous = &text;
    }
}

void describe_content(const Window& top, const Window& parent, std::vector<AccessibleNode>& nodes)
{
    for (Handle handle : parent.children)
        describe_child(top, *find_window(handle), nodes);
}

bool is_drawn_label(const AccessibleNode& node)
{
    return node.role == AccessibleRole::label && node.id >= accessible_id::DRAWN_TEXT && node.id < accessible_id::GROUPING;
}

// A frame with a drawn text standing on its top line holds what lies
// inside it, as a group named by that text ("Include these Problems");
// smaller frames first, so that a group may stand in a larger one.
void group_framed_nodes(const Window& top, std::vector<AccessibleNode>& nodes)
{
    Rect inner = FrameLayout::inner(top);
    std::vector<Rect> frames;
    auto area = [](const Rect& rect) { return rect.width() * rect.height(); };
    for (const Rect& frame : top.drawn_frames) {
        auto larger = std::find_if(frames.begin(), frames.end(), [&](const Rect& known) { return area(known) > area(frame); });
        frames.insert(larger, frame.translated(inner.left, inner.top));
    }
    for (size_t index = 0; index < frames.size(); ++index) {
        const Rect& frame = frames[index];
        auto caption = std::find_if(nodes.begin(), nodes.end(), [&frame](const AccessibleNode& node) {
            const Rect& band = node.bounds;
            return is_drawn_label(node) && band.top <= frame.top && band.bottom > frame.top && band.left >= frame.left
                && band.right <= frame.right;
        });
        if (caption == nodes.end())
            continue;
        AccessibleNode group;
        group.id = accessible_id::grouping(index);
        group.role = AccessibleRole::grouping;
        group.name = caption->name;
        group.bounds = frame;
        nodes.erase(caption);
        for (auto it = nodes.begin(); it != nodes.end();) {
            if (it->bounds.intersected(frame) == it->bounds && !it->bounds.is_empty()) {
                group.children.push_back(std::move(*it));
                it = nodes.erase(it);
            } else {
                ++it;
            }
        }
        nodes.push_back(std::move(group));
    }
}

// A text field is named by the label that comes right before it, as a
// reader who sees "Minimum" over a field takes it for the field's name.
void name_fields_by_their_labels(std::vector<AccessibleNode>& nodes)
{
    for (size_t index = 1; index < nodes.size(); ++index) {
        AccessibleNode& field = nodes[index];
        const AccessibleNode& before = nodes[index - 1];
        if (field.role == AccessibleRole::text_field && field.name.empty() && before.role == AccessibleRole::label)
            field.name = before.name;
    }
}

// Each level in reading order, and its fields named.
void put_in_reading_order(std::vector<AccessibleNode>& nodes)
{
    std::vector<Rect> rects;
    for (AccessibleNode& node : nodes) {
        rects.push_back(node.bounds);
        put_in_reading_order(node.children);
    }
    std::vector<AccessibleNode> ordered;
    for (size_t index : reading_order(rects))
        ordered.push_back(std::move(nodes[index]));
    nodes = std::move(ordered);
    name_fields_by_their_labels(nodes);
}

void describe_root(const Window& top, AccessibleNode& root)
{
    root.id = top.handle();
    if (!send_message(top.handle(), msg::DESCRIBE, 0, reinterpret_cast<Param>(&root))) {
        root.role = top.has_caption() ? AccessibleRole::frame : AccessibleRole::dialog;
        root.name = plain_accessible_text(top.text);
        root.actions = accessible_actions::FOCUS;
    }
    root.bounds = { 0, 0, top.rect.width(), top.rect.height() };
    if (state().active == top.handle())
        root.states |= accessible_state::ACTIVE;
    if (state().focus == top.handle())
        root.states |= accessible_state::FOCUSED;
}

uint32_t focused_node(const AccessibleNode& node)
{
    if (node.has(accessible_state::FOCUSED))
        return node.id;
    for (const AccessibleNode& child : node.children)
        if (uint32_t found = focused_node(child))
            return found;
    return 0;
}

// A menu or tooltip of its own window, that takes neither the activation
// nor the keyboard, says what it is itself or is no window to be read.
bool is_popup(const Window& window)
{
    return (window.style & style::TOPMOST) && !(window.style & (style::CAPTION | style::DIALOG_FRAME));
}

} // namespace

bool accessibility_on()
{
    if (!Platform::exists())
        return false;
    TreeState& current = trees();
    if (current.wanted == TreeState::Wanted::not_asked)
        current.wanted = state().backend().wants_accessibility() ? TreeState::Wanted::yes : TreeState::Wanted::no;
    return current.wanted == TreeState::Wanted::yes;
}

AccessibleTree accessible_tree_of(Handle handle)
{
    AccessibleTree tree;
    Window* top = find_window(handle);
    if (!top || top->parent)
        return tree;
    describe_root(*top, tree.root);
    if (is_popup(*top) && tree.root.role != AccessibleRole::menu)
        return tree;
    tree.window = handle;
    if (state().frame_hooks().describe_menus)
        state().frame_hooks().describe_menus(*top, tree.root.children);
    std::vector<AccessibleNode> content;
    describe_content(*top, *top, content);
    describe_drawn_texts(*top, content);
    group_framed_nodes(*top, content);
    put_in_reading_order(content);
    for (AccessibleNode& node : content)
        tree.root.children.push_back(std::move(node));
    tree.focus = focused_node(tree.root);
    return tree;
}

// A desktop that starts to listen only now gets the texts drawn before from
// a repaint of every window; one that stops frees what was kept for it.
void publish_accessible_trees()
{
    TreeState& current = trees();
    bool wanted = state().backend().wants_accessibility();
    bool was_wanted = current.wanted == TreeState::Wanted::yes;
    if (!wanted) {
        if (was_wanted)
            for (Handle top : state().z_order()) {
                find_window(top)->drawn_texts.clear();
                find_window(top)->drawn_frames.clear();
            }
        current.wanted = TreeState::Wanted::no;
        current.handed_over.clear();
        return;
    }
    if (current.wanted == TreeState::Wanted::no)
        for (Handle top : state().z_order())
            invalidate(top, nullptr, true);
    current.wanted = TreeState::Wanted::yes;
    std::erase_if(current.handed_over, [](const auto& entry) { return !find_window(entry.first); });
    // A change in one window can change another's tree (the focus, the
    // activation, the window menu's selection in its own popup), so any
    // change has every shown window's tree looked at again.
    bool any_stale = false;
    for (Handle handle : state().z_order())
        any_stale = std::exchange(find_window(handle)->tree_stale, false) || any_stale;
    if (!any_stale)
        return;
    for (Handle handle : state().z_order()) {
        if (!is_showing(*find_window(handle))) {
            current.handed_over.erase(handle);
            continue;
        }
        AccessibleTree tree = accessible_tree_of(handle);
        if (!tree.window)
            continue;
        auto known = current.handed_over.find(handle);
        if (known != current.handed_over.end() && known->second == tree)
            continue;
        current.handed_over[handle] = tree;
        state().backend().accessible_tree(current.handed_over[handle]);
    }
}

} // namespace platform
