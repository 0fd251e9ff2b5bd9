// The main menu and the button protocol as its six buttons follow it.
#include "layout/layout.h"
#include "support/golden.h"
#include "ui/ui.h"
#include "ui_fixture.h"
#include "view/matrices.h"
#include "view/view.h"

namespace {

const ScreenRect (&BUTTON)[6] = MENU_BUTTONS;

// The four projection buttons and the golden picture of the cube's screen
// after a click on each.
struct ProjectionButton {
    int button;
    const char* golden;
};
constexpr ProjectionButton PROJECTION_BUTTONS[] = {
    {1, "main-menu-oxy"},
    {2, "main-menu-perspective"},
    {3, "main-menu-oyz"},
    {4, "main-menu-oblique"},
};

class MainMenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        build_cube();
        initmouse();
        // The resting looks of both menus, for comparison.
        setfillstyle(SOLID_FILL, YELLOW);
        draw_main_menu();
        for (int i = 0; i < 6; i++) main_look[i] = button_inside(i);
        draw_rotation_menu();
        for (int i = 0; i < 6; i++) rotation_look[i] = button_inside(i);
        first_view();
    }

    // The screen as the program flow leaves it for the menu.
    static void first_view() {
        setcolor(BLACK);  // as the chooser leaves it
        cleardevice();
        show_projection_banner(0);
        draw_hull_wireframe(2);
    }

    // The picture after a click on button i and a move away.
    std::vector<int> picture_after_click(int i) {
        SetUp();
        EXPECT_FALSE(run(on_button(i) + CLICK_ONCE + OFF_BUTTONS, run_main_menu));
        return picture();
    }

    std::vector<int> main_look[6];
    std::vector<int> rotation_look[6];
};

TEST_F(MainMenuTest, ShowsSixRestingButtonsAndEndsOnExit) {
    EXPECT_FALSE(run("", run_main_menu));
    expect_golden("main-menu");
    EXPECT_EQ(getpixel(2, 102), YELLOW);
    EXPECT_EQ(getpixel(0, 100), BLUE);
    EXPECT_EQ(getpixel(0, 400), RED) << "EXIT is drawn last";
    for (int i = 0; i < 5; i++) {
        const ScreenRect& b = BUTTON[i];
        EXPECT_GT(count(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, BLUE), 50) << "label of button " << i + 1;
    }
    EXPECT_GT(count(1, 401, 209, 459, RED), 50);
    EXPECT_TRUE(mouse_driver::pointer_shown());

    SetUp();
    EXPECT_TRUE(run(on_button(5) + CLICK_ONCE + CLICK_ONCE + OFF_BUTTONS, run_main_menu));
    EXPECT_FALSE(mouse_driver::pointer_shown());
    EXPECT_EQ(button_inside(5), main_look[5]) << "EXIT restored before the menu ends";
}

TEST_F(MainMenuTest, HighlightIsBlackOnBlueUntilThePointerLeaves) {
    for (int i = 0; i < 6; i++) {
        SetUp();
        EXPECT_FALSE(run(on_button(i), run_main_menu));
        const ScreenRect& b = BUTTON[i];
        EXPECT_EQ(getpixel(b.x1 + 2, b.y1 + 2), BLUE) << i;
        EXPECT_EQ(getpixel(b.x1, b.y1 + 10), BLACK) << i;
        EXPECT_EQ(count(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, YELLOW), 0) << i;
        EXPECT_GT(count(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, BLACK), 50) << i;

        SetUp();
        EXPECT_FALSE(run(on_button(i) + OFF_BUTTONS, run_main_menu));
        EXPECT_EQ(button_inside(i), main_look[i]) << i;
    }
}

TEST_F(MainMenuTest, ProjectionButtonsDrawTheirBannerAndProjection) {
    for (const ProjectionButton& c : PROJECTION_BUTTONS) {
        SetUp();
        EXPECT_FALSE(run(on_button(c.button) + CLICK_ONCE + OFF_BUTTONS, run_main_menu));
        expect_golden(c.golden);
        EXPECT_EQ(button_inside(c.button), main_look[c.button]) << "restored to its resting look";
    }
}

TEST_F(MainMenuTest, HighlightAfterAnActionIsStillBlack) {
    // The projection leaves a face colour set; the next highlight is black.
    EXPECT_FALSE(run(on_button(1) + CLICK_ONCE + on_button(2), run_main_menu));
    EXPECT_GT(count(1, 201, 209, 279, BLACK), 50);
    EXPECT_EQ(count(1, 201, 209, 279, YELLOW), 0);
    EXPECT_EQ(count(1, 201, 209, 279, BLUE) + count(1, 201, 209, 279, BLACK), 209 * 79);
}

TEST_F(MainMenuTest, SingleReleaseOutsideMakesTheNextEnteredButtonAct) {
    const std::vector<int> oblique = picture();
    const std::vector<int> oxy = picture_after_click(1);

    SetUp();
    EXPECT_FALSE(run(std::string(OFF_BUTTONS) + CLICK_ONCE + on_button(1), run_main_menu));
    EXPECT_EQ(picture(), oxy);

    SetUp();
    EXPECT_FALSE(run(std::string(OFF_BUTTONS) + CLICK_ONCE + CLICK_ONCE + on_button(1), run_main_menu));
    EXPECT_EQ(picture(), oblique) << "two releases are dropped";
}

