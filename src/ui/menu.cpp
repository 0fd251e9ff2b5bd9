#include "ui/menu.h"

#include "platform/graphics.h"
#include "platform/runtime.h"
#include "ui/mouse.h"

namespace {

bool serves_keys(const Menu& menu) { return menu.key != nullptr; }

bool holds(const ScreenRect& box, int x, int y) { return box.x1 <= x && x <= box.x2 && box.y1 <= y && y <= box.y2; }

// The button of the pass at index i, when the pointer is on it, or on the
// edge it shares with the button tested just before: that one is tested
// first, so a pointer that came to the edge between the two tests is its.
// One look at the pointer, as the test of the one button.
const Button* pointed(const Menu& menu, size_t i) {
    int x = 0, y = 0;
    mousestate(x, y);
    if (!holds(menu.buttons[i].box, x, y)) return nullptr;
    if (i > 0 && holds(menu.buttons[i - 1].box, x, y)) return &menu.buttons[i - 1];
    return &menu.buttons[i];
}

// Highlight, poll and restore one button when the pointer is on it. The poll
// runs without delay; every single release there runs the action again.
void serve(Menu& menu, size_t i) {
    const Button* pointed_at = pointed(menu, i);
    if (pointed_at == nullptr) return;
    const Button& b = *pointed_at;
    highlight_button(b, menu.style);
    while ((!serves_keys(menu) || menu.running) && pointer_on(b)) {
        if (mouseleftreleased() == 1)
            b.action();
        else if (serves_keys(menu) && kbhit())
            menu.key();
        else if (serves_keys(menu) && menu.idle)
            menu.idle();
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
        for (size_t i = 0; i < menu.buttons.size(); ++i) {
            setcolor(BLACK);
            serve(menu, i);
            if (serves_keys(menu) && !menu.running) break;
        }
        if (serves_keys(menu) && menu.running && kbhit()) menu.key();
        if (serves_keys(menu) && menu.running && menu.idle) menu.idle();
    }
}
