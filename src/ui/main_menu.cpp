// The main menu: four projections of the hull, the rotation menu and EXIT.
#include "hull/flag.h"
#include "layout/layout.h"
#include "platform/graphics.h"
#include "ui/button.h"
#include "ui/mouse.h"
#include "ui/ui.h"
#include "view/view.h"

namespace {

Bool o2 = TRUE;

void rotation() {
    // Clear the menu column; the rotation menu draws its own buttons there.
    setfillstyle(SOLID_FILL, BLACK);
    bar3d(0, 85, 210, getmaxy(), 0, 0);
    fer1();
}

void projection_oxy() {
    curata();
    bara1(1);
    afisare(1);
}

void perspective() {
    curata();
    bara1(2);
    afisare(0);
}

void projection_oyz() {
    curata();
    bara1(3);
    afisare(3);
}

void oblique() {
    curata();
    bara1(0);
    afisare(2);
}

void leave() { o2 = FALSE; }

const Button buttons[6] = {
    {0, 100, 210, 150, {{70, 110, "Rotation"}, {0, 0, nullptr}}, BLUE, false, rotation},
    {0, 150, 210, 200, {{10, 160, "Projection on OXY"}, {0, 0, nullptr}}, BLUE, false, projection_oxy},
    {0, 200, 210, 280, {{60, 210, "Perspective"}, {60, 240, "projection"}}, BLUE, false, perspective},
    {0, 280, 210, 330, {{10, 280, "Projection on OYZ"}, {0, 0, nullptr}}, BLUE, false, projection_oyz},
    {0, 330, 210, 400, {{10, 330, "Oblique projection"}, {60, 360, "on OXY"}}, BLUE, false, oblique},
    {0, 400, 210, 460, {{60, 420, "EXIT"}, {0, 0, nullptr}}, RED, true, leave},
};

// The main menu sets no text style in highlight or restore: the pass sets
// sans serif, and every action leaves it set.
constexpr ButtonStyle style{-1, -1};

}  // namespace

void icoane() {
    // No fill style of its own: the bars take the fill in force.
    setcolor(BLUE);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
    for (int i = 0; i < 5; i++) draw_button(buttons[i]);
    setcolor(RED);
    draw_button(buttons[5]);
}

void fereastra() {
    o2 = TRUE;
    icoane();
    mouseon();
    while (o2 == TRUE) {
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
