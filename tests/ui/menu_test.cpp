// The one menu loop: how a plain menu and a screen that also takes keys
// serve their buttons, and when each leaves.
#include <string>

#include "layout/layout.h"
#include "ui/menu.h"
#include "ui_fixture.h"

namespace {

const Button BUTTONS[2] = {
    {MENU_BUTTONS[0], {{20, 110, "First"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[1], {{20, 160, "Second"}, {0, 0, nullptr}}, BLUE, false},
};

// A menu of BUTTONS whose handlers log what they did in the record itself:
// the first button drops the flag, the second only counts.
struct LoggedMenu {
    Menu menu{BUTTONS, {-1, -1}};
    int acts[2] = {0, 0};
    std::string keys;
    // When set, take_key drops the flag after a single key, so a later key in the script must stay
    // unread.
    bool key_stops = false;

    LoggedMenu() {
        menu.act = [this](std::size_t i) {
            ++acts[i];
            if (i == 0) menu.running = false;
        };
    }
    LoggedMenu(const LoggedMenu&) = delete;
    void take_keys() {
        menu.key = [this] {
            keys += static_cast<char>(getch());
            if (key_stops) menu.running = false;
        };
    }
};

class MenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        initmouse();
        setfillstyle(SOLID_FILL, YELLOW);
        draw_buttons(BUTTONS);
        mouseon();
    }
};

TEST_F(MenuTest, WhenTheFlagDropsAPlainMenuFinishesItsPassAScreenWithKeysLeavesAtOnce) {
    // The first button drops the flag on every release.
    const struct Case {
        bool keys;
        std::string script;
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
        LoggedMenu m;
        if (c.keys) m.take_keys();
        EXPECT_EQ(run(c.script, [&] { run_menu(m.menu); }), c.ends) << c.why;
        EXPECT_EQ(m.acts[0], c.first) << c.why;
        EXPECT_EQ(m.acts[1], c.second) << c.why;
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
    for (const Case& c : cases) {
        SetUp();
        LoggedMenu m;
        m.take_keys();
        m.key_stops = c.key_stops;
        EXPECT_EQ(run(c.script, [&] { run_menu(m.menu); }), c.ends) << c.script;
        EXPECT_EQ(m.keys, c.keys) << c.script;
    }
    // A plain menu leaves the keys waiting.
    SetUp();
    LoggedMenu plain;
    EXPECT_FALSE(run(on_button(1) + "key a\nwait 20\n" + OFF_BUTTONS, [&] { run_menu(plain.menu); }));
    EXPECT_EQ(plain.keys, "");
    EXPECT_EQ(getch(), 'a');
}

// The idle handler of a screen with keys runs while a button is polled and
// between passes, beside the keys; it can leave the screen too.
TEST_F(MenuTest, IdleRunsBesideTheKeysOnAButtonAndBetweenPasses) {
    for (const std::string& script :
         {on_button(1) + "key a\nwait 20\n", std::string(OFF_BUTTONS) + "key a\nwait 20\n"}) {
        SetUp();
        LoggedMenu m;
        m.take_keys();
        int idle_calls = 0;
        m.menu.idle = [&] {
            if (++idle_calls == 30) m.menu.running = false;
        };
        EXPECT_TRUE(run(script + "wait 100000\n", [&] { run_menu(m.menu); })) << "left by the idle handler";
        EXPECT_EQ(idle_calls, 30);
        EXPECT_EQ(m.keys, "a");
    }
    // A plain menu has none.
    SetUp();
    LoggedMenu plain;
    int idle_calls = 0;
    plain.menu.idle = [&] { ++idle_calls; };
    EXPECT_FALSE(run(on_button(1) + OFF_BUTTONS, [&] { run_menu(plain.menu); }));
    EXPECT_EQ(idle_calls, 0);
}

TEST_F(MenuTest, ButtonsLightUpInTheColourInForceAndRestInTheirOwn) {
    const std::vector<int> resting = button_inside(1);
    LoggedMenu m;
    EXPECT_FALSE(run(on_button(1), [&] { run_menu(m.menu); }));
    const ScreenRect& b = MENU_BUTTONS[1];
    EXPECT_EQ(getpixel(b.x1, b.y1 + 10), BLACK) << "outlined in black, the colour each button is served with";
    EXPECT_EQ(count(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, YELLOW), 0);
    EXPECT_GT(count(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, BLUE), 1000);

    SetUp();
    EXPECT_FALSE(run(on_button(1) + OFF_BUTTONS, [&] { run_menu(m.menu); }));
    EXPECT_EQ(button_inside(1), resting);
}

// The timed mode beats at its times while the buttons and keys are served
// between the beats, and leaves when a beat says so.
TEST_F(MenuTest, TheTimedModeBeatsOnTimeWhileButtonsAndKeysAreServed) {
    LoggedMenu m;
    m.take_keys();
    std::vector<uint64_t> beats;
    uint64_t t0 = 0;
    m.menu.beat = [&] {
        beats.push_back(program_ms() - t0);
        m.menu.due_ms += 100;
        m.menu.timed = beats.size() < 4;
    };
    // A click on the second button and a key between the beats; the
    // pointer on the button and off it.
    EXPECT_FALSE(run(on_button(1) + "wait 100\n" + CLICK_ONCE + "key a\nwait 200\n" + OFF_BUTTONS + "wait 1000\n", [&] {
        t0 = program_ms();
        m.menu.timed = true;
        m.menu.due_ms = t0 + 100;
        run_menu(m.menu);
    }));
    EXPECT_EQ(beats, (std::vector<uint64_t>{100, 200, 300, 400}));
    EXPECT_EQ(m.acts[1], 1);
    EXPECT_EQ(m.keys, "a");
    // Without keys there is no timed mode: nothing beats.
    SetUp();
    LoggedMenu plain;
    plain.menu.timed = true;
    plain.menu.due_ms = 0;
    int plain_beats = 0;
    plain.menu.beat = [&] { ++plain_beats; };
    EXPECT_FALSE(run(on_button(1) + OFF_BUTTONS, [&] { run_menu(plain.menu); }));
    EXPECT_EQ(plain_beats, 0);
}

}  // namespace
