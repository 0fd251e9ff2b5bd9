/*
 * Turns model points into screen points in perspective and draws the labelled axes through that
 * same conversion, so that axes and faces drawn with one mapping line up.
 */
#include "view/axes.h"

#include "platform/graphics.h"
#include "view/fit.h"
#include "view/view.h"

ScreenPoint perspective_point(double x, double y, double z, int mapping) {
    // A fitted view keeps the fractions and ignores mapping; otherwise the casts below cut toward
    // zero, so -1.7 becomes -1.
    if (view_fit.active) return fitted_point(x, y, z, PROJ_PERSPECTIVE);
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    const int iz = static_cast<int>(z);
    const float xr = project_x(ix, iy, iz, PROJ_PERSPECTIVE);
    const float yr = project_y(ix, iy, iz, PROJ_PERSPECTIVE);
    return {to_pixel(mapped_x(xr, mapping)), mapped_y(yr, mapping)};
}

void draw_axes(int mapping) {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
    setcolor(WHITE);
    int Xe[4], Ye[4];
    // Entry 0 is the origin, where the three lines start.
    static constexpr int ends[4][3] = {{0, 0, 0}, {51, 0, 0}, {0, 51, 0}, {0, 0, 51}};
    for (int i = 0; i < 4; ++i) {
        const ScreenPoint s = perspective_point(ends[i][0], ends[i][1], ends[i][2], mapping);
        Xe[i] = s.x;
        Ye[i] = s.y;
    }
    outtextxy(Xe[1], Ye[1], "x");
    outtextxy(Xe[2], Ye[2], "y");
    outtextxy(Xe[3], Ye[3], "z");
    outtextxy(Xe[0], Ye[0], "o");
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
    for (int i = 1; i <= 3; ++i) line(Xe[0], Ye[0], Xe[i], Ye[i]);
}
