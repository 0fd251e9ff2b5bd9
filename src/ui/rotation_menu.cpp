// The rotation menu: step rotations about the three axes, the filled
// visible faces, the continuous rotation and BACK.
#include "hull/flag.h"
#include "layout/layout.h"
#include "platform/graphics.h"
#include "ui/button.h"
#include "ui/mouse.h"
#include "ui/ui.h"
#include "view/view.h"

namespace {

Bool o2 = TRUE;

void about_ox() {
    rotire(AXIS_OX);
    curata();
    bara2(BANNER_OX);
    desen();
}

void about_oy() {
    rotire(AXIS_OY);
    curata();
    bara2(BANNER_OY);
    desen();
}

void fill_visible() {
    curata();
    bara2(BANNER_FILL);
    desen1(MAPPING_A);
}

void about_oz() {
    rotire(AXIS_OZ);
    curata();
    bara2(BANNER_OZ);
    desen();
}

void continuous() { rotire_cont(); }

void back() { o2 = FALSE; }

// Highlight and restore write the labels below; icoane1 writes the first
// drawn look, whose fill button reads "Fill visible".
const Button buttons[6] = {
    {MENU_BUTTONS[0], {{20, 110, "Rotation on OX"}, {0, 0, nullptr}}, BLUE, false, about_ox},
    {MENU_BUTTONS[1], {{20, 160, "Rotation on OY"}, {0, 0, nullptr}}, BLUE, false, about_oy},
    {MENU_BUTTONS[2], {{50, 210, "Fill visibles"}, {70, 240, "faces"}}, BLUE, false, fill_visible},
    {MENU_BUTTONS[3], {{20, 280, "Rotation on OZ"}, {0, 0, nullptr}}, BLUE, false, about_oz},
    {MENU_BUTTONS[4], {{20, 330, "Random rotation"}, {60, 360, "continue"}}, BLUE, false, continuous},
    {MENU_BUTTONS[5], {{60, 420, "BACK"}, {0, 0, nullptr}}, RED, true, back},
};

const Button fill_first_drawn = {
    MENU_BUTTONS[2], {{50, 210, "Fill visible"}, {70, 240, "faces"}}, BLUE, false, fill_visible};

// The actions leave the banners' triplex set, so the restore sets sans
// serif again before writing a label.
constexpr ButtonStyle style{-1, SANS_SERIF_FONT};

}  // namespace

std::span<const Button> rotation_menu_buttons() { return buttons; }
const Button& rotation_fill_first_drawn() { return fill_first_drawn; }

void icoane1() {
    setfillstyle(SOLID_FILL, YELLOW);
    setcolor(BLUE);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
    for (int i = 0; i < 5; i++) draw_button(i == 2 ? fill_first_drawn : buttons[i]);
    setcolor(RED);
    draw_button(buttons[5]);
}

void fer1() {
    o2 = TRUE;
    icoane1();
    calcule();
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
    mouseon();
    while (o2 == TRUE) {
        for (const Button& b : buttons) {
            setcolor(BLACK);
            serve_button(b, style);
        }
    }
}
