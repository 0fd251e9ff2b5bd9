#include "hull/hull_places.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <set>
#include <vector>

namespace {

// A face's outward plane n . p = d in lowest terms, so that the faces of
// one flat region share it. Exact: 16-bit coordinates keep n within 34 bits
// and d within 51.
using Plane = std::array<int64_t, 4>;

Plane plane_of(const RecordedPoint& a, const RecordedPoint& b, const RecordedPoint& c) {
    const int64_t u[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, v[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    Plane h = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0], 0};
    h[3] = h[0] * a.x + h[1] * a.y + h[2] * a.z;
    int64_t g = 0;
    for (int64_t x : h) g = std::gcd(g, x < 0 ? -x : x);
    if (g > 1)
        for (int64_t& x : h) x /= g;
    return h;
}

bool on(const Plane& h, const RecordedPoint& p) { return h[0] * p.x + h[1] * p.y + h[2] * p.z == h[3]; }

}  // namespace

HullPlaces hull_places(const ConstructionRecord& record) {
    HullPlaces out;
    const int n = static_cast<int>(record.points.size());
    if (record.steps.empty()) {
        out.inside = n;
        return out;
    }
    const int last = static_cast<int>(record.steps.size()) - 1;
    std::set<Plane> distinct;
    for (const RecordedFace& f : record.faces)
        if (alive(f, last)) {
            const Plane h = plane_of(record.points[f.corner[0]].point, record.points[f.corner[1]].point,
                                     record.points[f.corner[2]].point);
            if (h[0] != 0 || h[1] != 0 || h[2] != 0) distinct.insert(h);
        }
    const std::vector<Plane> planes(distinct.begin(), distinct.end());
    for (const RecordedInput& in : record.points) {
        int in_planes = 0;
        for (const Plane& h : planes)
            if (on(h, in.point) && ++in_planes == 3) break;
        if (in_planes >= 3)
            ++out.corners;
        else if (in_planes > 0)
            ++out.surface;
        else
            ++out.inside;
    }
    return out;
}
