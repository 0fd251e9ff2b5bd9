// Pointer events as the window and web backends hand them in: a press or
// release that comes with a jump of the pointer waits until the program has
// seen the pointer at its new place for a full menu pass.
#include <gtest/gtest.h>

#include <vector>

#include "backends/script/script_backend.h"
#include "platform/dos_intr.h"
#include "platform/mouse_driver.h"
#include "platform/pointer_input.h"
#include "support/mouse_call.h"

namespace {

using pointer_input::SETTLE_QUERIES;

class PointerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        script_backend::reset();
        script_backend::set_finish_handler([] {});  // no script: polls just return
        pointer_input::reset_state();
        see(100, 100);
    }
    void TearDown() override {
        pointer_input::reset_state();
        script_backend::reset();
    }

    static REGPACK call(unsigned short ax, unsigned short bx = 0) { return mouse_call(ax, bx); }
    static unsigned short releases() { return call(6, 0).r_bx; }
    static bool left_down() { return (call(3).r_bx & 1) != 0; }
    // The pointer reaches (x, y) and the program polls it there.
    static void see(int x, int y) {
        pointer_input::motion(x, y);
        pointer_input::query();
    }
    static void click(int x, int y) {
        pointer_input::button(0, true, x, y);
        pointer_input::button(0, false, x, y);
    }
    // Mouse queries until the left button's release shows; how many it took
    // (0: before any), or -1 when it did not within limit.
    static int queries_until_release(int limit = 4 * SETTLE_QUERIES) {
        for (int n = 0; n <= limit; ++n) {
            if (n > 0) pointer_input::query();
            if (releases() != 0) return n;
        }
        return -1;
    }
};

TEST_F(PointerInputTest, ClickWhereTheProgramSawThePointerIsDeliveredAtOnce) {
    click(100, 100);
    EXPECT_EQ(queries_until_release(), 0);
    // A mouse moved over several polls arrives before its click.
    for (int x = 110; x <= 200; x += 10) see(x, 150);
    click(200, 150);
    EXPECT_EQ(queries_until_release(), 0);
}

TEST_F(PointerInputTest, ClickThatComesWithAJumpWaitsForAFullPass) {
    struct Case {
        const char* what;
        bool motion_first;
    };
    for (const Case& c : {Case{"move and click in one instant", true}, Case{"a tap: no motion at all", false}}) {
        SCOPED_TRACE(c.what);
        pointer_input::reset_state();
        see(100, 100);
        if (c.motion_first) pointer_input::motion(400, 300);
        click(400, 300);
        // The pointer shows at its new place at once; the click does not.
        EXPECT_EQ(mouse_driver::x(), 400);
        EXPECT_EQ(mouse_driver::y(), 300);
        EXPECT_EQ(queries_until_release(), SETTLE_QUERIES + 1);
    }
}

TEST_F(PointerInputTest, DragAfterAJumpKeepsItsOrderAndSettlesAtEachPlace) {
    pointer_input::button(0, true, 400, 300);
    for (int x = 410; x <= 500; x += 10) pointer_input::motion(x, 300);  // held, only the last counts
    pointer_input::button(0, false, 500, 300);
    for (int n = 0; n <= SETTLE_QUERIES; ++n) pointer_input::query();
    EXPECT_TRUE(left_down());
    EXPECT_EQ(mouse_driver::x(), 500);
    EXPECT_EQ(releases(), 0);
    // The release came with a jump from where the press was seen: it waits
    // for a pass of its own, counted from the query that delivered the press
    // and already showed the new place.
    EXPECT_EQ(queries_until_release(), SETTLE_QUERIES);
    EXPECT_FALSE(left_down());
}

TEST_F(PointerInputTest, TwoClicksAtTwoPlacesInOneInstantEachSettle) {
    click(400, 300);
    pointer_input::motion(50, 50);
    click(50, 50);
    EXPECT_EQ(queries_until_release(), SETTLE_QUERIES + 1);
    EXPECT_EQ(mouse_driver::x(), 50);  // the second place shows with the first click
    EXPECT_EQ(queries_until_release(), SETTLE_QUERIES);
    EXPECT_EQ(queries_until_release(), -1);  // and nothing more
}

}  // namespace
