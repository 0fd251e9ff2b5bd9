// The main menu: four projections of the hull, the rotation menu and EXIT.
#include "hull/flag.h"
#include "layout/layout.h"
#include "platform/graphics.h"
#include "ui/button.h"
#include "ui/mouse.h"
#include "ui/ui.h"
#include "view/view.h"

namespace {

Bool running = TRUE;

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

void leave() { running = FALSE; }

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
constexpr ButtonStyle style{-1, -1};

}  // namespace

std::span<const Button> main_menu_buttons() { return buttons; }

void draw_main_menu() {
    // No fill style of its own: the bars take the fill in force.
    setcolor(BLUE);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
    for (int i = 0; i < 5; i++) draw_button(buttons[i]);
    setcolor(RED);
    draw_button(buttons[5]);
}

void run_main_menu() {
    running = TRUE;
    draw_main_menu();
    mouseon();
    while (running == TRUE) {
        settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
        setcolor(BLACK);
        serve_button(buttons[0], style);
        for (int i = 1; i < 6; i++) {
            setcolor(BLACK);
            serve_button(buttons[i], style);
        }
    }
    mouseoff();
}
