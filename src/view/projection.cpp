#include <cmath>
#include <numbers>

#include "view/projection.h"
#include "view/view.h"

const double a = std::numbers::pi / 4;
const double cx = 250.0;
const double cy = 350.0;
const double cz = 250.0;

double projected_x(double x, double y, double z, int k) {
    (void)z;
    if (k == PROJ_OXY) return x;
    if (k == PROJ_OYZ) return y;
    if (k == PROJ_PERSPECTIVE) {
        const double d = cx / (cx - x);
        return d * (y - cy) + cy;
    }
    return y - std::cos(a) * 0.5 * x;
}

double projected_y(double x, double y, double z, int k) {
    if (k == PROJ_OXY) return y;
    if (k == PROJ_OYZ) return z;
    if (k == PROJ_PERSPECTIVE) {
        const double d = cx / (cx - x);
        return d * (z - cz) + cz;
    }
    return z - std::sin(a) * 0.5 * x;
}

// Whole coordinates convert to double exactly, so these give the very
// values the projection has always given.
float XP(int x, int y, int z, int k) { return static_cast<float>(projected_x(x, y, z, k)); }

float YP(int x, int y, int z, int k) { return static_cast<float>(projected_y(x, y, z, k)); }