TEST_F(MainMenuTest, AClickRightAfterAMoveActsOnTheButtonMovedTo) {
    // From inside each button to each projection button, clicking with no
    // wait after the move: the longest way round the pass still ends on the
    // button moved to.
    for (const ProjectionButton& c : PROJECTION_BUTTONS) {
        const std::vector<int> expected = picture_after_click(c.button);
        for (int from = 0; from < 6; ++from) {
            if (from == c.button) continue;
            SetUp();
            const std::string move_there =
                "move 100 " + std::to_string((BUTTON[c.button].y1 + BUTTON[c.button].y2) / 2);
            EXPECT_FALSE(run(on_button(from) + move_there + "\nclick\n" + OFF_BUTTONS, run_main_menu));
            EXPECT_EQ(picture(), expected) << "from button " << from + 1 << " to " << c.button + 1;
        }
    }
}

TEST_F(MainMenuTest, SharedRowGoesToTheUpperButtonUnlessTheLowerIsPolled) {
    EXPECT_FALSE(run("move 100 150\nwait 20\n", run_main_menu));
    EXPECT_EQ(getpixel(2, 102), BLUE);
    EXPECT_EQ(getpixel(2, 198), YELLOW);

    // Reached while the menu waits for input, after any number of passes.
    // A key the menu does not read is input too: each shifts where in the
    // pass the waiting menu's queries stand when the pointer comes.
    std::string before = "move 300 300\nwait 1000\n";
    for (int keys = 0; keys < 12; ++keys, before += "key a\nwait 1000\n") {
        SCOPED_TRACE(keys);
        SetUp();
        EXPECT_FALSE(run(before + "move 100 150\nwait 20\n", run_main_menu));
        EXPECT_EQ(getpixel(2, 102), BLUE);
        EXPECT_EQ(getpixel(2, 198), YELLOW);
    }

    SetUp();
    EXPECT_FALSE(run(on_button(1) + "move 100 150\nwait 20\n", run_main_menu));
    EXPECT_EQ(getpixel(2, 102), YELLOW);
    EXPECT_EQ(getpixel(2, 198), BLUE);
}

TEST_F(MainMenuTest, ExitEndsThePassBeforeAButtonAbove) {
    const std::vector<int> oblique = picture();
    EXPECT_TRUE(run(on_button(5) + CLICK_ONCE + on_button(1) + CLICK_ONCE, run_main_menu));
    EXPECT_EQ(picture(), oblique);
}

TEST_F(MainMenuTest, BackFromTheRotationMenuLeavesItsButtonsUntilEntered) {
    EXPECT_FALSE(run(on_button(0) + CLICK_ONCE + on_button(5) + CLICK_ONCE + OFF_BUTTONS, run_main_menu));
    EXPECT_EQ(button_inside(0), main_look[0]) << "Rotation restored on leaving";
    for (int i = 1; i < 6; i++) EXPECT_EQ(button_inside(i), rotation_look[i]) << "button " << i + 1;
    EXPECT_EQ(count(0, DRAWING_AREA.y1, MENU_BUTTONS[0].x2, MENU_BUTTONS[0].y1 - 1, BLACK),
              (MENU_BUTTONS[0].x2 + 1) * (MENU_BUTTONS[0].y1 - DRAWING_AREA.y1))
        << "the column was cleared with a black outline";

    SetUp();
    EXPECT_FALSE(run(on_button(0) + CLICK_ONCE + on_button(5) + CLICK_ONCE + OFF_BUTTONS + on_button(5) + OFF_BUTTONS +
                         on_button(2) + OFF_BUTTONS,
                     run_main_menu));
    EXPECT_EQ(button_inside(5), main_look[5]) << "EXIT once entered";
    EXPECT_EQ(button_inside(2), main_look[2]);
    EXPECT_EQ(button_inside(1), rotation_look[1]);

    // Out of the rotation menu and back on EXIT: it is the main menu's again.
    SetUp();
    EXPECT_TRUE(run(
        on_button(0) + CLICK_ONCE + on_button(5) + CLICK_ONCE + OFF_BUTTONS + on_button(5) + CLICK_ONCE + OFF_BUTTONS,
        run_main_menu));
}

TEST_F(MainMenuTest, ReleaseOnRotationAfterBackReopensTheRotationMenu) {
    // Rotate once, go BACK, return to the Rotation button and release there:
    // the rotation menu opens again and rebuilds the matrices.
    EXPECT_FALSE(run(on_button(0) + CLICK_ONCE + CLICK_ONCE + on_button(5) + CLICK_ONCE + on_button(0) + CLICK_ONCE,
                     run_main_menu));
    const Matrix4 shown = matrices.vertex;
    build_matrices();
    EXPECT_EQ(shown.row[0], matrices.vertex.row[0]);
    EXPECT_EQ(shown.row[1], matrices.vertex.row[1]);
    EXPECT_EQ(shown.row[2], matrices.vertex.row[2]);

    // Without the last release the rotation stays.
    SetUp();
    EXPECT_FALSE(run(on_button(0) + CLICK_ONCE + CLICK_ONCE + on_button(5) + CLICK_ONCE + on_button(0), run_main_menu));
    const Matrix4 rotated = matrices.vertex;
    build_matrices();
    EXPECT_NE(rotated.row[1], matrices.vertex.row[1]);
}

}  // namespace
