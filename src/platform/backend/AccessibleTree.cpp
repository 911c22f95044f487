/*
 * Tidies text for node names, finds nodes by id and writes a whole tree as text. A dump runs depth
 * first: dump_accessible_tree hands the root to dump_node, which appends the node's line to one
 * shared string and then calls itself for each child. The words for roles, states and actions come
 * from the small helpers before it. Nothing here changes a tree or keeps state between calls, so
 * equal trees give equal dumps.
 */
#include "AccessibleTree.h"

#include <array>
#include <utility>

namespace platform {

std::string plain_accessible_text(std::string_view text)
{
    std::string result;
    // A blank is only owed here and is written when the next visible character arrives, so
    // trailing blanks vanish; while result is empty none is owed, which drops the leading ones. "
    // a \t b " gives "a b".
    bool blank = false;
    for (char character : text) {
        if (character == ' ' || character == '\t' || character == '\r' || character == '\n') {
            blank = !result.empty();
            continue;
        }
        if (blank)
            result += ' ';
        blank = false;
        result += character;
    }
    return result;
}

const AccessibleNode* find_accessible_node(const AccessibleNode& root, uint32_t id)
{
    // A parent is tested before its children. The pointer leads into the caller's tree and holds
    // only while that tree lives unchanged.
    if (root.id == id)
        return &root;
    for (const AccessibleNode& child : root.children)
        if (const AccessibleNode* found = find_accessible_node(child, id))
            return found;
    return nullptr;
}

std::string_view accessible_role_name(AccessibleRole role)
{
    // Without a default case, a compiler can warn when a new role has no name here.
    switch (role) {
    case AccessibleRole::frame:
        return "frame";
    case AccessibleRole::alert:
        return "alert";
    case AccessibleRole::dialog:
        return "dialog";
    case AccessibleRole::menu_bar:
        return "menu bar";
    case AccessibleRole::menu:
        return "menu";
    case AccessibleRole::menu_item:
        return "menu item";
    case AccessibleRole::push_button:
        return "push button";
    case AccessibleRole::check_box:
        return "check box";
    case AccessibleRole::radio_button:
        return "radio button";
    case AccessibleRole::label:
        return "label";
    case AccessibleRole::text_field:
        return "text field";
    case AccessibleRole::grouping:
        return "grouping";
    }
    return "unknown";
}

namespace {

std::string quoted(std::string_view text)
{
    std::string result = "\"";
    for (char character : text) {
        // Only the backslash is added here; the character itself follows through the last branch
        // below. UTF-8 sequences pass whole, as none of their bytes equals an ASCII character.
        if (character == '"' || character == '\\')
            result += '\\';
        if (character == '\n')
            result += "\\n";
        else if (character == '\t')
            result += "\\t";
        else if (character == '\r')
            result += "\\r";
        else
            result += character;
    }
    return result + '"';
}

template<typename Bits, size_t N>
std::string bit_names(Bits bits, const std::array<std::pair<Bits, const char*>, N>& names)
{
    std::string result;
    // Names come out in table order, not bit order, and a bit without a table entry is dropped
    // silently.
    for (const auto& [bit, name] : names)
        if (bits & bit)
            result.append(result.empty() ? "" : ",").append(name);
    return result;
}

std::string state_names(uint16_t states)
{
    using namespace accessible_state;
    // Reordering these rows changes the dumps: states 0x21 reads "active,focusable", though ACTIVE
    // is the higher bit.
    static constexpr std::array<std::pair<uint16_t, const char*>, 8> NAMES { {
        { ACTIVE, "active" },
        { FOCUSABLE, "focusable" },
        { FOCUSED, "focused" },
        { CHECKED, "checked" },
        { DEFAULT, "default" },
        { PRESSED, "pressed" },
        { SELECTED, "selected" },
        { DISABLED, "disabled" },
    } };
    return bit_names(states, NAMES);
}

std::string action_names(uint8_t actions)
{
    using namespace accessible_actions;
    static constexpr std::array<std::pair<uint8_t, const char*>, 3> NAMES { {
        { PRESS, "press" },
        { FOCUS, "focus" },
        { SET_VALUE, "set-value" },
    } };
    return bit_names(actions, NAMES);
}

void dump_node(const AccessibleNode& node, int depth, std::string& out)
{
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += accessible_role_name(node.role);
    if (!node.name.empty())
        out.append(1, ' ').append(quoted(node.name));
    // A text field shows its value even when empty, as value="".
    if (!node.value.empty() || node.role == AccessibleRole::text_field)
        out.append(" value=").append(quoted(node.value));
    if (!node.description.empty())
        out.append(" description=").append(quoted(node.description));
    if (!node.shortcut.empty())
        out.append(" shortcut=").append(node.shortcut);
    if (node.states)
        out.append(" states=").append(state_names(node.states));
    if (node.actions)
        out.append(" actions=").append(action_names(node.actions));
    const Rect& box = node.bounds;
    out.append(" at ").append(std::to_string(box.left)).append(1, ',').append(std::to_string(box.top));
    out.append(1, ' ').append(std::to_string(box.width())).append(1, 'x').append(std::to_string(box.height()));
    out.append(1, '\n');
    for (const AccessibleNode& child : node.children)
        dump_node(child, depth + 1, out);
}

} // namespace

std::string dump_accessible_tree(const AccessibleTree& tree)
{
    std::string out;
    dump_node(tree.root, 0, out);
    return out;
}

} // namespace platform
