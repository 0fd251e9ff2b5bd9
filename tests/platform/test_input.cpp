// The one input path: events posted as a backend posts them, taken in by the
// program's queries under the same rules for every backend (here the script
// backend's virtual clock stands behind the queries).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/script/script_backend.h"
#include "support/fresh_core.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/runtime.h"
#include "support/mouse_call.h"

namespace {

using input::SETTLE_QUERIES;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_core();
        script_backend::set_finish_handler([] {});
        input::drop_queued();  // no end of input: the test posts what comes
        mouse_call(4);         // the pointer at (0, 0), seen there
        mouse_call(3);
    }
    void TearDown() override { fresh_core(); }

    static void post_button(input::Kind kind, int x = -1, int y = -1, bool touch = false) {
        input::Event e = input::event(kind, 0);
        e.x = x;
        e.y = y;
        e.touch = touch;
        input::post(e);
    }
    static void tap(int x, int y) {
        post_button(input::Kind::ButtonDown, x, y, true);
        post_button(input::Kind::ButtonUp, x, y, true);
    }
    // Position queries, one a query: the queries (from 1) at which the left
    // button went down and came up (0: not within n).
    static std::pair<int, int> down_and_up(int n) {
        int down = 0, up = 0;
        bool was = false;
        for (int q = 1; q <= n; ++q) {
            const bool is = (mouse_call(3).r_bx & 1) != 0;
            if (is && !was && down == 0) down = q;
            if (!is && was && up == 0) up = q;
            was = is;
        }
        return {down, up};
    }
};

TEST_F(InputTest, OneEventPerQuery) {
    input::post_pointer(300, 200);
    input::post_char('a');
    input::post_char('b');
    mouse_call(3);
    EXPECT_EQ(mouse_driver::x(), 300);
    EXPECT_TRUE(keyboard::empty());
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(getch(), 'a');  // b came with getch's own query
    EXPECT_EQ(getch(), 'b');
}

// A press or release right after a move waits, at queries, for a full menu
// pass since the move; made where the pointer already is, it does not.
TEST_F(InputTest, AClickAfterAMoveWaitsForAFullPass) {
    struct Case {
        const char* what;
        bool move_first;
        int x, y;  // where the buttons were pressed (-1: wherever the pointer is)
        bool key_between;
        std::pair<int, int> expected;
    };
    const int settled = SETTLE_QUERIES + 2;  // the move's query, then a full pass
    const Case cases[] = {
        {"a move, then the press and release (a script)", true, -1, -1, false, {settled, settled + 1}},
        {"a click made elsewhere (a tap, a jump)", false, 400, 300, false, {settled, settled + 1}},
        {"a key between does not wait", true, -1, -1, true, {settled, settled + 1}},
        {"a click where the pointer was seen", false, 0, 0, false, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.move_first) input::post_pointer(400, 300);
        if (c.key_between) input::post_char('k');
        post_button(input::Kind::ButtonDown, c.x, c.y);
        post_button(input::Kind::ButtonUp, c.x, c.y);
        EXPECT_EQ(down_and_up(4 * SETTLE_QUERIES), c.expected);
        if (c.key_between) {
            EXPECT_EQ(getch(), 'k');
        }
    }
}

// A page control is input like a key: taken in one a query, in its turn,
// the program that took it is no longer waiting, and the screen that serves
// controls finds it, in order.
TEST_F(InputTest, APageControlIsInputTakenInItsTurn) {
    // Waiting: the idle queries have run out.
    for (int q = 0; q < 200; ++q) mouse_call(3);
    input::post_control({input::Control::GoToStep, 7, 1});
    input::post_char('k');
    input::post_control({input::Control::Highlight, 2, 5});
    input::ControlRequest r;
    EXPECT_FALSE(input::take_control(r));
    mouse_call(3);
    ASSERT_TRUE(input::take_control(r));
    EXPECT_EQ(r.kind, input::Control::GoToStep);
    EXPECT_EQ(r.a, 7);
    EXPECT_EQ(r.b, 1);
    EXPECT_FALSE(input::take_control(r)) << "the key comes first";
    EXPECT_EQ(kbhit(), 1);
    mouse_call(3);
    ASSERT_TRUE(input::take_control(r));
    EXPECT_EQ(r.kind, input::Control::Highlight);
    // Taken in while nothing serves them, only the latest are kept.
    for (int i = 0; i < static_cast<int>(input::MAX_TAKEN_CONTROLS) + 10; ++i)
        input::post_control({input::Control::GoToStep, i, i});
    for (int q = 0; q < static_cast<int>(input::MAX_TAKEN_CONTROLS) + 10; ++q) mouse_call(3);
    int kept = 0;
    while (input::take_control(r)) ++kept;
    EXPECT_EQ(kept, static_cast<int>(input::MAX_TAKEN_CONTROLS));
    EXPECT_EQ(r.a, static_cast<int>(input::MAX_TAKEN_CONTROLS) + 9);
}

