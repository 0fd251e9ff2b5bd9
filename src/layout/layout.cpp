#include "layout/layout.h"

#include "platform/graphics.h"

// The outline takes whatever drawing colour is in force.
void bara() {
    setfillstyle(SOLID_FILL, YELLOW);
    bar3d(10, 20, 620, 70, 0, 0);
}

void curata() {
    setcolor(BLACK);
    setfillstyle(SOLID_FILL, BLACK);
    bar3d(215, 85, getmaxx(), getmaxy(), 0, 0);
}

namespace {
struct Banner {
    int x;
    const char* text;
};

constexpr Banner kProjectionBanners[] = {
    {140, "*** Oblique Projection on OXY ***"},
    {190, "*** Projection on OXY ***"},
    {190, "*** Perspective Projection ***"},
    {190, "*** Projection on OYZ ***"},
};

constexpr Banner kRotationBanners[] = {
    {190, "*** Rotation  on OX ***"},
    {190, "*** Rotation on OY ***"},
    {130, "*** Fill visible faces ***"},
    {190, "*** Rotation on OZ ***"},
    {130, "*** Random Rotation ***"},
};

template <int N>
void banner(const Banner (&table)[N], int n) {
    bara();
    setcolor(LIGHTBLUE);
    if (n >= 0 && n < N) {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
        outtextxy(table[n].x, 30, table[n].text);
    }
}
}  // namespace

void bara1(int n) {
    banner(kProjectionBanners, n);
    // The main menu redraws its labels right after, in the style left here.
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
}

void bara2(int n) { banner(kRotationBanners, n); }
