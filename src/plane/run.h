// What every plane algorithm shares while it runs: the points, the counted
// orientation test and the step log. Internal to the plane library.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "plane/plane.h"

namespace plane_detail {

// Twice the signed area of a, b, c: positive when c lies left of a -> b.
// Exact for coordinates within PLANE_COORDINATE_LIMIT.
inline int64_t cross(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
    return (int64_t(b.x) - a.x) * (int64_t(c.y) - a.y) - (int64_t(b.y) - a.y) * (int64_t(c.x) - a.x);
}

inline int64_t distance2(const PlanePoint& a, const PlanePoint& b) {
    const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    return dx * dx + dy * dy;
}

// How far c lies along a -> b (the dot product of the differences).
inline int64_t dot_along(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
    return (int64_t(b.x) - a.x) * (int64_t(c.x) - a.x) + (int64_t(b.y) - a.y) * (int64_t(c.y) - a.y);
}

inline bool less_xy(const PlanePoint& a, const PlanePoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// The index of the smallest point by x, then y (the first of equal ones).
inline int smallest_xy(const std::vector<PlanePoint>& points) {
    int best = 0;
    for (int i = 1; i < int(points.size()); ++i)
        if (less_xy(points[std::size_t(i)], points[std::size_t(best)])) best = i;
    return best;
}

// A point with its index into the input, for the algorithms that sort copies.
struct Indexed {
    PlanePoint p;
    int index;
};

// The points sorted by x, then y (ties by index, so the order is the same on
// every run).
std::vector<Indexed> sorted_by_xy(const std::vector<PlanePoint>& points);
std::vector<Indexed> sorted_by_xy(const std::vector<PlanePoint>& points, int from, int to);

struct Run {
    const std::vector<PlanePoint>& points;
    std::vector<PlaneStep>* steps;  // null when no steps are recorded
    long tests = 0;
    PlaneProgress progress = nullptr;  // the caller's watcher, if any

    int64_t orient(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
        if ((++tests % PLANE_PROGRESS_TESTS) == 0 && progress) progress(tests);
        return cross(a, b, c);
    }
    int64_t orient(int a, int b, int c) { return orient(points[a], points[b], points[c]); }
    bool recording() const { return steps != nullptr; }
    // Records a step when steps are recorded; the chain is copied only then.
    void step(const char* what, int point, const std::vector<int>& chain = {}) {
        if (steps != nullptr) steps->push_back({what, point, chain, tests});
    }
};

// Each algorithm: the corners counter-clockwise, from any of them. The
// points have area (at least three not on one line).
std::vector<int> graham_scan(Run& run);
std::vector<int> monotone_chain(Run& run);
std::vector<int> jarvis_march(Run& run);
std::vector<int> quickhull(Run& run);
std::vector<int> divide_and_conquer(Run& run);
std::vector<int> incremental(Run& run);
std::vector<int> chan(Run& run);

// Andrew's chains over sorted points (shared by the monotone chain and by
// Chan's groups): the corners counter-clockwise from the first point.
std::vector<int> chains_hull(Run& run, const std::vector<Indexed>& sorted, bool record);

}  // namespace plane_detail
