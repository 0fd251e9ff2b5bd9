// The one menu loop: how a plain menu and a screen that also takes keys
// serve their buttons, and when each leaves.
#include <string>

#include "layout/layout.h"
#include "ui/menu.h"
#include "ui_fixture.h"

namespace {

// What the buttons and the key handler did, and which menu they stop.
struct Log {
    // Must point at the menu under test before run starts: first and take_key dereference it
    // without a check.
    Menu* menu = nullptr;
    int acts[2] = {0, 0};
    std::string keys;
    // When set, take_key drops the flag after a single key, so a later key in the script must stay
    // unread.
    bool key_stops = false;
};
Log log_;

// Counts before dropping the flag and never looks at it, so a count of 2 proves the loop kept
// polling this button after the flag had fallen.
void first() {
    ++log_.acts[0];
    log_.menu->running = false;
}
void second() { ++log_.acts[1]; }
// Takes one key per call, so "ab" in the log means the loop called the handler twice.
void take_key() {
    log_.keys += static_cast<char>(getch());
    if (log_.key_stops) log_.menu->running = false;
}

// The rectangles are the first two of the main menu, which lets the fixture's on_button and
// button_inside serve this menu with indices 0 and 1.
const Button BUTTONS[2] = {
    {MENU_BUTTONS[0], {{20, 110, "First"}, {0, 0, nullptr}}, BLUE, false, first},
    {MENU_BUTTONS[1], {{20, 160, "Second"}, {0, 0, nullptr}}, BLUE, false, second},
};

class MenuTest : public UiTest {
protected:
    // Tests also call this between cases. It ends by resetting log_, which nulls the menu pointer,
    // so log_.menu and key_stops have to be set after it.
    void SetUp() override {
        UiTest::SetUp();
        initmouse();
        setfillstyle(SOLID_FILL, YELLOW);
        draw_buttons(BUTTONS);
        mouseon();
        log_ = Log{};
    }
};

TEST_F(MenuTest, WhenTheFlagDropsAPlainMenuFinishesItsPassAScreenWithKeysLeavesAtOnce) {
    // The first button drops the flag on every release.
    const struct Case {
        bool keys;
        std::string script;
        // Expected result of run. It is false only in the last case, where nothing but the second
        // button is clicked and so nothing drops the flag.
        bool ends;
        int first, second;
        const char* why;
    } cases[] = {
        {false, on_button(0) + CLICK_ONCE + CLICK_ONCE + OFF_BUTTONS, true, 2, 0,
         "polled until the pointer leaves: the second release acts too"},
        {true, on_button(0) + CLICK_ONCE + CLICK_ONCE + OFF_BUTTONS, true, 1, 0, "left at the first release"},
        {false, on_button(0) + CLICK_ONCE + on_button(1) + CLICK_ONCE + OFF_BUTTONS, true, 1, 1,
         "the pass goes on to the button entered next"},
        {true, on_button(0) + CLICK_ONCE + on_button(1) + CLICK_ONCE + OFF_BUTTONS, true, 1, 0,
         "the pass ends with the flag"},
        {false, on_button(1) + CLICK_ONCE + CLICK_ONCE + OFF_BUTTONS, false, 0, 2, "every release acts"},
    };
    for (const Case& c : cases) {
        SetUp();
        Menu menu{BUTTONS, {-1, -1}};
        // The handler's presence alone makes the difference between the two kinds of menu here, as
        // none of these scripts sends a key.
        if (c.keys) menu.key = take_key;
        log_.menu = &menu;
        EXPECT_EQ(run(c.script, [&] { run_menu(menu); }), c.ends) << c.why;
        EXPECT_EQ(log_.acts[0], c.first) << c.why;
        EXPECT_EQ(log_.acts[1], c.second) << c.why;
    }
}

TEST_F(MenuTest, KeysAreServedWhileAButtonIsPolledAndBetweenPasses) {
    const struct Case {
        std::string script;
        bool key_stops, ends;
        const char* keys;
    } cases[] = {
        {on_button(1) + "key a\nwait 20\nkey b\nwait 20\n", false, false, "ab"},
        {std::string(OFF_BUTTONS) + "key a\nwait 20\n", false, false, "a"},
        {on_button(1) + "key a\nwait 20\nkey b\nwait 20\n", true, true, "a"},
        {std::string(OFF_BUTTONS) + "key a\nwait 20\nkey b\nwait 20\n", true, true, "a"},
    };
    // With key_stops the script's "b" comes after the flag has dropped, so the log ends at "a"
    // both on a button and off the buttons.
    for (const Case& c : cases) {
        SetUp();
        Menu menu{BUTTONS, {-1, -1}, -1, take_key};
        log_.menu = &menu;
        log_.key_stops = c.key_stops;
        EXPECT_EQ(run(c.script, [&] { run_menu(menu); }), c.ends) << c.script;
        EXPECT_EQ(log_.keys, c.keys) << c.script;
    }
    // A plain menu leaves the keys waiting.
    SetUp();
    Menu plain{BUTTONS, {-1, -1}};
    log_.menu = &plain;
    EXPECT_FALSE(run(on_button(1) + "key a\nwait 20\n" + OFF_BUTTONS, [&] { run_menu(plain); }));
    EXPECT_EQ(log_.keys, "");
    // Reads the key straight from the queue, which shows that the plain menu did not swallow it.
    EXPECT_EQ(getch(), 'a');
}

TEST_F(MenuTest, ButtonsLightUpInTheColourInForceAndRestInTheirOwn) {
    const std::vector<int> resting = button_inside(1);
    Menu menu{BUTTONS, {-1, -1}};
    log_.menu = &menu;
    EXPECT_FALSE(run(on_button(1), [&] { run_menu(menu); }));
    const ScreenRect& b = MENU_BUTTONS[1];
    EXPECT_EQ(getpixel(b.x1, b.y1 + 10), BLACK) << "outlined in black, the colour each button is served with";
    EXPECT_EQ(count(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, YELLOW), 0);
    EXPECT_GT(count(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, BLUE), 1000);

    // The menu can run again because second never drops its flag. The null log_.menu left by SetUp
    // does no harm, as only first reads it in this menu and the script clicks nothing.
    SetUp();
    EXPECT_FALSE(run(on_button(1) + OFF_BUTTONS, [&] { run_menu(menu); }));
    EXPECT_EQ(button_inside(1), resting);
}

}  // namespace
