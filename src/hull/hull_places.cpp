#include "hull/hull_places.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <set>
#include <vector>

namespace {

// A face's outward plane n . p = d in lowest terms, so that the faces of
// one flat region share it. Exact: coordinates within 2^23 keep n within
// 2^48 and d within 2^73, so d is kept in 128 bits.
using Plane = std::array<__int128, 4>;

Plane plane_of(const RecordedPoint& a, const RecordedPoint& b, const RecordedPoint& c) {
    const int64_t u[3] = {int64_t(b.x) - a.x, int64_t(b.y) - a.y, int64_t(b.z) - a.z};
    const int64_t v[3] = {int64_t(c.x) - a.x, int64_t(c.y) - a.y, int64_t(c.z) - a.z};
    int64_t n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    // n . a is a multiple of any divisor of n, so n and d share it.
    const int64_t g = std::gcd(std::gcd(n[0], n[1]), n[2]);
    if (g > 1)
        for (int64_t& x : n) x /= g;
    return {n[0], n[1], n[2], __int128(n[0]) * a.x + __int128(n[1]) * a.y + __int128(n[2]) * a.z};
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
