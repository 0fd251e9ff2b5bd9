// The rotation menu: step rotations about the three axes, the filled
// visible faces, the continuous rotation and BACK.
#include <algorithm>
#include <iterator>

#include "layout/layout.h"
#include "platform/graphics.h"
#include "ui/button.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/ui.h"
#include "view/view.h"

namespace {

void rotation_step(int axis, int banner) {
    rotate_step(axis);
    clear_drawing_area();
    show_rotation_banner(banner);
    draw_matrix_wireframe();
}

void fill_visible() {
    clear_drawing_area();
    show_rotation_banner(BANNER_FILL);
    fill_visible_faces(MAPPING_A);
}

// Highlight and restore write the labels below; draw_rotation_menu writes the first
// drawn look, whose fill button reads "Fill visible".
const Button buttons[6] = {
    {MENU_BUTTONS[0], {{20, 110, "Rotation on OX"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[1], {{20, 160, "Rotation on OY"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[2], {{50, 210, "Fill visibles"}, {70, 240, "faces"}}, BLUE, false},
    {MENU_BUTTONS[3], {{20, 280, "Rotation on OZ"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[4], {{20, 330, "Random rotation"}, {60, 360, "continue"}}, BLUE, false},
    {MENU_BUTTONS[5], {{60, 420, "BACK"}, {0, 0, nullptr}}, RED, true},
};

const Button fill_first_drawn = {MENU_BUTTONS[2], {{50, 210, "Fill visible"}, {70, 240, "faces"}}, BLUE, false};

}  // namespace

std::span<const Button> rotation_menu_buttons() { return buttons; }
const Button& rotation_fill_first_drawn() { return fill_first_drawn; }

void draw_rotation_menu() {
    setfillstyle(SOLID_FILL, YELLOW);
    Button first_look[6];
    std::copy(std::begin(buttons), std::end(buttons), first_look);
    first_look[2] = fill_first_drawn;
    draw_buttons(first_look);
}

void run_rotation_menu() {
    draw_rotation_menu();
    build_matrices();
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
    mouseon();
    // The actions leave the banners' triplex set, so the restore sets sans
    // serif again before writing a label.
    Menu menu{buttons, {-1, SANS_SERIF_FONT}};
    menu.act = [&menu](std::size_t i) {
        switch (i) {
            case 0: rotation_step(AXIS_OX, BANNER_OX); break;
            case 1: rotation_step(AXIS_OY, BANNER_OY); break;
            case 2: fill_visible(); break;
            case 3: rotation_step(AXIS_OZ, BANNER_OZ); break;
            case 4: spin_until_key(); break;
            default: menu.running = false; break;  // BACK
        }
    };
    // BACK leaves the pointer shown: the main menu goes on polling with it.
    run_menu(menu);
}
