#include "ui/menu.h"

#include "platform/graphics.h"
#include "platform/runtime.h"
#include "ui/mouse.h"

namespace {

bool serves_keys(const Menu& menu) { return menu.key != nullptr; }

// Highlight, poll and restore one button when the pointer is on it. The poll
// runs without delay; every single release there runs the action again.
void serve(Menu& menu, const Button& b) {
    if (!pointer_on(b)) return;
    highlight_button(b, menu.style);
    while ((!serves_keys(menu) || menu.running) && pointer_on(b)) {
        if (mouseleftreleased() == 1)
            b.action();
        else if (serves_keys(menu) && kbhit())
            menu.key();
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
        for (const Button& b : menu.buttons) {
            setcolor(BLACK);
            serve(menu, b);
            if (serves_keys(menu) && !menu.running) break;
        }
        if (serves_keys(menu) && menu.running && kbhit()) menu.key();
    }
}
