// The coordinate axes with their labels, shared by the matrix renderings.
#pragma once

// Screen point of a model point given in reals: each coordinate truncated to
// a whole unit, projected in perspective, mapped with the given mapping.
struct ScreenPoint {
    int x, y;
};
ScreenPoint perspective_point(double x, double y, double z, int mapping);

// Labels "x", "y", "z", "o" in triplex size 1, then the three axis lines, all
// in white; leaves the text style at sans serif size 3 and the colour white.
void draw_axes(int mapping);
