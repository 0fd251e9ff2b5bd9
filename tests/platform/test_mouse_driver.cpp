// The mouse driver behind interrupt 33h.
#include <gtest/gtest.h>

#include "backends/script/script_backend.h"
#include "support/fresh_core.h"
#include "platform/dos_intr.h"
#include "platform/mouse_driver.h"

namespace {

// Checks the mouse driver from both its sides: events go in through mouse_driver::motion and
// button, and results come back as a program gets them, in the registers of interrupt 33h. The
// driver keeps position, limits, buttons, release counts and the show level between calls, so the
// fixture puts a fresh core before and after each test. The tests mostly open with function 0,
// which gives them the default limits, a centred hidden pointer and zero counts to reckon from.
class MouseDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_core();
        script_backend::set_finish_handler([] {});  // no script: polls just return
    }
    void TearDown() override { fresh_core(); }

    // Registers not named are zero on entry, so a value found in them afterwards was put there by
    // the driver.
    static REGPACK call(unsigned short ax, unsigned short bx = 0, unsigned short cx = 0, unsigned short dx = 0) {
        REGPACK r{};
        r.r_ax = ax;
        r.r_bx = bx;
        r.r_cx = cx;
        r.r_dx = dx;
        intr(0x33, &r);
        return r;
    }
    // Reading uses the count up: a second call with no release in between gives 0.
    static unsigned short releases(unsigned short button) { return call(6, button).r_bx; }
    static void click(int which) {
        mouse_driver::button(which, true);
        mouse_driver::button(which, false);
    }
};

TEST_F(MouseDriverTest, ResetReportsInstalledHidesCentresAndClearsCounts) {
    EXPECT_FALSE(mouse_driver::pointer_shown());  // hidden before any reset
    call(1);
    EXPECT_TRUE(mouse_driver::pointer_shown());
    // Narrows x to 100..200; the reset below must undo this as well as the position.
    call(7, 0, 100, 200);
    mouse_driver::motion(150, 5);
    // Leaves one unread release on each button, so the zeros after the reset prove that it cleared
    // them.
    click(0);
    click(1);

    const REGPACK r = call(0);
    EXPECT_EQ(r.r_ax, 0xFFFF);
    EXPECT_EQ(r.r_bx, 3);
    EXPECT_FALSE(mouse_driver::pointer_shown());
    // The middle of the default 640 by 480 area.
    EXPECT_EQ(mouse_driver::x(), 320);
    EXPECT_EQ(mouse_driver::y(), 240);
    EXPECT_EQ(releases(0), 0);
    EXPECT_EQ(releases(1), 0);
    mouse_driver::motion(10000, -5);  // default limits are back
    EXPECT_EQ(mouse_driver::x(), 639);
    EXPECT_EQ(mouse_driver::y(), 0);
}

TEST_F(MouseDriverTest, ShowAndHideNestAndNeverRiseAboveShown) {
    call(0);
    call(1);
    EXPECT_TRUE(mouse_driver::pointer_shown());
    // If this show counted, the single hide after it would leave the pointer visible.
    call(1);  // already shown: stays at the shown level
    call(2);
    EXPECT_FALSE(mouse_driver::pointer_shown());
    call(2);
    call(1);
    EXPECT_FALSE(mouse_driver::pointer_shown());  // two hides need two shows
    call(1);
    EXPECT_TRUE(mouse_driver::pointer_shown());
}

TEST_F(MouseDriverTest, PositionAndButtonStateBits) {
    call(0);
    mouse_driver::motion(12, 34);
    REGPACK r = call(3);
    EXPECT_EQ(r.r_cx, 12);
    EXPECT_EQ(r.r_dx, 34);
    EXPECT_EQ(r.r_bx, 0);
    EXPECT_EQ(r.r_ax, 3);  // function 3 leaves ax as it was

    // Button n is bit n of bx: holding 0, 1 and 2 gives 1, 3 and 7, and letting 0 go leaves 6.
    mouse_driver::button(0, true);
    EXPECT_EQ(call(3).r_bx, 1);
    mouse_driver::button(1, true);
    EXPECT_EQ(call(3).r_bx, 3);
    mouse_driver::button(2, true);
    EXPECT_EQ(call(3).r_bx, 7);
    mouse_driver::button(0, false);
    EXPECT_EQ(call(3).r_bx, 6);

    call(4, 0, 600, 470);
    r = call(3);
    EXPECT_EQ(r.r_cx, 600);
    EXPECT_EQ(r.r_dx, 470);
    call(4, 0, 0xFFFF, 5000);  // -1 and past the bottom clamp to the limits
    EXPECT_EQ(mouse_driver::x(), 0);
    EXPECT_EQ(mouse_driver::y(), 479);
}

TEST_F(MouseDriverTest, ReleaseCountsAccumulateBetweenQueriesAndClear) {
    call(0);
    click(0);
    click(0);
    EXPECT_EQ(releases(0), 2);
    EXPECT_EQ(releases(0), 0);

    // Moves off the centre, so that the reported release place cannot be mistaken for the reset
    // position.
    mouse_driver::motion(40, 50);
    click(0);
    const REGPACK r = call(6, 0);
    EXPECT_EQ(r.r_bx, 1);
    EXPECT_EQ(r.r_cx, 40);  // where the last release happened
    EXPECT_EQ(r.r_dx, 50);
    EXPECT_EQ(r.r_ax, 6);

    // Counts are per button; an up without a down is no release.
    click(1);
    mouse_driver::button(0, false);
    EXPECT_EQ(releases(0), 0);
    EXPECT_EQ(releases(1), 1);
    mouse_driver::button(0, true);
    EXPECT_EQ(releases(0), 0);  // held, not yet released
    mouse_driver::button(0, false);
    EXPECT_EQ(releases(0), 1);
    EXPECT_EQ(releases(7), 0);  // no such button
}

TEST_F(MouseDriverTest, LimitsAreSortedAndClampThePointer) {
    call(0);
    // Lies outside the limits set next, which must pull the pointer in by themselves, without
    // another motion.
    mouse_driver::motion(600, 400);
    call(7, 0, 300, 100);  // reversed: 100..300
    call(8, 0, 50, 200);
    EXPECT_EQ(mouse_driver::x(), 300);
    EXPECT_EQ(mouse_driver::y(), 200);
    mouse_driver::motion(0, 0);
    EXPECT_EQ(mouse_driver::x(), 100);
    EXPECT_EQ(mouse_driver::y(), 50);
    // Function 4 obeys the same limits as motion does.
    call(4, 0, 1000, 1000);
    EXPECT_EQ(mouse_driver::x(), 300);
    EXPECT_EQ(mouse_driver::y(), 200);
}

TEST_F(MouseDriverTest, OtherInterruptsAndFunctionsChangeNothing) {
    call(0);
    mouse_driver::motion(5, 6);
    REGPACK r{};
    // Under 33h this would be the position query; under another interrupt bx must survive and cx
    // must not become 5.
    r.r_ax = 3;
    r.r_bx = 0x1234;
    intr(0x10, &r);
    EXPECT_EQ(r.r_bx, 0x1234);
    EXPECT_EQ(r.r_cx, 0);
    r = call(0x55, 1, 2, 3);
    EXPECT_EQ(r.r_bx, 1);
    EXPECT_EQ(r.r_cx, 2);
    EXPECT_EQ(r.r_dx, 3);
    EXPECT_EQ(mouse_driver::x(), 5);
}

}  // namespace
