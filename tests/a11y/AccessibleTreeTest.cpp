#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "support/ProgramFixture.h"
#include "support/TreeDumps.h"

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

    const AccessibleTree& tree_of(Handle window)
    {
        present_changed_windows();
        const AccessibleTree* tree = backend().tree(window);
        EXPECT_NE(tree, nullptr) << "no tree for window " << window;
        static const AccessibleTree none;
        return tree ? *tree : none;
    }

    // The problem of the golden picture of the written sum, drawn by a
    // whole repaint as the golden picture is.
    void pose_the_golden_sum()
    {
        then([] {
            W_TYPE = 1;
            UI_RANDOMIZE(13);
            P_SELECTPROBLEM();
            invalidate(UI_WINDOWHANDLE(1));
        });
    }
};

} // namespace

TEST_F(AccessibleTreeTest, GoldenTreeOfTheMainWindow)
{
    pose_the_golden_sum();
    while_running([this] { expect_tree_dump(tree_of(UI_WINDOWHANDLE(1)), "main.en"); });
}
