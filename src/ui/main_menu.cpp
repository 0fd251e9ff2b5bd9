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

void projection_oxy() {
    clear_drawing_area();
    show_projection_banner(BANNER_OXY);
    draw_hull_wireframe(PROJ_OXY);
}

void perspective() {
    clear_drawing_area();
    show_projection_banner(BANNER_PERSPECTIVE);
    draw_hull_wireframe(PROJ_PERSPECTIVE);
}

void projection_oyz() {
    clear_drawing_area();
    show_projection_banner(BANNER_OYZ);
    draw_hull_wireframe(PROJ_OYZ);
}

void oblique() {
    clear_drawing_area();
    show_projection_banner(BANNER_OBLIQUE_OXY);
    draw_hull_wireframe(PROJ_OBLIQUE_OXY);
}

void leave();

const Button buttons[6] = {
    {MENU_BUTTONS[0], {{70, 110, "Rotation"}, {0, 0, nullptr}}, BLUE, false, rotation},
    {MENU_BUTTONS[1], {{10, 160, "Projection on OXY"}, {0, 0, nullptr}}, BLUE, false, projection_oxy},
    {MENU_BUTTONS[2], {{60, 210, "Perspective"}, {60, 240, "projection"}}, BLUE, false, perspective},
    {MENU_BUTTONS[3], {{10, 280, "Projection on OYZ"}, {0, 0, nullptr}}, BLUE, false, projection_oyz},
    {MENU_BUTTONS[4], {{10, 330, "Oblique projection"}, {60, 360, "on OXY"}}, BLUE, false, oblique},
    {MENU_BUTTONS[5], {{60, 420, "EXIT"}, {0, 0, nullptr}}, RED, true, leave},
};

// The main menu sets no text style in highlight or restore: the pass sets
// sans serif, and every action leaves it set.
Menu menu{buttons, {-1, -1}, SANS_SERIF_FONT};

void leave() { menu.running = false; }

}  // namespace

std::span<const Button> main_menu_buttons() { return buttons; }

void draw_main_menu() {
    // No fill style of its own: the bars take the fill in force.
    draw_buttons(buttons);
}

void run_main_menu() {
    draw_main_menu();
    mouseon();
    run_menu(menu);
    mouseoff();
}
