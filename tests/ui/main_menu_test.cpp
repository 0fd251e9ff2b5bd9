// The main menu and the button protocol as its six buttons follow it.
#include "layout/layout.h"
#include "ui/ui.h"
#include "ui_fixture.h"
#include "view/matrices.h"
#include "view/view.h"

namespace {

struct Rect {
    int x1, y1, x2, y2;
};
const Rect BUTTON[6] = {{0, 100, 210, 150}, {0, 150, 210, 200}, {0, 200, 210, 280},
                        {0, 280, 210, 330}, {0, 330, 210, 400}, {0, 400, 210, 460}};
// A point inside each button and no other.
const char* const ON[6] = {"move 100 125\nwait 20\n", "move 100 175\nwait 20\n", "move 100 240\nwait 20\n",
                           "move 100 305\nwait 20\n", "move 100 365\nwait 20\n", "move 100 430\nwait 20\n"};
const char* const AWAY = "move 400 300\nwait 20\n";
const char* const CLICK = "click\nwait 20\n";

// Inside the outline: neighbours share their boundary rows.
std::vector<int> button_pixels(int i) {
    const Rect& b = BUTTON[i];
    return UiTest::region(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1);
}

// The title strip and the drawing area.
std::vector<int> picture() {
    std::vector<int> out = UiTest::region(10, 20, 620, 70);
    std::vector<int> area = UiTest::region(215, 85, 639, 479);
    out.insert(out.end(), area.begin(), area.end());
    return out;
}

class MainMenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        build_cube();
        initmouse();
        // The resting looks of both menus, for comparison.
        setfillstyle(SOLID_FILL, YELLOW);
        icoane();
        for (int i = 0; i < 6; i++) main_look[i] = button_pixels(i);
        icoane1();
        for (int i = 0; i < 6; i++) rotation_look[i] = button_pixels(i);
        first_view();
    }

    // The screen as the program flow leaves it for the menu.
    static void first_view() {
        setcolor(BLACK);  // as the chooser leaves it
        cleardevice();
        bara1(0);
        afisare(2);
    }

    std::vector<int> main_look[6];
    std::vector<int> rotation_look[6];
};

TEST_F(MainMenuTest, ShowsSixRestingButtonsAndEndsOnExit) {
    EXPECT_FALSE(run("", fereastra));
    for (int i = 0; i < 6; i++) EXPECT_EQ(button_pixels(i), main_look[i]) << "button " << i + 1;
    EXPECT_EQ(getpixel(2, 102), YELLOW);
    EXPECT_EQ(getpixel(0, 100), BLUE);
    EXPECT_EQ(getpixel(0, 400), RED) << "EXIT is drawn last";
    for (int i = 0; i < 5; i++) {
        const Rect& b = BUTTON[i];
        EXPECT_GT(count(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, BLUE), 50) << "label of button " << i + 1;
    }
    EXPECT_GT(count(1, 401, 209, 459, RED), 50);
    EXPECT_TRUE(mouse_driver::pointer_shown());

    SetUp();
    EXPECT_TRUE(run(std::string(ON[5]) + CLICK + CLICK + AWAY, fereastra));
    EXPECT_FALSE(mouse_driver::pointer_shown());
    EXPECT_EQ(button_pixels(5), main_look[5]) << "EXIT restored before the menu ends";
}

TEST_F(MainMenuTest, HighlightIsBlackOnBlueUntilThePointerLeaves) {
    for (int i = 0; i < 6; i++) {
        SetUp();
        EXPECT_FALSE(run(ON[i], fereastra));
        const Rect& b = BUTTON[i];
        EXPECT_EQ(getpixel(b.x1 + 2, b.y1 + 2), BLUE) << i;
        EXPECT_EQ(getpixel(b.x1, b.y1 + 10), BLACK) << i;
        EXPECT_EQ(count(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, YELLOW), 0) << i;
        EXPECT_GT(count(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, BLACK), 50) << i;

        SetUp();
        EXPECT_FALSE(run(std::string(ON[i]) + AWAY, fereastra));
        EXPECT_EQ(button_pixels(i), main_look[i]) << i;
    }
}

TEST_F(MainMenuTest, ProjectionButtonsDrawTheirBannerAndProjection) {
    struct Case {
        int button, banner, kind;
    } cases[] = {{1, 1, 1}, {2, 2, 0}, {3, 3, 3}, {4, 0, 2}};
    for (const Case& c : cases) {
        SetUp();
        EXPECT_FALSE(run(std::string(ON[c.button]) + CLICK + AWAY, fereastra));
        const std::vector<int> shown = picture();
        curata();
        bara1(c.banner);
        afisare(c.kind);
        EXPECT_EQ(shown, picture()) << "button " << c.button + 1;
        EXPECT_EQ(button_pixels(c.button), main_look[c.button]);
    }
}

