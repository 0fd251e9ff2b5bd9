/*
 * Flattens a model point to picture coordinates, project_x giving the horizontal one and project_y
 * the vertical; both must get the same kind, and a kind matching no test takes the oblique
 * formula.
 */
#include <cmath>
#include <numbers>

#include "view/projection.h"
#include "view/view.h"

const double OBLIQUE_ANGLE = std::numbers::pi / 4;
const double PERSPECTIVE_EYE_X = 250.0;
const double PERSPECTIVE_CENTRE_Y = 350.0;
const double PERSPECTIVE_CENTRE_Z = 250.0;

float project_x(int x, int y, int z, int kind) {
    (void)z;
    if (kind == PROJ_OXY) return static_cast<float>(x);
    if (kind == PROJ_OYZ) return static_cast<float>(y);
    if (kind == PROJ_PERSPECTIVE) {
        // The scale grows towards the eye: x = 125 gives d = 2, so y = 400 lands at 450. At x =
        // 250 the divisor is zero.
        const double d = PERSPECTIVE_EYE_X / (PERSPECTIVE_EYE_X - x);
        return static_cast<float>(d * (y - PERSPECTIVE_CENTRE_Y) + PERSPECTIVE_CENTRE_Y);
    }
    return static_cast<float>(y - std::cos(OBLIQUE_ANGLE) * 0.5 * x);
}

float project_y(int x, int y, int z, int kind) {
    if (kind == PROJ_OXY) return static_cast<float>(y);
    if (kind == PROJ_OYZ) return static_cast<float>(z);
    if (kind == PROJ_PERSPECTIVE) {
        const double d = PERSPECTIVE_EYE_X / (PERSPECTIVE_EYE_X - x);
        return static_cast<float>(d * (z - PERSPECTIVE_CENTRE_Z) + PERSPECTIVE_CENTRE_Z);
    }
    return static_cast<float>(z - std::sin(OBLIQUE_ANGLE) * 0.5 * x);
}
