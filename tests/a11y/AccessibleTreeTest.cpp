#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "shared/Ids.h"
#include "support/PosedProblem.h"
#include "support/ProgramFixture.h"
#include "support/Speak.h"
#include "support/TreeDumps.h"

#include <functional>

using namespace platform;

// What a screen reader is told of each window, from the trees the platform
// hands to the pretend desktop once it says assistive technology listens.

namespace {

class AccessibleTreeTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        backend().set_accessibility(true);
    }
    void TearDown() override
    {
        speak(nullptr);
        ProgramTest::TearDown();
    }

    void start_in(const char* language)
    {
        speak(language);
        start_platform(1024, 768);
        backend().set_accessibility(true);
    }

    const AccessibleTree& tree_of(Handle window)
    {
        present_changed_windows();
        const AccessibleTree* tree = backend().tree(window);
        EXPECT_NE(tree, nullptr) << "no tree for window " << window;
        static const AccessibleTree none;
        return tree ? *tree : none;
    }


    // What a screen reader needs of every node the keyboard can reach: a
    // role, a name and a place inside the window; and of the active window,
    // exactly one node with the focus.
    static void expect_readable(const AccessibleTree& tree, const std::string& state)
    {
        Rect window = tree.root.bounds;
        int focused = 0;
        std::function<void(const AccessibleNode&)> check = [&](const AccessibleNode& node) {
            focused += node.has(accessible_state::FOCUSED) ? 1 : 0;
            if (node.has(accessible_state::FOCUSABLE)) {
                std::string what = state + ": " + std::string(accessible_role_name(node.role)) + " " + node.name;
                EXPECT_FALSE(node.name.empty()) << what << " has no name";
                EXPECT_FALSE(node.bounds.is_empty()) << what;
                EXPECT_EQ(node.bounds.intersected(window), node.bounds) << what << " lies outside its window";
            }
            for (const AccessibleNode& child : node.children)
                check(child);
        };
        check(tree.root);
        if (tree.root.has(accessible_state::ACTIVE)) {
            EXPECT_EQ(focused, 1) << state << ": the active window has " << focused << " focused nodes";
            EXPECT_NE(find_accessible_node(tree.root, tree.focus), nullptr) << state;
        }
    }
    void expect_golden_tree(Handle window, const std::string& name)
    {
        const AccessibleTree& tree = tree_of(window);
        expect_readable(tree, name);
        expect_tree_dump(tree, name);
    }

    // The windows in the states of the golden pictures, each dump stored as
    // tests/golden/trees/<state>.<language>.txt.
    void dump_every_window(const std::string& language)
    {
        auto dump_active = [this, language](const char* state) {
            then([this, language, state] {
                expect_golden_tree(active_window(), std::string(state) + '.' + language);
                backend().press_key(key::ENTER);
            });
        };
        then([] {
            W_TYPE = 1;
            UI_RANDOMIZE(13);
            P_SELECTPROBLEM();
            invalidate(UI_WINDOWHANDLE(1));
        });
        then([this, language] { expect_golden_tree(UI_WINDOWHANDLE(1), "main." + language); });
        then([this] {
            pose_problem(7, "+", 5, 1, 12, { 11, 12, 13, 14, 15 });
            click_control(103);
        });
        dump_active("alert-very-good");
        then([this] {
            pose_problem(24, "\xC3\xB7", 6, 8, 4, { 4, 3, -1, 5, 6 });
            click_control(104);
        });
        dump_active("alert-sorry-wrong");
        // The menu's items by their place, chosen as a screen reader chooses them.
        auto choose = [this](size_t item) {
            then([this, item] {
                backend().act(UI_WINDOWHANDLE(1), accessible_id::menu_bar_item(item), AccessibleAction::press);
            });
        };
        choose(1);
        then([this] { click_control(201); });
        then([this, language] {
            expect_golden_tree(UI_WINDOWHANDLE(2), "configure-add-chosen." + language);
            click_control(207);
        });
        // "Practice…" of the window menu, pressed as a screen reader presses it.
        then([this] {
            backend().act(UI_WINDOWHANDLE(1), accessible_id::window_menu_item(MN_PRACTICE), AccessibleAction::press);
        });
        then([this, language] {
            EXPECT_TRUE(is_window_visible(UI_WINDOWHANDLE(3)));
            EXPECT_EQ(active_window(), UI_WINDOWHANDLE(3));
            expect_golden_tree(UI_WINDOWHANDLE(3), "practice." + language);
            backend().press_key(key::ESCAPE);
        });
        choose(2);
        dump_active("about");
        choose(3);
        dump_active("help");
        choose(0);
        dump_active("totals");
        EXPECT_EQ(run(P_MAIN), 0);
    }
};

} // namespace

TEST_F(AccessibleTreeTest, GoldenTreesInEnglish)
{
    dump_every_window("en");
}

TEST_F(AccessibleTreeTest, GoldenTreesInGerman)
{
    start_in("de");
    dump_every_window("de");
}

// The window menu opens in a window of its own; the main window's tree says
// which of its items the keyboard selected there.
TEST_F(AccessibleTreeTest, TheOpenWindowMenuShowsItsSelectedItem)
{
    then([this] { backend().act(UI_WINDOWHANDLE(1), accessible_id::WINDOW_MENU, AccessibleAction::press); });
    then([this] { backend().press_key(key::DOWN); });
    std::vector<std::string> selected;
    then([&] {
        const AccessibleNode* menu = find_accessible_node(tree_of(UI_WINDOWHANDLE(1)).root, accessible_id::WINDOW_MENU);
        ASSERT_NE(menu, nullptr);
        for (const AccessibleNode& item : menu->children)
            if (item.has(accessible_state::SELECTED))
                selected.push_back(item.name);
        backend().press_key(key::ESCAPE);
    });
    run_program();
    EXPECT_EQ(selected, std::vector<std::string> { "Minimize" });
}
