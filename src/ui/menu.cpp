#include "ui/menu.h"

#include "platform/graphics.h"
#include "platform/runtime.h"
#include "ui/mouse.h"

namespace {

bool serves_keys(const Menu& menu) { return static_cast<bool>(menu.key); }

// The idle handler, then the timed mode's beat or its wait.
void idle(Menu& menu) {
    if (menu.idle) menu.idle();
    if (!menu.timed || !menu.running) return;
    if (program_ms() >= menu.due_ms)
        menu.beat();
    else
        delay(TIMED_POLL_MS);
}

constexpr std::size_t NONE = static_cast<std::size_t>(-1);

// The button of the pass at index i, when the pointer is on it, or on the
// edge it shares with the button tested just before: that one is tested
// first, so a pointer that came to the edge between the two tests is its.
// One look at the pointer, as the test of the one button. NONE when the
// pointer is on neither.
std::size_t pointed(const Menu& menu, std::size_t i) {
    int x = 0, y = 0;
    mousestate(x, y);
    if (!contains(menu.buttons[i].box, x, y)) return NONE;
    if (i > 0 && contains(menu.buttons[i - 1].box, x, y)) return i - 1;
    return i;
}

// Highlight, poll and restore one button when the pointer is on it. The poll
// runs without delay; every single release there runs the action again.
void serve(Menu& menu, std::size_t pass_index) {
    const std::size_t i = pointed(menu, pass_index);
    if (i == NONE) return;
    const Button& b = menu.buttons[i];
    highlight_button(b, menu.style);
    while ((!serves_keys(menu) || menu.running) && pointer_on(b)) {
        if (mouseleftreleased() == 1)
            menu.act(i);
        else if (serves_keys(menu) && kbhit())
            menu.key();
        else if (serves_keys(menu))
            idle(menu);
    }
    restore_button(b, menu.style);
}

}  // namespace

void draw_buttons(std::span<const Button> buttons) {
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
    for (const Button& b : buttons) {
        setcolor(b.rest_colour);
        draw_button(b);
    }
}

void run_menu(Menu& menu) {
    menu.running = true;
    while (menu.running) {
        if (menu.pass_font >= 0) settextstyle(menu.pass_font, HORIZ_DIR, 3);
        for (std::size_t i = 0; i < menu.buttons.size(); ++i) {
            setcolor(BLACK);
            serve(menu, i);
            if (serves_keys(menu) && !menu.running) break;
        }
        if (serves_keys(menu) && menu.running && kbhit()) menu.key();
        if (serves_keys(menu) && menu.running) idle(menu);
    }
}
