#include <cmath>
#include <numbers>

#include "view/projection.h"
#include "view/view.h"

const double OBLIQUE_ANGLE = std::numbers::pi / 4;
const double PERSPECTIVE_EYE_X = 250.0;
const double PERSPECTIVE_CENTRE_Y = 350.0;
const double PERSPECTIVE_CENTRE_Z = 250.0;

double projected_x(double x, double y, double z, int kind) {
    (void)z;
    if (kind == PROJ_OXY) return x;
    if (kind == PROJ_OYZ) return y;
    if (kind == PROJ_PERSPECTIVE) {
        const double d = PERSPECTIVE_EYE_X / (PERSPECTIVE_EYE_X - x);
        return d * (y - PERSPECTIVE_CENTRE_Y) + PERSPECTIVE_CENTRE_Y;
    }
    return y - std::cos(OBLIQUE_ANGLE) * 0.5 * x;
}

double projected_y(double x, double y, double z, int kind) {
    if (kind == PROJ_OXY) return y;
    if (kind == PROJ_OYZ) return z;
    if (kind == PROJ_PERSPECTIVE) {
        const double d = PERSPECTIVE_EYE_X / (PERSPECTIVE_EYE_X - x);
        return d * (z - PERSPECTIVE_CENTRE_Z) + PERSPECTIVE_CENTRE_Z;
    }
    return z - std::sin(OBLIQUE_ANGLE) * 0.5 * x;
}

// Whole coordinates convert to double exactly, so these give the very
// values the projection has always given.
float project_x(int x, int y, int z, int kind) { return static_cast<float>(projected_x(x, y, z, kind)); }

float project_y(int x, int y, int z, int kind) { return static_cast<float>(projected_y(x, y, z, kind)); }
