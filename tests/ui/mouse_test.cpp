// The mouse services: what each call hands the driver and how it reads the
// answer back from the shared register pack.
#include "ui_fixture.h"

namespace {

class MouseTest : public UiTest {
protected:
    // The base set-up comes first, then initmouse, so each test starts from a freshly reset
    // driver.
    void SetUp() override {
        UiTest::SetUp();
        initmouse();
    }
};

TEST_F(MouseTest, InsideTestIncludesTheBoundsOnBothAxes) {
    struct Case {
        int x, y;
        unsigned char expected;
    } cases[] = {
        {100, 150, 1}, {0, 100, 1},  {210, 150, 1}, {0, 150, 1},   {210, 100, 1},
        {211, 120, 0}, {100, 99, 0}, {100, 151, 0}, {105, 125, 1},
    };
    // The bounds are passed as left, top, right, bottom. (211,120) misses by one in x alone,
    // (100,99) and (100,151) by one in y alone, so a wrong comparison on one side shows by itself.
    for (const Case& c : cases) {
        mouse_driver::motion(c.x, c.y);
        EXPECT_EQ(mousein(0, 100, 210, 150), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(mouse_registers.r_ax, 3);
        EXPECT_EQ(mouse_registers.r_cx, c.x);
        EXPECT_EQ(mouse_registers.r_dx, c.y);
    }
}

TEST_F(MouseTest, InsideTestComparesUnsigned16Bit) {
    mouse_driver::motion(5, 5);
    // As a signed 16-bit value 65535 would be -1, and 5 would lie beyond the right bound;
    // unsigned, it lies inside.
    EXPECT_EQ(mousein(0, 0, 65535, 65535), 1);
    EXPECT_EQ(mousein(65535, 0, 65535, 65535), 0);  // -1 as a left bound is huge
    // No x is both at least 10 and at most 0: the bounds are not swapped into order.
    EXPECT_EQ(mousein(10, 0, 0, 100), 0);           // empty rectangle
}

TEST_F(MouseTest, InsideTestIgnoresTheButtons) {
    mouse_driver::motion(50, 120);
    mouse_driver::button(0, true);
    EXPECT_EQ(mousein(0, 100, 210, 150), 1);
    mouse_driver::button(0, false);
    EXPECT_EQ(mousein(0, 100, 210, 150), 1);
}

// The answer is whether the count equals one, not whether it is above zero: two releases between
// queries give 0 and are used up by that query.
TEST_F(MouseTest, LeftReleasedIsTrueForExactlyOneReleaseAndClearsTheCount) {
    struct Case {
        int releases;
        unsigned char expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 0}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.releases; i++) {
            mouse_driver::button(0, true);
            mouse_driver::button(0, false);
        }
        EXPECT_EQ(mouseleftreleased(), c.expected) << c.releases << " releases";
        EXPECT_EQ(mouse_registers.r_ax, 6);
        // Read before the next query, which overwrites r_bx with its own count.
        EXPECT_EQ(mouse_registers.r_bx, c.releases);
        EXPECT_EQ(mouseleftreleased(), 0) << "the count starts again from zero";
    }
}

TEST_F(MouseTest, LeftReleasedIgnoresTheOtherButtons) {
    mouse_driver::button(1, true);
    mouse_driver::button(1, false);
    mouse_driver::button(2, true);
    mouse_driver::button(2, false);
    EXPECT_EQ(mouseleftreleased(), 0);
}

TEST_F(MouseTest, LeftReleasedAsksForTheLeftButtonWhateverTheLastCallLeft) {
    // mouseright leaves the button state (2) in r_bx; the release query must
    // not send it as the button number.
    mouse_driver::button(1, true);
    EXPECT_EQ(mouseright(), 1);
    EXPECT_EQ(mouse_registers.r_bx, 2);
    mouse_driver::button(0, true);
    mouse_driver::button(0, false);
    EXPECT_EQ(mouseleftreleased(), 1);
}

TEST_F(MouseTest, RightIsTrueOnlyForTheRightButtonAlone) {
    EXPECT_EQ(mouseright(), 0);
    mouse_driver::button(1, true);
    EXPECT_EQ(mouseright(), 1);
    // With both buttons down the state is 1 + 2 = 3, which is not the 2 of the right button alone.
    mouse_driver::button(0, true);
    EXPECT_EQ(mouseright(), 0);
    mouse_driver::button(0, false);
    mouse_driver::button(1, false);
    EXPECT_EQ(mouseright(), 0);
}

TEST_F(MouseTest, ShowAndHideNestAndRegistersCarryOver) {
    EXPECT_FALSE(mouse_driver::pointer_shown());  // the reset hides it
    mouseon();
    EXPECT_EQ(mouse_registers.r_ax, 1);
    EXPECT_TRUE(mouse_driver::pointer_shown());
    // Shows and hides are counted: after the reset's -1 and one show the count is 0, two hides
    // make it -2, so the next show reaches only -1 and the one after it 0, where the pointer
    // appears.
    mouseoff();
    mouseoff();
    EXPECT_EQ(mouse_registers.r_ax, 2);
    mouseon();
    EXPECT_FALSE(mouse_driver::pointer_shown());
    mouseon();
    EXPECT_TRUE(mouse_driver::pointer_shown());

    // Nothing is cleared between calls: the position of the last query stays.
    mouse_driver::motion(30, 40);
    // Called only to load the position into r_cx and r_dx; its result does not matter here.
    mousein(0, 0, 1, 1);
    mouseon();
    EXPECT_EQ(mouse_registers.r_cx, 30);
    EXPECT_EQ(mouse_registers.r_dx, 40);
}

TEST_F(MouseTest, MoveAndRangeReachTheDriver) {
    movemouse(123, 234);
    EXPECT_EQ(mouse_registers.r_ax, 4);
    EXPECT_EQ(mouse_driver::x(), 123);
    EXPECT_EQ(mouse_driver::y(), 234);

    // The arguments go corner by corner, but the driver takes one axis a call: the vertical pair
    // 200 and 400 goes last and is what the registers still hold.
    setmouserange(100, 200, 300, 400);
    EXPECT_EQ(mouse_registers.r_ax, 8);
    EXPECT_EQ(mouse_registers.r_cx, 200);
    EXPECT_EQ(mouse_registers.r_dx, 400);
    // Motion beyond the range is held at its nearest corner.
    mouse_driver::motion(0, 0);
    EXPECT_EQ(mouse_driver::x(), 100);
    EXPECT_EQ(mouse_driver::y(), 200);
    mouse_driver::motion(639, 479);
    EXPECT_EQ(mouse_driver::x(), 300);
    EXPECT_EQ(mouse_driver::y(), 400);
}

}  // namespace
