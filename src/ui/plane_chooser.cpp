// The chooser of points in the plane: the title strip's two buttons as the
// solid's chooser has them, the fixed example in the cube's place, and for
// random points the count prompt, then their shape in the menu column.
#include <array>

#include "layout/layout.h"
#include "plane/plane_sets.h"
#include "platform/graphics.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/plane.h"
#include "ui/plane_input.h"
#include "ui/ui.h"

namespace {

// The random points' size: the square's half-width, the disc's radius.
constexpr int32_t RANDOM_SIZE = 1000;

constexpr std::array<Button, 2> STRIP_BUTTONS = {{
    {{10, 20, 310, 70}, {{65, 30, "Example: 12 points"}, {0, 0, nullptr}}, BLACK, false},
    {{310, 20, 620, 70}, {{370, 30, "Random: n points"}, {0, 0, nullptr}}, BLACK, false},
}};

constexpr std::array<Button, 4> SHAPE_BUTTONS = {{
    {MENU_BUTTONS[0], {{45, 110, "In a square"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[1], {{55, 160, "In a disc"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[2], {{45, 225, "On a circle"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[3], {{30, 290, "In a thin strip"}, {0, 0, nullptr}}, BLUE, false},
}};
constexpr PlaneSet SHAPES[] = {PlaneSet::Square, PlaneSet::Disc, PlaneSet::Circle, PlaneSet::Strip};

int clicked(std::span<const Button> buttons, ButtonStyle style) {
    ButtonColumn column(buttons, style);
    for (;;)
        if (const PlaneInput in = column.poll(); in.button >= 0) return in.button;
}

}  // namespace

std::span<const Button> plane_shape_buttons() { return SHAPE_BUTTONS; }

std::vector<PlanePoint> choose_plane_points(uint32_t seed) {
    draw_title_strip();
    setcolor(LIGHTGRAY);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    for (const Button& b : STRIP_BUTTONS) draw_labels(b);
    initmouse();
    mouseon();
    const int choice = clicked(STRIP_BUTTONS, {TRIPLEX_FONT, TRIPLEX_FONT});
    mouseoff();
    if (choice == 0) return plane_example_points();
    const int n = read_point_count();
    if (n == 0) return plane_example_points();
    setfillstyle(SOLID_FILL, YELLOW);
    draw_buttons(SHAPE_BUTTONS);
    mouseon();
    const int shape = clicked(SHAPE_BUTTONS, {SANS_SERIF_FONT, SANS_SERIF_FONT});
    mouseoff();
    return plane_random_points(SHAPES[shape], n, RANDOM_SIZE, seed);
}
