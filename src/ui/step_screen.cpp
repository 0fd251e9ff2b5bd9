// The step screen: the construction of the hull watched point by point,
// with a menu column that follows the button protocol of the menus and keys
// for the same moves.
#include <cstdint>

#include "hull/flag.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "ui/button.h"
#include "ui/mouse.h"
#include "ui/steps.h"
#include "ui/ui.h"
#include "view/view.h"

namespace {

// Play shows one step every PLAY_MS, looking for a click or a key every
// PLAY_POLL_MS meanwhile.
constexpr unsigned PLAY_MS = 500, PLAY_POLL_MS = 10;

// The screen's state, with its reset in run_step_screen.
struct StepScreen {
    ConstructionRecord record;
    Step step;
    int kind = PROJ_OBLIQUE_OXY;  // as the first view
    Bool running = TRUE;
};

StepScreen screen;

void show() { draw_step(screen.record, screen.step, screen.kind); }

void forward() {
    if (next_step(screen.record, screen.step)) show();
}

void backward() {
    if (previous_step(screen.record, screen.step)) show();
}

// Shows s unless it is the step already shown.
void go_to(Step s) {
    if (s == screen.step) return;
    screen.step = s;
    show();
}

void next_point() { go_to(next_hull_point(screen.record, screen.step)); }

void to_the_end() { go_to(last_step(screen.record)); }

void go_on() { screen.running = FALSE; }

void play();

// Keys 1-4 pick the projections in the order of the main menu's buttons.
constexpr ProjectionKind KEY_KINDS[4] = {PROJ_OXY, PROJ_PERSPECTIVE, PROJ_OYZ, PROJ_OBLIQUE_OXY};

void key() {
    const int c = getch();
    if (c == 0) {
        switch (getch()) {
            case keyboard::SCAN_RIGHT: forward(); break;
            case keyboard::SCAN_LEFT: backward(); break;
            case keyboard::SCAN_END: to_the_end(); break;
            default: break;
        }
        return;
    }
    if (c == ' ') {
        forward();
    } else if (c == 'p' || c == 'P') {
        play();
    } else if (c == keyboard::KEY_ENTER) {
        go_on();
    } else if (c >= '1' && c <= '4') {
        screen.kind = KEY_KINDS[c - '1'];
        show();
    }
}

constexpr ButtonLabel PLAY_LABEL{84, 225, "Play"}, PAUSE_LABEL{74, 225, "Pause"};

Button buttons[6] = {
    {MENU_BUTTONS[0], {{55, 110, "Next step"}, {0, 0, nullptr}}, BLUE, false, forward},
    {MENU_BUTTONS[1], {{34, 160, "Previous step"}, {0, 0, nullptr}}, BLUE, false, backward},
    {MENU_BUTTONS[2], {PLAY_LABEL, {0, 0, nullptr}}, BLUE, false, play},
    {MENU_BUTTONS[3], {{27, 290, "Next hull point"}, {0, 0, nullptr}}, BLUE, false, next_point},
    {MENU_BUTTONS[4], {{47, 350, "To the end"}, {0, 0, nullptr}}, BLUE, false, to_the_end},
    {MENU_BUTTONS[5], {{74, 420, "Go on"}, {0, 0, nullptr}}, RED, true, go_on},
};
Button& play_button = buttons[2];

// The title strip leaves triplex set, so both looks set sans serif.
constexpr ButtonStyle style{SANS_SERIF_FONT, SANS_SERIF_FONT};

// The Play button reads "Pause" while playing, in whichever look it has.
void label_play_button(const ButtonLabel& label) {
    play_button.lines[0] = label;
    if (pointer_on(play_button)) {
        setcolor(BLACK);
        highlight_button(play_button, style);
    } else {
        restore_button(play_button, style);
    }
}

// True when a click or a key came, which is taken and pauses.
bool interrupted() {
    if (mouseleftreleases() > 0) return true;
    if (kbhit() == 0) return false;
    if (getch() == 0) getch();
    return true;
}

// One step at once, then one every PLAY_MS, up to the last step or the
// first click or key.
void play() {
    if (screen.step == last_step(screen.record)) return;
    label_play_button(PAUSE_LABEL);
    forward();
    uint64_t due = platform::now_ms() + PLAY_MS;
    while (!(screen.step == last_step(screen.record)) && !interrupted()) {
        if (platform::now_ms() >= due) {
            forward();
            due += PLAY_MS;
        } else {
            delay(PLAY_POLL_MS);
        }
    }
    label_play_button(PLAY_LABEL);
}

void draw_step_menu() {
    setfillstyle(SOLID_FILL, YELLOW);
    setcolor(BLUE);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
    for (int i = 0; i < 5; i++) draw_button(buttons[i]);
    setcolor(RED);
    draw_button(buttons[5]);
}

// The button protocol, with the keys served too while a button is polled,
// and the screen left as soon as it is done.
void serve(const Button& b) {
    if (!pointer_on(b)) return;
    highlight_button(b, style);
    while (screen.running == TRUE && pointer_on(b)) {
        if (mouseleftreleased() == 1)
            b.action();
        else if (kbhit())
            key();
    }
    restore_button(b, style);
}

}  // namespace

std::span<const Button> step_screen_buttons() { return buttons; }
const ButtonLabel& step_screen_pause_label() { return PAUSE_LABEL; }

namespace {
std::function<void()> hull_built;
}  // namespace

void set_steps_hull_built(std::function<void()> call) { hull_built = std::move(call); }

void run_step_screen() {
    screen = StepScreen{};
    play_button.lines[0] = PLAY_LABEL;
    screen.record = record_construction();
    // Written whole before anything is shown, so a run cut short keeps it.
    platform::write_output("steps.tsv", steps_tsv(screen.record));
    if (hull_built) hull_built();

    cleardevice();
    draw_step_menu();
    show();
    mouseon();
    while (screen.running == TRUE) {
        for (const Button& b : buttons) {
            setcolor(BLACK);
            serve(b);
            if (screen.running == FALSE) break;
        }
        if (screen.running == TRUE && kbhit()) key();
    }
    mouseoff();
    // The first view's title strip takes its outline from the colour left
    // here, black as after the chooser.
    setcolor(BLACK);
    screen = StepScreen{};
}
