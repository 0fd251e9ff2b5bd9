// The fixed screen layout: title strip, menu column, drawing area and the
// title banners. The tables are the program's own, read-only for its tests.
#pragma once

// A rectangle of the screen, both corners included.
struct ScreenRect {
    int x1, y1, x2, y2;
};

constexpr bool contains(const ScreenRect& r, int x, int y) { return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2; }

inline constexpr ScreenRect TITLE_STRIP{10, 20, 620, 70};
inline constexpr ScreenRect DRAWING_AREA{215, 85, 639, 479};
// The six button places of the menu column, shared by both menus; each
// shares its boundary row with the next.
inline constexpr ScreenRect MENU_BUTTONS[6] = {
    {0, 100, 210, 150}, {0, 150, 210, 200}, {0, 200, 210, 280},
    {0, 280, 210, 330}, {0, 330, 210, 400}, {0, 400, 210, 460},
};

// Banner texts are triplex size 3, light blue, at (x, BANNER_Y) in the strip.
struct Banner {
    int x;
    const char* text;
};
inline constexpr int BANNER_Y = 30;

// Banner numbers of show_projection_banner.
enum ProjectionBanner { BANNER_OBLIQUE_OXY = 0, BANNER_OXY = 1, BANNER_PERSPECTIVE = 2, BANNER_OYZ = 3 };
inline constexpr Banner PROJECTION_BANNERS[4] = {
    {140, "*** Oblique Projection on OXY ***"},
    {190, "*** Projection on OXY ***"},
    {190, "*** Perspective Projection ***"},
    {190, "*** Projection on OYZ ***"},
};

// Banner numbers of show_rotation_banner.
enum RotationBanner { BANNER_OX = 0, BANNER_OY = 1, BANNER_FILL = 2, BANNER_OZ = 3, BANNER_RANDOM = 4 };
inline constexpr Banner ROTATION_BANNERS[5] = {
    {190, "*** Rotation  on OX ***"}, {190, "*** Rotation on OY ***"},  {130, "*** Fill visible faces ***"},
    {190, "*** Rotation on OZ ***"},  {130, "*** Random Rotation ***"},
};

void draw_title_strip();             // the empty yellow title strip
void clear_drawing_area();           // clears the drawing area
void show_projection_banner(int n);  // projection banner n (0..3): strip, then the text
void show_rotation_banner(int n);    // rotation banner n (0..4): strip, then the text
