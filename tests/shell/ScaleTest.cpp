#include "config/Settings.h"
#include "drill/Answer.h"
#include "drill/DrillState.h"
#include "drill/Generator.h"
#include "support/ProgramFixture.h"

#include <set>
#include <vector>

using namespace platform;

// The program on a screen of twice the density: every window is twice its
// size, and whatever is not text or an icon is the picture at the normal
// density with each pixel made a 2 x 2 square. Text and icons are drawn anew
// at the larger size, so they are looked at (the screenshots), not compared.

namespace {

struct Windows {
    Surface main;
    Surface alert;
    Surface configure;
};

// The flat colours the windows are drawn with: the platform's own and the
// program's pens and text colours. The soft edges of glyphs and the shading
// of icons are mixtures of them, and are not among them.
std::set<Color> flat_colours()
{
    std::set<Color> flat { rgb(0, 0, 0), rgb(255, 255, 255), rgb(192, 192, 192), rgb(128, 128, 128),
        rgb(0, 0, 255) };
    for (int which = 0; which <= static_cast<int>(SystemColor::frame); ++which)
        flat.insert(system_color(static_cast<SystemColor>(which)));
    return flat;
}

// The boxes of text and icons: the bounding boxes of the groups of mixed
// pixels, each widened by a margin, so that a glyph drawn at the larger size
// lies inside the box of its smaller self.
std::vector<Rect> text_and_icon_boxes(const Surface& picture)
{
    constexpr int MARGIN = 2;
    std::set<Color> flat = flat_colours();
    int width = picture.width();
    int height = picture.height();
    std::vector<uint8_t> near_ink(static_cast<size_t>(width * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!flat.contains(picture.pixel(x, y)))
                for (int dy = -MARGIN; dy <= MARGIN; ++dy)
                    for (int dx = -MARGIN; dx <= MARGIN; ++dx)
                        if (x + dx >= 0 && y + dy >= 0 && x + dx < width && y + dy < height)
                            near_ink[static_cast<size_t>((y + dy) * width + x + dx)] = 1;
    std::vector<Rect> boxes;
    std::vector<Point> stack;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (near_ink[static_cast<size_t>(y * width + x)] != 1)
                continue;
            Rect box;
            stack.push_back({ x, y });
            near_ink[static_cast<size_t>(y * width + x)] = 2;
            while (!stack.empty()) {
                Point at = stack.back();
                stack.pop_back();
                box = box.united(Rect::from_size(at.x, at.y, 1, 1));
                for (Point next : { Point { at.x + 1, at.y }, Point { at.x - 1, at.y }, Point { at.x, at.y + 1 },
                         Point { at.x, at.y - 1 } })
                    if (next.x >= 0 && next.y >= 0 && next.x < width && next.y < height
                        && near_ink[static_cast<size_t>(next.y * width + next.x)] == 1) {
                        near_ink[static_cast<size_t>(next.y * width + next.x)] = 2;
                        stack.push_back(next);
                    }
            }
            boxes.push_back(box);
        }
    return boxes;
}

struct Comparison {
    int outside = 0;   // pixels outside every box
    int differing = 0; // of those, the ones whose square is not the pixel
    int finer = 0;     // squares inside the boxes that are not of one colour
};

Comparison compare_enlarged(const Surface& normal, const Surface& doubled)
{
    std::vector<Rect> boxes = text_and_icon_boxes(normal);
    Comparison result;
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x) {
            Color pixel = normal.pixel(x, y);
            bool in_box = false;
            for (const Rect& box : boxes)
                in_box = in_box || box.contains({ x, y });
            Color square[4] = { doubled.pixel(2 * x, 2 * y), doubled.pixel(2 * x + 1, 2 * y),
                doubled.pixel(2 * x, 2 * y + 1), doubled.pixel(2 * x + 1, 2 * y + 1) };
            if (in_box) {
                result.finer += !(square[0] == square[1] && square[1] == square[2] && square[2] == square[3]);
                continue;
            }
            ++result.outside;
            bool same = true;
            for (Color device : square)
                same = same && device == pixel;
            result.differing += same ? 0 : 1;
        }
    return result;
}

class ScaleTest : public ProgramTest {
protected:
    // The main window with a fixed problem, the alert of an answer to it, and
    // the configure window, as the program shows them at the scale.
    Windows take(int scale)
    {
        start_platform(1024, 768, scale);
        Windows windows;
        then([] {
            W_TYPE = 1;
            UI_RANDOMIZE(13);
            P_SELECTPROBLEM();
            invalidate(UI_WINDOWHANDLE(1));
        });
        then([this, &windows] {
            windows.main = window_shot(UI_WINDOWHANDLE(1));
            click_control(102);
        });
        then([this, &windows] {
            windows.alert = window_shot(active_window());
            backend().press_key(key::ENTER);
        });
        then([this] { backend().press_key('C', key::WITH_ALT); });
        then([&windows] {
            windows.configure = window_shot(UI_WINDOWHANDLE(2));
            W_TALLY = {};
        });
        run_program();
        return windows;
    }
};

} // namespace

