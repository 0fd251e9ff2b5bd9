// The main menu: four projections of the hull, the rotation menu and EXIT.
#include "layout/layout.h"
#include "platform/graphics.h"
#include "ui/button.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/ui.h"
#include "view/view.h"

namespace {

void rotation() {
    // Clear the menu column; the rotation menu draws its own buttons there.
    setfillstyle(SOLID_FILL, BLACK);
    bar3d(0, 85, 210, getmaxy(), 0, 0);
    run_rotation_menu();
}

void projection(int banner, int kind) {
    clear_drawing_area();
    show_projection_banner(banner);
    draw_hull_wireframe(kind);
}

const Button buttons[6] = {
    {MENU_BUTTONS[0], {{70, 110, "Rotation"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[1], {{10, 160, "Projection on OXY"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[2], {{60, 210, "Perspective"}, {60, 240, "projection"}}, BLUE, false},
    {MENU_BUTTONS[3], {{10, 280, "Projection on OYZ"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[4], {{10, 330, "Oblique projection"}, {60, 360, "on OXY"}}, BLUE, false},
    {MENU_BUTTONS[5], {{60, 420, "EXIT"}, {0, 0, nullptr}}, RED, true},
};

}  // namespace

std::span<const Button> main_menu_buttons() { return buttons; }

void draw_main_menu() {
    // No fill style of its own: the bars take the fill in force.
    draw_buttons(buttons);
}

void run_main_menu() {
    // The main menu sets no text style in highlight or restore: the pass sets
    // sans serif, and every action leaves it set.
    Menu menu{buttons, {-1, -1}, SANS_SERIF_FONT};
    menu.act = [&menu](std::size_t i) {
        switch (i) {
            case 0: rotation(); break;
            case 1: projection(BANNER_OXY, PROJ_OXY); break;
            case 2: projection(BANNER_PERSPECTIVE, PROJ_PERSPECTIVE); break;
            case 3: projection(BANNER_OYZ, PROJ_OYZ); break;
            case 4: projection(BANNER_OBLIQUE_OXY, PROJ_OBLIQUE_OXY); break;
            default: menu.running = false; break;  // EXIT
        }
    };
    draw_main_menu();
    mouseon();
    run_menu(menu);
    mouseoff();
}