TEST_F(MainMenuTest, HighlightAfterAnActionIsStillBlack) {
    // The projection leaves a face colour set; the next highlight is black.
    EXPECT_FALSE(run(std::string(ON[1]) + CLICK + ON[2], fereastra));
    EXPECT_GT(count(1, 201, 209, 279, BLACK), 50);
    EXPECT_EQ(count(1, 201, 209, 279, YELLOW), 0);
    EXPECT_EQ(count(1, 201, 209, 279, BLUE) + count(1, 201, 209, 279, BLACK), 209 * 79);
}

TEST_F(MainMenuTest, SingleReleaseOutsideMakesTheNextEnteredButtonAct) {
    first_view();
    const std::vector<int> oblique = picture();
    curata();
    bara1(1);
    afisare(1);
    const std::vector<int> oxy = picture();

    SetUp();
    EXPECT_FALSE(run(std::string(AWAY) + CLICK + ON[1], fereastra));
    EXPECT_EQ(picture(), oxy);

    SetUp();
    EXPECT_FALSE(run(std::string(AWAY) + CLICK + CLICK + ON[1], fereastra));
    EXPECT_EQ(picture(), oblique) << "two releases are dropped";
}

TEST_F(MainMenuTest, SharedRowGoesToTheUpperButtonUnlessTheLowerIsPolled) {
    EXPECT_FALSE(run("move 100 150\nwait 20\n", fereastra));
    EXPECT_EQ(getpixel(2, 102), BLUE);
    EXPECT_EQ(getpixel(2, 198), YELLOW);

    SetUp();
    EXPECT_FALSE(run(std::string(ON[1]) + "move 100 150\nwait 20\n", fereastra));
    EXPECT_EQ(getpixel(2, 102), YELLOW);
    EXPECT_EQ(getpixel(2, 198), BLUE);
}

TEST_F(MainMenuTest, ExitEndsThePassBeforeAButtonAbove) {
    first_view();
    const std::vector<int> oblique = picture();
    SetUp();
    EXPECT_TRUE(run(std::string(ON[5]) + CLICK + ON[1] + CLICK, fereastra));
    EXPECT_EQ(picture(), oblique);
}

TEST_F(MainMenuTest, BackFromTheRotationMenuLeavesItsButtonsUntilEntered) {
    EXPECT_FALSE(run(std::string(ON[0]) + CLICK + ON[5] + CLICK + AWAY, fereastra));
    EXPECT_EQ(button_pixels(0), main_look[0]) << "Rotation restored on leaving";
    for (int i = 1; i < 6; i++) EXPECT_EQ(button_pixels(i), rotation_look[i]) << "button " << i + 1;
    EXPECT_EQ(count(0, 85, 210, 99, BLACK), 211 * 15) << "the column was cleared with a black outline";

    SetUp();
    EXPECT_FALSE(run(std::string(ON[0]) + CLICK + ON[5] + CLICK + AWAY + ON[5] + AWAY + ON[2] + AWAY, fereastra));
    EXPECT_EQ(button_pixels(5), main_look[5]) << "EXIT once entered";
    EXPECT_EQ(button_pixels(2), main_look[2]);
    EXPECT_EQ(button_pixels(1), rotation_look[1]);

    // Out of the rotation menu and back on EXIT: it is the main menu's again.
    SetUp();
    EXPECT_TRUE(run(std::string(ON[0]) + CLICK + ON[5] + CLICK + AWAY + ON[5] + CLICK + AWAY, fereastra));
}

TEST_F(MainMenuTest, ReleaseOnRotationAfterBackReopensTheRotationMenu) {
    // Rotate once, go BACK, return to the Rotation button and release there:
    // the rotation menu opens again and rebuilds the matrices.
    EXPECT_FALSE(run(std::string(ON[0]) + CLICK + CLICK + ON[5] + CLICK + ON[0] + CLICK, fereastra));
    const Matrix4 shown = V;
    calcule();
    EXPECT_EQ(shown.row[0], V.row[0]);
    EXPECT_EQ(shown.row[1], V.row[1]);
    EXPECT_EQ(shown.row[2], V.row[2]);

    // Without the last release the rotation stays.
    SetUp();
    EXPECT_FALSE(run(std::string(ON[0]) + CLICK + CLICK + ON[5] + CLICK + ON[0], fereastra));
    const Matrix4 rotated = V;
    calcule();
    EXPECT_NE(rotated.row[1], V.row[1]);
}

}  // namespace
