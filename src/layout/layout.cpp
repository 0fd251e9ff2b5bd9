#include "layout/layout.h"

#include "platform/graphics.h"

// The outline takes whatever drawing colour is in force.
void draw_title_strip() {
    setfillstyle(SOLID_FILL, YELLOW);
    bar3d(TITLE_STRIP.x1, TITLE_STRIP.y1, TITLE_STRIP.x2, TITLE_STRIP.y2, 0, 0);
}

void clear_drawing_area() {
    setcolor(BLACK);
    setfillstyle(SOLID_FILL, BLACK);
    bar3d(DRAWING_AREA.x1, DRAWING_AREA.y1, DRAWING_AREA.x2, DRAWING_AREA.y2, 0, 0);
}

namespace {
template <int N> void banner(const Banner (&table)[N], int n) {
    draw_title_strip();
    setcolor(LIGHTBLUE);
    if (n >= 0 && n < N) {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
        outtextxy(table[n].x, BANNER_Y, table[n].text);
    }
}
}  // namespace

void show_projection_banner(int n) {
    banner(PROJECTION_BANNERS, n);
    // The main menu redraws its labels right after, in the style left here.
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
}

void show_rotation_banner(int n) { banner(ROTATION_BANNERS, n); }
