// QuickHull: the smallest and largest points by x, then y, split the others
// into those below and above the line through them (points on it are
// discarded). For an edge a -> b with points right of it, the furthest
// point p is a corner (of equally far ones, the nearest to a); the points
// in the triangle a, p, b or on its sides are discarded, the rest go to
// a -> p and p -> b. The edges wait on a stack of their own, not the call
// stack, so that no point set can run it out.
#include <vector>

#include "plane/run.h"

namespace plane_detail {

namespace {

struct Edge {
    int a, b;
    int lo, hi;  // its points: order[lo .. hi)
};

}  // namespace

std::vector<int> quickhull(Run& run) {
    const std::vector<PlanePoint>& pts = run.points;
    const int n = int(pts.size());
    int a = 0, b = 0;
    for (int i = 1; i < n; ++i) {
        if (less_xy(pts[std::size_t(i)], pts[std::size_t(a)])) a = i;
        if (less_xy(pts[std::size_t(b)], pts[std::size_t(i)])) b = i;
    }
    // The corners found so far, as a cycle, counter-clockwise from a.
    std::vector<int> next(std::size_t(n), -1);
    next[std::size_t(a)] = b;
    next[std::size_t(b)] = a;
    auto known = [&] {
        std::vector<int> out = {a};
        for (int c = next[std::size_t(a)]; c != a; c = next[std::size_t(c)]) out.push_back(c);
        return out;
    };
    run.step("extremes", -1, {a, b});

    // How far right of its edge each point lies (twice the triangle's area).
    std::vector<int64_t> depth(std::size_t(n), 0);
    std::vector<int> order;
    order.reserve(std::size_t(n));
    std::vector<int> above;
    for (int i = 0; i < n; ++i) {
        if (i == a || i == b) continue;
        const int64_t side = run.orient(a, b, i);
        if (side < 0) {
            depth[std::size_t(i)] = -side;
            order.push_back(i);
        } else if (side > 0) {
            depth[std::size_t(i)] = side;
            above.push_back(i);
        } else if (run.recording()) {
            run.step("discard", i, known());
        }
    }
    const int below = int(order.size());
    order.insert(order.end(), above.begin(), above.end());
    std::vector<Edge> edges = {{b, a, below, int(order.size())}, {a, b, 0, below}};

    while (!edges.empty()) {
        const Edge e = edges.back();
        edges.pop_back();
        if (e.lo == e.hi) continue;
        const PlanePoint& pa = pts[std::size_t(e.a)];
        const PlanePoint& pb = pts[std::size_t(e.b)];
        int far = order[std::size_t(e.lo)];
        for (int k = e.lo + 1; k < e.hi; ++k) {
            const int i = order[std::size_t(k)];
            const int64_t d = depth[std::size_t(i)], best = depth[std::size_t(far)];
            if (d > best ||
                (d == best && dot_along(pa, pb, pts[std::size_t(i)]) < dot_along(pa, pb, pts[std::size_t(far)])))
                far = i;
        }
        next[std::size_t(e.a)] = far;
        next[std::size_t(far)] = e.b;
        if (run.recording()) run.step("furthest", far, known());
        const PlanePoint& pf = pts[std::size_t(far)];
        // Right of a -> far to the front of the range, right of far -> b
        // after them, the discarded ones at the end.
        int first = e.lo, second = e.lo;
        std::vector<int> rest;
        for (int k = e.lo; k < e.hi; ++k) {
            const int i = order[std::size_t(k)];
            if (i == far) continue;
            const PlanePoint& p = pts[std::size_t(i)];
            const int64_t left = run.orient(pa, pf, p);
            if (left < 0) {
                depth[std::size_t(i)] = -left;
                order[std::size_t(second)] = order[std::size_t(first)];
                order[std::size_t(first++)] = i;
                ++second;
                continue;
            }
            const int64_t right = run.orient(pf, pb, p);
            if (right < 0) {
                depth[std::size_t(i)] = -right;
                order[std::size_t(second++)] = i;
            } else if (run.recording()) {
                rest.push_back(i);
            }
        }
        for (int i : rest) run.step("discard", i, known());
        edges.push_back({far, e.b, first, second});
        edges.push_back({e.a, far, e.lo, first});
    }
    std::vector<int> corners = known();
    run.step("hull", -1, corners);
    return corners;
}

}  // namespace plane_detail
