#include <cmath>

#include "platform/graphics.h"
#include "view/view.h"

// Mapping A: picture origin at (419, 269), one pixel per unit on
// the 640 x 480 screen. The row is centred on the width, not the height.
int screen_x(float xr) { return to_pixel(mapped_x(xr, MAPPING_A)); }

int screen_y(float yr) {
    const float sy = static_cast<float>((getmaxx() / 2) / 180);
    const double row = static_cast<double>(getmaxx() / 2) - (static_cast<double>(yr) + 50) * sy;
    return to_pixel(row);
}

// MAPPING_A: mapping A, unrounded. Otherwise mapping B: origin at (340, 159) on
// the 640 x 480 screen, twice as wide.
double mapped_x(float xr, int mapping) {
    const int W = getmaxx();
    if (mapping == MAPPING_A) {
        const float sx = static_cast<float>((W / 2) / 180);
        return static_cast<double>(W / 2 + 50) + (static_cast<double>(xr) + 50) * sx;
    }
    const float sx = static_cast<float>(W / 240);
    return (static_cast<double>(xr) + 120) * sx + 100;
}

int mapped_y(float yr, int mapping) {
    if (mapping == MAPPING_A) return screen_y(yr);
    const int H = getmaxy();
    const float sy = static_cast<float>(H / 240);
    return to_pixel(static_cast<double>(H - 100) - (static_cast<double>(yr) + 220) * sy);
}

int to_pixel(double v) {
    constexpr double FAR = 1 << 30;
    if (std::isnan(v) || v < -FAR) return -(1 << 30);
    if (v > FAR) return 1 << 30;
    return static_cast<int>(v);
}
