#include "ui/menu.h"

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "ui/mouse.h"

namespace {

bool serves_keys(const Menu& menu) { return static_cast<bool>(menu.key); }

// The idle handler, then the timed mode's beat or its wait.
void idle(Menu& menu) {
    if (menu.idle) menu.idle();
    if (!menu.timed || !menu.running) return;
    if (platform::now_ms() >= menu.due_ms)
        menu.beat();
    else
        delay(TIMED_POLL_MS);
}

// Highlight, poll and restore one button when the pointer is on it. The poll
// runs without delay; every single release there runs the action again.
void serve(Menu& menu, std::size_t i) {
    const Button& b = menu.buttons[i];
    if (!pointer_on(b)) return;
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
