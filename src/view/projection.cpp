#include <cmath>
#include <numbers>

#include "view/projection.h"
#include "view/view.h"

const double a = std::numbers::pi / 4;
const double cx = 250.0;
const double cy = 350.0;
const double cz = 250.0;

float XP(int x, int y, int z, int k) {
    (void)z;
    if (k == PROJ_OXY) return static_cast<float>(x);
    if (k == PROJ_OYZ) return static_cast<float>(y);
    if (k == PROJ_PERSPECTIVE) {
        const double d = cx / (cx - x);
        return static_cast<float>(d * (y - cy) + cy);
    }
    return static_cast<float>(y - std::cos(a) * 0.5 * x);
}

float YP(int x, int y, int z, int k) {
    if (k == PROJ_OXY) return static_cast<float>(y);
    if (k == PROJ_OYZ) return static_cast<float>(z);
    if (k == PROJ_PERSPECTIVE) {
        const double d = cx / (cx - x);
        return static_cast<float>(d * (z - cz) + cz);
    }
    return static_cast<float>(z - std::sin(a) * 0.5 * x);
}
