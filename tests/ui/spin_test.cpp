// The continuous rotation: axis sequence, frame timing, screen and keys.
#include "ui_fixture.h"

#include "support/golden.h"

#include <algorithm>
#include <string>

#include "layout/layout.h"
#include "points/point_file.h"
#include "view/fit.h"
#include "platform/backend.h"
#include "ui/ui.h"
#include "view/matrices.h"
#include "view/view.h"

namespace {

// The cube's axis for frame 1, 2, ...: the count runs 1..51, then 3..51.
std::vector<int> cube_axes(int frames) {
    std::vector<int> out;
    for (int f = 1; f <= frames; f++) {
        const int i = f <= 51 ? f : 3 + (f - 52) % 49;
        out.push_back(i % 3);
    }
    return out;
}

class SpinUntilKeyTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        initmouse();
        mouseon();
    }
    void start_menu_screen() {
        cleardevice();
        show_rotation_banner(0);
        draw_rotation_menu();
        build_matrices();
        draw_matrix_wireframe();
        setcolor(BLACK);
    }
};

TEST_F(SpinUntilKeyTest, CubeCyclesTheAxesAndRepeatsOYAtTheWrap) {
    EXPECT_EQ(cube_axes(6), (std::vector<int>{1, 2, 0, 1, 2, 0}));
    const std::vector<int> wrap = cube_axes(53);
    EXPECT_EQ(std::vector<int>(wrap.begin() + 50, wrap.end()), (std::vector<int>{0, 0, 1}));

    build_cube();
    for (int frames : {1, 6, 51, 52, 53, 101, 102}) {
        start_menu_screen();
        const uint64_t t0 = platform::now_ms();
        const std::string script = "wait " + std::to_string(frames * 1000 - 500) + "\nkey x\n";
        EXPECT_TRUE(run(script, spin_until_key)) << frames;
        EXPECT_EQ(platform::now_ms() - t0, static_cast<uint64_t>(frames) * 1000) << frames;
        EXPECT_TRUE(same_vertices(matrices.vertex, turned(cube_axes(frames)))) << frames << " frames";
    }
}

TEST_F(SpinUntilKeyTest, KeyAlreadyWaitingDrawsNoFrame) {
    build_cube();
    start_menu_screen();
    keyboard::push_char('a');
    keyboard::push_char('b');
    const uint64_t t0 = platform::now_ms();
    EXPECT_TRUE(run("", spin_until_key));
    EXPECT_EQ(platform::now_ms(), t0);
    EXPECT_TRUE(same_vertices(matrices.vertex, turned({})));
    EXPECT_EQ(getch(), 'b') << "only one key is consumed";

    // The cube's screen was cleared: banner, buttons and wireframe on black.
    expect_golden("cube-spin-key-waiting");
    EXPECT_TRUE(mouse_driver::pointer_shown());
}

TEST_F(SpinUntilKeyTest, CubeClearsTheWholeScreenWhileTurning) {
    build_cube();
    start_menu_screen();
    EXPECT_FALSE(run("wait 2500\nmove 400 300\n", spin_until_key));
    EXPECT_FALSE(mouse_driver::pointer_shown());
    EXPECT_EQ(count(0, 0, MENU_BUTTONS[0].x2, getmaxy(), YELLOW), 0) << "menu gone";
    EXPECT_EQ(count(TITLE_STRIP, YELLOW), 0) << "banner gone";
}

// A file drawn scaled down turns on a cleared screen as a file that fits
// does, no banner or menu left from before (its faces are clipped to the
// area, as every fitted drawing is).
TEST_F(SpinUntilKeyTest, FittedFileClearsTheWholeScreenAndDrawsOnlyInTheArea) {
    const PointFile file = read_point_file(std::string(HULLDEMO_SOURCE_DIR) + "/examples/coplanar.txt");
    ASSERT_EQ(file.error, "");
    ReadPointList(file.points);
    fit_view_to_points();
    ASSERT_TRUE(view_fit.active);
    ASSERT_EQ(DoubleTriangle(), Degeneracy::None);
    ConstructHull();
    start_menu_screen();
    EXPECT_FALSE(run("wait 2500\nmove 400 300\n", spin_until_key));
    EXPECT_EQ(count(0, 0, MENU_BUTTONS[0].x2, getmaxy(), YELLOW), 0) << "menu gone";
    EXPECT_EQ(count(TITLE_STRIP, YELLOW), 0) << "banner gone";
    int outside = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            outside += (x < DRAWING_AREA.x1 || x > DRAWING_AREA.x2 || y < DRAWING_AREA.y1 || y > DRAWING_AREA.y2) &&
                       getpixel(x, y) != BLACK;
    EXPECT_EQ(outside, 0);
}

TEST_F(SpinUntilKeyTest, RandomSetDrawsAxesFromTheGeneratorAndKeepsTheMenu) {
    ReadVertices(12);
    DoubleTriangle();
    ConstructHull();
    ASSERT_EQ(points_were_generated, 1);
    start_menu_screen();
    const std::vector<int> menu = region(0, 0, 214, 479);
    const std::vector<int> strip = region(0, 0, 639, 84);

    // The axes of the first 40 frames with the clock at the scripted runner's
    // default calendar time (seed 1000000000 & 0xFFFF).
    const std::vector<int> axes = {2, 0, 2, 2, 1, 0, 1, 2, 2, 0, 0, 1, 1, 1, 2, 1, 0, 0, 0, 1,
                                   1, 1, 2, 0, 0, 1, 2, 1, 2, 0, 2, 1, 2, 2, 0, 2, 0, 0, 0, 2};
    for (int q = 0; q < 3; q++) EXPECT_NE(std::count(axes.begin(), axes.end(), q), 0) << q;

    EXPECT_FALSE(run("wait 39500\nmove 400 300\n", spin_until_key));
    EXPECT_EQ(region(0, 0, 214, 479), menu);
    EXPECT_EQ(region(0, 0, 639, 84), strip);
    EXPECT_TRUE(same_vertices(matrices.vertex, turned(axes)));

    // The same turns once a key ends it, then the closing drawing.
    SetUp();
    ReadVertices(12);
    DoubleTriangle();
    ConstructHull();
    start_menu_screen();
    EXPECT_TRUE(run("wait 39500\nkey x\n", spin_until_key));
    const Matrix4 shown = matrices.vertex;
    EXPECT_TRUE(same_vertices(shown, turned(axes)));
    // The banner, the buttons and the wireframe over the last frame.
    expect_golden("random-rotation-ended");
}

}  // namespace
