// The rotation menu: its buttons, their actions and its differences from
// the main menu's protocol.
#include "layout/layout.h"
#include "support/golden.h"
#include "ui/ui.h"
#include "ui_fixture.h"
#include "view/matrices.h"
#include "view/view.h"

namespace {

std::vector<int> fill_button() { return UiTest::region(MENU_BUTTONS[2]); }

class RotationMenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        build_cube();
        initmouse();
        cleardevice();
        show_projection_banner(0);
        draw_hull_wireframe(2);
        setfillstyle(SOLID_FILL, BLACK);
        bar3d(0, DRAWING_AREA.y1, MENU_BUTTONS[0].x2, getmaxy(), 0, 0);
        mouseon();  // the main menu polls with the pointer shown
    }
};

TEST_F(RotationMenuTest, FillLabelGainsAnSAfterItsFirstHighlight) {
    EXPECT_FALSE(run("", run_rotation_menu));
    expect_golden("rotation-menu");  // "Fill visible faces"
    const std::vector<int> first = fill_button();
    EXPECT_EQ(getpixel(2, 202), YELLOW);
    EXPECT_EQ(getpixel(0, 400), RED);
    EXPECT_GT(count(1, 401, 209, 459, RED), 50) << "BACK in red";

    SetUp();
    EXPECT_FALSE(run(on_button(2) + OFF_BUTTONS, run_rotation_menu));
    expect_golden("rotation-menu-fill-visited");  // "Fill visibles faces"
    EXPECT_NE(fill_button(), first);
}

TEST_F(RotationMenuTest, RotationButtonsTurnEveryReleaseAndDrawTheWireframe) {
    struct Case {
        int button, axis;
        const char* golden;
    } cases[] = {
        {0, AXIS_OX, "rotation-ox-twice"}, {1, AXIS_OY, "rotation-oy-twice"}, {3, AXIS_OZ, "rotation-oz-twice"}};
    for (const Case& c : cases) {
        SetUp();
        EXPECT_FALSE(run(on_button(c.button) + CLICK_ONCE + CLICK_ONCE + OFF_BUTTONS, run_rotation_menu));
        EXPECT_TRUE(same_vertices(matrices.vertex, turned({c.axis, c.axis}))) << "button " << c.button + 1;
        expect_golden(c.golden);
    }

    // Rotations accumulate across buttons.
    SetUp();
    EXPECT_FALSE(run(on_button(0) + CLICK_ONCE + on_button(1) + CLICK_ONCE + on_button(3) + CLICK_ONCE + OFF_BUTTONS,
                     run_rotation_menu));
    EXPECT_TRUE(same_vertices(matrices.vertex, turned({2, 0, 1})));
}

TEST_F(RotationMenuTest, FillButtonDrawsTheVisibleFacesWithoutTurning) {
    EXPECT_FALSE(run(on_button(0) + CLICK_ONCE + on_button(2) + CLICK_ONCE + OFF_BUTTONS, run_rotation_menu));
    EXPECT_TRUE(same_vertices(matrices.vertex, turned({AXIS_OX})));
    expect_golden("rotation-fill-after-ox");
}

TEST_F(RotationMenuTest, AfterAnActionTheRestoreIsUnchangedAndTheNextHighlightBlack) {
    // The actions change the drawing colour and text style; the restore after
    // one must match the restore after a mere visit, and the button below,
    // entered in the same pass, must be highlighted in black.
    for (int acted : {0, 1, 2, 3}) {
        SetUp();
        EXPECT_FALSE(run(on_button(acted) + OFF_BUTTONS, run_rotation_menu));
        const std::vector<int> visited = button_inside(acted);

        SetUp();
        EXPECT_FALSE(run(on_button(acted) + CLICK_ONCE + on_button(acted + 1), run_rotation_menu));
        EXPECT_EQ(button_inside(acted), visited) << "button " << acted + 1;
        const int next = acted + 1;
        const ScreenRect& b = MENU_BUTTONS[next];
        const int area = (b.x2 - b.x1 - 1) * (b.y2 - b.y1 - 1);
        EXPECT_GT(count(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, BLACK), 50) << "button " << next + 1;
        EXPECT_EQ(
            count(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, BLACK) + count(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, BLUE),
            area)
            << "button " << next + 1;
        EXPECT_EQ(getpixel(b.x1, b.y1 + 10), BLACK) << "outline of button " << next + 1;
    }
}

TEST_F(RotationMenuTest, BackEndsTheMenuWithThePointerShownAndSansSerifSet) {
    EXPECT_TRUE(run(on_button(5) + CLICK_ONCE + CLICK_ONCE + OFF_BUTTONS, run_rotation_menu));
    EXPECT_TRUE(mouse_driver::pointer_shown());
    EXPECT_EQ(getcolor(), RED);
    textsettingstype text;
    gettextsettings(&text);
    EXPECT_EQ(text.font, SANS_SERIF_FONT);
    EXPECT_EQ(text.charsize, 3);
    fillsettingstype fill;
    getfillsettings(&fill);
    EXPECT_EQ(fill.pattern, SOLID_FILL);
    EXPECT_EQ(fill.color, YELLOW);
}

TEST_F(RotationMenuTest, ContinuousRotationRunsUntilAKeyAndRedrawsTheMenu) {
    // Hover the fill button first: the redraw brings back "Fill visible".
    EXPECT_FALSE(run("", run_rotation_menu));
    const std::vector<int> first = fill_button();
    SetUp();
    EXPECT_FALSE(run(on_button(2) + on_button(4) + CLICK_ONCE + "wait 2500\nkey x\nwait 20\n", run_rotation_menu));
    EXPECT_EQ(fill_button(), first);
    EXPECT_TRUE(keyboard::empty());
    // Key at 2.5 s: three one-second frames, about OZ, OX, OY.
    EXPECT_TRUE(same_vertices(matrices.vertex, turned({AXIS_OZ, AXIS_OX, AXIS_OY})));
    // On a cleared screen, the strip outlined in the white a cube frame
    // leaves, the menu at rest and the wireframe.
    expect_golden("cube-rotation-ended");
}

TEST_F(RotationMenuTest, OneClickDuringTheRotationStartsItAgainTwoAreDropped) {
    // While the cube turns the whole screen is cleared, banner included.
    EXPECT_FALSE(run(on_button(4) + CLICK_ONCE + "wait 1500\nclick\nwait 1000\nkey x\n", run_rotation_menu));
    EXPECT_EQ(count(TITLE_STRIP, YELLOW), 0) << "turning again";

    SetUp();
    EXPECT_FALSE(run(on_button(4) + CLICK_ONCE + "wait 1500\nclick\nclick\nwait 1000\nkey x\n", run_rotation_menu));
    EXPECT_GT(count(TITLE_STRIP, YELLOW), 10000) << "stopped, banner shown";
}

}  // namespace
