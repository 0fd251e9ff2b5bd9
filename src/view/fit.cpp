/*
 * Finds one scale and centre for the points of the vertex list and turns points so scaled into
 * pixels. fit_view_to_points leaves its result in view_fit, the shared state, so it must run
 * before a point is converted. From there a grid point goes through fitted_coordinates and then
 * fitted_point, which projects it and shifts it to the middle of the drawing area.
 */
#include "view/fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "hull/hull.h"
#include "layout/layout.h"
#include "platform/graphics.h"
#include "view/projection.h"
#include "view/view.h"

ViewFit view_fit;

void reset_view_fit() { view_fit = ViewFit{}; }

namespace {

constexpr int MIDDLE_X = (DRAWING_AREA.x1 + DRAWING_AREA.x2) / 2;
constexpr int MIDDLE_Y = (DRAWING_AREA.y1 + DRAWING_AREA.y2) / 2;

}  // namespace

void fit_view_to_points() {
    reset_view_fit();
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    bool first = true;
    ListForEach(vertices, [&](tVertex v) {
        for (int k = 0; k < 3; ++k) {
            lo[k] = first ? v->v[k] : std::min<double>(lo[k], v->v[k]);
            hi[k] = first ? v->v[k] : std::max<double>(hi[k], v->v[k]);
        }
        first = false;
    });
    // An empty list leaves the fit as just reset, so inactive.
    if (first) return;
    double radius = 0;
    for (int k = 0; k < 3; ++k) view_fit.centre[k] = (lo[k] + hi[k]) / 2;
    ListForEach(vertices, [&](tVertex v) {
        double d = 0;
        for (int k = 0; k < 3; ++k) d += (v->v[k] - view_fit.centre[k]) * (v->v[k] - view_fit.centre[k]);
        radius = std::max(radius, std::sqrt(d));
    });
    view_fit.active = true;
    // Points that all coincide have radius 0 and keep scale 1. A cube of side 10 has radius 8.66,
    // so its scale is about 18.5 and its eye lies at 640.
    view_fit.scale = radius > 0 ? FIT_RADIUS / radius : 1;
    view_fit.eye = fitted_eye_distance(radius * view_fit.scale);
}

bool reaches_perspective_eye(double x) { return x >= PERSPECTIVE_EYE_X; }

double fitted_eye_distance(double radius) { return EYE_RADII * std::max(radius, 1.0); }

void fitted_coordinates(const tCoord* v, double out[3]) {
    for (int k = 0; k < 3; ++k) out[k] = (v[k] - view_fit.centre[k]) * view_fit.scale;
}

FittedOffset fitted_projection(double x, double y, double z, int k, double eye) {
    switch (k) {
        case PROJ_OXY: return {x, y};
        case PROJ_OYZ: return {y, z};
        case PROJ_PERSPECTIVE: {
            // With the eye at 640, a point at x = 160 is enlarged by 640 / 480 = 1.33; x must stay
            // below eye.
            const double d = eye / (eye - x);
            return {d * y, d * z};
        }
        default: return {y - std::cos(OBLIQUE_ANGLE) * 0.5 * x, z - std::sin(OBLIQUE_ANGLE) * 0.5 * x};
    }
}

ScreenPoint fitted_point(double x, double y, double z, int k) {
    const FittedOffset o = fitted_projection(x, y, z, k, view_fit.eye);
    return {to_pixel(MIDDLE_X + o.u), to_pixel(MIDDLE_Y - o.w)};
}

void perspective_eye(double eye[3]) {
    if (view_fit.active) {
        eye[0] = view_fit.eye, eye[1] = 0, eye[2] = 0;
    } else {
        eye[0] = PERSPECTIVE_EYE_X, eye[1] = PERSPECTIVE_CENTRE_Y, eye[2] = PERSPECTIVE_CENTRE_Z;
    }
}

FitClip::FitClip() {
    if (view_fit.active) set_clip_rect(DRAWING_AREA.x1, DRAWING_AREA.y1, DRAWING_AREA.x2, DRAWING_AREA.y2);
}

FitClip::~FitClip() {
    // Tests the fit again, so it must not be switched on or off while a FitClip lives.
    if (view_fit.active) reset_clip_rect();
}