// A control that comes to a waiting program is activity: the queries after
// it do not wait (the virtual clock does not jump to the next event) until a
// run of idle ones.
TEST_F(InputTest, AWaitingProgramRunsOnAfterAPageControl) {
    for (int q = 0; q < 200; ++q) mouse_call(3);
    const uint64_t start = program_ms();
    input::post_control({input::Control::ShowLists, 1, 0});
    input::Event later = input::event(input::Kind::Key, start + 1000);
    later.code = 'k';
    input::post(later);
    for (int q = 0; q < 20; ++q) mouse_call(3);
    EXPECT_EQ(program_ms(), start);
    for (int q = 0; q < 200; ++q) mouse_call(3);
    EXPECT_EQ(program_ms(), start + 1000) << "then it waits for the key";
}

TEST_F(InputTest, InsideADelayNothingWaits) {
    input::post_pointer(400, 300);
    post_button(input::Kind::ButtonDown);
    post_button(input::Kind::ButtonUp);
    delay(1);
    EXPECT_EQ(mouse_driver::x(), 400);
    EXPECT_EQ(mouse_call(6, 0).r_bx, 1);
}

// A menu of one button at (0, 100)..(210, 150): each query asks whether the
// pointer is inside, and inside how many releases there were; how many
// times the button acted.
int menu_acts(int queries) {
    int acted = 0;
    for (int q = 0; q < queries; ++q) {
        const REGPACK r = mouse_call(3);
        if (r.r_cx <= 210 && r.r_dx >= 100 && r.r_dx <= 150 && mouse_call(6, 0).r_bx == 1) ++acted;
    }
    return acted;
}

TEST_F(InputTest, ALiftedFingerLeavesNoPointerAndNoReleaseBehind) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> taps;
        int acted;
    };
    const Case cases[] = {
        {"a tap on the button", {{100, 120}}, 1},
        {"a tap beside it only moves the pointer", {{400, 300}}, 0},
        {"a tap beside it, then one on it", {{400, 300}, {100, 120}}, 1},
        {"two taps on it, one after the other", {{100, 120}, {100, 130}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const auto& [x, y] : c.taps) tap(x, y);
        EXPECT_EQ(menu_acts(30 * SETTLE_QUERIES), c.acted);
        // Off every button: no place on the screen.
        const REGPACK r = mouse_call(3);
        EXPECT_EQ(r.r_cx, 0xFFFF);
        EXPECT_EQ(r.r_dx, 0xFFFF);
        EXPECT_EQ(r.r_bx, 0);
    }
}

TEST_F(InputTest, TheMouseKeepsItsReleaseForTheNextButtonEntered) {
    post_button(input::Kind::ButtonDown, 400, 300);
    post_button(input::Kind::ButtonUp, 400, 300);
    EXPECT_EQ(menu_acts(4 * SETTLE_QUERIES), 0);
    input::post_pointer(100, 120);
    EXPECT_EQ(menu_acts(4 * SETTLE_QUERIES), 1);
    EXPECT_EQ(mouse_driver::x(), 100);
}

// Quit ends the program at once, with status 0.
TEST(InputDeathTest, QuitEndsTheProgram) {
    EXPECT_EXIT(
        {
            fresh_core();
            input::drop_queued();
            input::post(input::Kind::Quit);
            mouse_call(3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
