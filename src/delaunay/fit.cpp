/*
 * Squeezes or spreads a point set onto the integer grid the lift accepts, and words a note about
 * it. One scale serves both axes, so circles stay circles apart from rounding, and the points keep
 * their order, so their numbers still match the input.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "delaunay/delaunay.h"

LiftFit fit_to_lift(const std::vector<PlanePoint>& points) {
    LiftFit fit;
    fit.points = points;
    // An empty set also leaves here, which makes reading points[0] below valid.
    if (std::all_of(points.begin(), points.end(), within_lift)) return fit;
    int64_t x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const PlanePoint& p : points)
        x0 = std::min<int64_t>(x0, p.x), x1 = std::max<int64_t>(x1, p.x), y0 = std::min<int64_t>(y0, p.y),
        y1 = std::max<int64_t>(y1, p.y);
    fit.mapped = true;
    fit.centre_x = (double(x0) + double(x1)) / 2;
    fit.centre_y = (double(y0) + double(y1)) / 2;
    // Points that all coincide (beyond the range) go onto the centre.
    const int64_t side = std::max(x1 - x0, y1 - y0);
    // With x from 0 to 2896 as the longest side, the scale is 0.5 and the centre 1448, so 2896
    // lands on 724; 2895 gives 723.5, which rounds to 724 too, and the two merge.
    fit.scale = side > 0 ? 2.0 * DELAUNAY_LIMIT / double(side) : 1;
    const auto onto = [&](double v, double centre) {
        const double q = std::nearbyint((v - centre) * fit.scale);
        return int32_t(std::clamp(q, -double(DELAUNAY_LIMIT), double(DELAUNAY_LIMIT)));
    };
    for (PlanePoint& p : fit.points) p = {onto(p.x, fit.centre_x), onto(p.y, fit.centre_y)};
    std::vector<PlanePoint> sorted = fit.points;
    const auto before = [](PlanePoint a, PlanePoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    std::sort(sorted.begin(), sorted.end(), before);
    std::vector<PlanePoint> before_fit = points;
    std::sort(before_fit.begin(), before_fit.end(), before);
    const std::size_t distinct_before = std::unique(before_fit.begin(), before_fit.end()) - before_fit.begin();
    const std::size_t distinct_after = std::unique(sorted.begin(), sorted.end()) - sorted.begin();
    // Comparing distinct counts leaves out duplicates already in the input: A, A, B with B falling
    // onto A gives 2 - 1 = 1.
    fit.merged = distinct_before - distinct_after;
    return fit;
}

std::string lift_fit_note(const LiftFit& fit, const std::string& name) {
    if (!fit.mapped) return {};
    char line[256];
    std::snprintf(line, sizeof line, "%s: points mapped onto the lift's grid of +-%d (scale %.6g)", name.c_str(),
                  DELAUNAY_LIMIT, fit.scale);
    std::string note = line;
    if (fit.merged) note += "; " + std::to_string(fit.merged) + " of them fell onto another and count as one";
    return note;
}