TEST_F(ScaleTest, EverythingButTextAndIconsIsTheNormalPictureEnlargedTwice)
{
    Windows normal = take(1);
    Windows doubled = take(2);
    struct Case {
        const char* name;
        const Surface& normal;
        const Surface& doubled;
    };
    for (const Case& test : { Case { "main", normal.main, doubled.main }, Case { "alert", normal.alert, doubled.alert },
             Case { "configure", normal.configure, doubled.configure } }) {
        SCOPED_TRACE(test.name);
        ASSERT_GT(test.normal.width(), 0);
        EXPECT_EQ(test.doubled.width(), 2 * test.normal.width());
        EXPECT_EQ(test.doubled.height(), 2 * test.normal.height());
        save_png(test.doubled, std::string("scale2-") + test.name);
        Comparison comparison = compare_enlarged(test.normal, test.doubled);
        EXPECT_EQ(comparison.differing, 0) << "of " << comparison.outside << " pixels outside the text and icons";
        EXPECT_GT(comparison.outside, test.normal.width() * test.normal.height() / 2)
            << "text and icons are not most of the window";
        EXPECT_GT(comparison.finer, 200) << "text and icons are drawn at the larger size, not enlarged";
    }
    expect_golden(doubled.main, "main-addition-column-scale2");
}

// Input comes in device pixels and is mapped back: a click on an answer
// button where it shows at twice the size answers it.
TEST_F(ScaleTest, AClickWhereAButtonShowsAtTwiceTheSizeAnswersIt)
{
    start_platform(1024, 768, 2);
    then([this] {
        EXPECT_EQ(system_metric(metric::SCREEN_WIDTH), 1024);
        Rect button = window_rect(UI_FINDCONTROL(104));
        backend().click(2 * button.left + 3, 2 * button.bottom - 3);
    });
    then([this] {
        EXPECT_NE(active_window(), UI_WINDOWHANDLE(1)) << "the alert is open";
        EXPECT_EQ(W_CHOICE, 2);
        backend().press_key(key::ENTER);
    });
    then([] { W_TALLY = {}; });
    run_program();
}

// The primary display may lie elsewhere on the desktop than at (0, 0), right
// of another one, say: the windows are centred on it, the alert too, and a
// click where a button shows there reaches it.
using DisplayTest = ProgramTest;

TEST_F(DisplayTest, WindowsAreCentredOnAPrimaryDisplayAwayFromTheOrigin)
{
    struct Case {
        int scale;
        Point origin;
    };
    for (Case test : { Case { 1, { 1920, 0 } }, Case { 1, { -1024, 300 } }, Case { 2, { 1280, 0 } } }) {
        SCOPED_TRACE(testing::Message() << "display at " << test.origin.x << ", " << test.origin.y << ", scale "
                                        << test.scale);
        start_platform(1024, 768, test.scale, test.origin);
        auto centred = [&](int width, int height) {
            return Rect::from_size(test.origin.x + test.scale * ((1024 - width) / 2),
                test.origin.y + test.scale * ((768 - height) / 2), test.scale * width, test.scale * height);
        };
        then([&] {
            EXPECT_EQ(backend().desktop_rect(UI_WINDOWHANDLE(1)), centred(367, 270));
            click_control(103);
        });
        then([&] {
            EXPECT_EQ(W_CHOICE, 1) << "the click reached the second answer button";
            Handle alert = active_window();
            ASSERT_NE(alert, UI_WINDOWHANDLE(1));
            Rect outer = window_rect(alert);
            EXPECT_EQ(backend().desktop_rect(alert), centred(outer.width(), outer.height()));
            backend().press_key(key::ENTER);
        });
        then([] { W_TALLY = {}; });
        run_program();
    }
}

// The screen changes under the running program, as a tablet turned or a
// page zoomed changes it in the browser: every window is drawn again at the
// new scale, pixel for pixel as a program started at that scale draws it,
// and put back on the new screen, the centred ones still centred.
TEST_F(ScaleTest, AChangedScreenHasEveryWindowDrawnAgainAndPutBackOnIt)
{
    start_platform(1024, 768, 1);
    auto change_screen = [this](int width, int height, int scale) {
        backend().set_scale(scale);
        backend().set_screen_size(width, height);
        InputEvent changed;
        changed.type = InputEvent::Type::screen_changed;
        backend().inject(changed);
    };
    then([] {
        W_TYPE = 1;
        UI_RANDOMIZE(13);
        P_SELECTPROBLEM();
        invalidate(UI_WINDOWHANDLE(1));
    });
    then([&] { change_screen(1024, 768, 2); });
    then([this] {
        expect_golden(window_shot(UI_WINDOWHANDLE(1)), "main-addition-column-scale2");
        EXPECT_EQ(backend().desktop_rect(UI_WINDOWHANDLE(1)), Rect::from_size(2 * 328, 2 * 249, 2 * 367, 2 * 270));
    });
    // A phone turned to landscape: 640 x 324 at scale 1. The configure
    // window, taller than that screen, starts at its top edge.
    then([&] { change_screen(640, 324, 1); });
    then([this] {
        EXPECT_EQ(window_rect(UI_WINDOWHANDLE(1)), Rect::from_size((640 - 367) / 2, (324 - 270) / 2, 367, 270));
        Rect configure = window_rect(UI_WINDOWHANDLE(2));
        EXPECT_EQ(configure.top, 0);
        EXPECT_EQ(configure.left, (640 - configure.width()) / 2);
        save_png(screenshot(), "screen-changed-landscape");
        uint16_t right = 102;
        while (right < 106 && W_GUESS[right - 102] != W_ANSWER)
            ++right;
        click_control(right);
    });
    then([this] {
        EXPECT_NE(active_window(), UI_WINDOWHANDLE(1)) << "a click where the moved button shows answers it";
        EXPECT_TRUE(window_rect(active_window()).intersected({ 0, 0, 640, 324 }) == window_rect(active_window()))
            << "the alert lies on the screen";
        backend().press_key(key::ENTER);
    });
    then([] { W_TALLY = {}; });
    run_program();
}
