// The plane algorithms' table, the check for a set without area, the
// corners' canonical order and the steps' table.
#include "plane/plane.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "plane/run.h"

using namespace plane_detail;

namespace {

// One row per algorithm: name is the key that plane_algorithm_named matches, title is text for
// display, and build returns the corners as indices into run.points.
struct Entry {
    PlaneAlgorithm algorithm;
    const char* name;
    const char* title;
    std::vector<int> (*build)(Run&);
};

// The row order is the order of plane_algorithms and of the choices string, and the first row is
// what entry falls back to.
const Entry ENTRIES[] = {
    {PlaneAlgorithm::Graham, "graham", "Graham's scan", graham_scan},
    {PlaneAlgorithm::Andrew, "andrew", "Andrew's monotone chain", monotone_chain},
    {PlaneAlgorithm::Jarvis, "jarvis", "Jarvis's march", jarvis_march},
    {PlaneAlgorithm::Quickhull, "quickhull", "QuickHull", quickhull},
    {PlaneAlgorithm::Divide, "divide", "Divide and conquer", divide_and_conquer},
    {PlaneAlgorithm::Incremental, "incremental", "Incremental construction", incremental},
    {PlaneAlgorithm::Chan, "chan", "Chan's algorithm", chan},
};

const Entry& entry(PlaneAlgorithm algorithm) {
    for (const Entry& e : ENTRIES)
        if (e.algorithm == algorithm) return e;
    return ENTRIES[0];
}

// The smallest and largest point by x, then y, and whether any point lies
// off the line through them.
PlaneHull shape_of(const std::vector<PlanePoint>& points) {
    PlaneHull hull;
    if (points.empty()) return hull;
    int lo = 0, hi = 0;
    for (int i = 0; i < int(points.size()); ++i) {
        const PlanePoint& p = points[std::size_t(i)];
        // Widened to 64 bits first, so that the absolute value of the most negative coordinate
        // cannot overflow.
        if (std::abs(int64_t(p.x)) > PLANE_COORDINATE_LIMIT || std::abs(int64_t(p.y)) > PLANE_COORDINATE_LIMIT)
            throw std::invalid_argument("a plane coordinate beyond the exact range");
        // Strict comparisons keep the first index among equal points, so repeats do not move lo or
        // hi.
        if (less_xy(p, points[std::size_t(lo)])) lo = i;
        if (less_xy(points[std::size_t(hi)], p)) hi = i;
    }
    if (points[std::size_t(lo)] == points[std::size_t(hi)]) {
        hull.shape = PlaneShape::Point;
        hull.corners = {lo};
        return hull;
    }
    for (const PlanePoint& p : points)
        if (cross(points[std::size_t(lo)], points[std::size_t(hi)], p) != 0) {
            hull.shape = PlaneShape::Area;
            return hull;
        }
    hull.shape = PlaneShape::Segment;
    hull.corners = {lo, hi};
    return hull;
}

// Rotates the corners to start at the smallest by x, then y.
void start_at_smallest(const std::vector<PlanePoint>& points, std::vector<int>& corners) {
    // Rotating keeps the cyclic order, so only the starting corner changes, not the direction
    // round the hull.
    const auto first = std::min_element(corners.begin(), corners.end(), [&](int a, int b) {
        return less_xy(points[std::size_t(a)], points[std::size_t(b)]);
    });
    std::rotate(corners.begin(), first, corners.end());
}

}  // namespace

const std::vector<PlaneAlgorithm>& plane_algorithms() {
    static const std::vector<PlaneAlgorithm> all = [] {
        std::vector<PlaneAlgorithm> v;
        for (const Entry& e : ENTRIES) v.push_back(e.algorithm);
        return v;
    }();
    return all;
}

const char* plane_algorithm_name(PlaneAlgorithm algorithm) { return entry(algorithm).name; }

const char* plane_algorithm_title(PlaneAlgorithm algorithm) { return entry(algorithm).title; }

std::string plane_algorithm_choices() {
    std::string out;
    for (const Entry& e : ENTRIES) {
        if (!out.empty()) out += '|';
        out += e.name;
    }
    return out;
}

// The match is exact, case included; an unknown name gives nullopt, not the first row as in entry.
std::optional<PlaneAlgorithm> plane_algorithm_named(std::string_view name) {
    for (const Entry& e : ENTRIES)
        if (name == e.name) return e.algorithm;
    return std::nullopt;
}

const char* plane_shape_message(PlaneShape shape) {
    switch (shape) {
        case PlaneShape::Area: return "";
        case PlaneShape::Segment: return "All points are collinear!";
        case PlaneShape::Point: return "All points coincide!";
        case PlaneShape::Empty: return "No points!";
    }
    return "";
}

PlaneHull plane_hull(PlaneAlgorithm algorithm, const std::vector<PlanePoint>& points, bool record_steps,
                     PlaneProgress progress) {
    PlaneHull hull = shape_of(points);
    if (hull.shape != PlaneShape::Area) return hull;
    // The run writes its steps straight into hull.steps, or gets null when none are wanted; its
    // test count starts at 0 and is copied out after the build.
    Run run{points, record_steps ? &hull.steps : nullptr, 0, progress};
    hull.corners = entry(algorithm).build(run);
    start_at_smallest(points, hull.corners);
    hull.tests = run.tests;
    return hull;
}

// An upper bound on the corners, from the bounding box alone. Going round a convex polygon, the
// edges' |dx| + |dy| add up to at most twice the box's width plus height, and no two edges share a
// direction. At most 4j integer vectors have length j in that measure, so taking the shortest
// first gives the most edges.
long plane_corner_bound(const std::vector<PlanePoint>& points) {
    if (points.empty()) return 0;
    int64_t x_lo = points[0].x, x_hi = x_lo, y_lo = points[0].y, y_hi = y_lo;
    for (const PlanePoint& p : points) {
        x_lo = std::min<int64_t>(x_lo, p.x), x_hi = std::max<int64_t>(x_hi, p.x);
        y_lo = std::min<int64_t>(y_lo, p.y), y_hi = std::max<int64_t>(y_hi, p.y);
    }
    // Points on an axis-parallel line: its two ends.
    if (x_lo == x_hi || y_lo == y_hi) return long(std::min<std::size_t>(points.size(), 2));
    // The shortest vectors first, as many as the lengths allow.
    int64_t length_left = 2 * ((x_hi - x_lo) + (y_hi - y_lo)), corners = 0;
    for (int64_t j = 1; corners < int64_t(points.size()); ++j) {
        // For a 10 by 10 box the length is 40: j = 1 takes 4 edges and leaves 36, j = 2 takes 8
        // and leaves 20, and j = 3 would need 36, so 20 / 3 = 6 more fit, 18 in all.
        if (length_left < 4 * j * j) {
            corners += length_left / j;
            break;
        }
        length_left -= 4 * j * j;
        corners += 4 * j;
    }
    return long(std::min<int64_t>(corners, int64_t(points.size())));
}

// One header line, then a row per step numbered from 1; a negative point is written as "-", and a
// chain break as "/" between the indices.
std::string plane_steps_tsv(const std::vector<PlaneStep>& steps) {
    std::string out = "k\twhat\tpoint\tstack_or_chain\ttests\n";
    long k = 0;
    for (const PlaneStep& s : steps) {
        out += std::to_string(++k);
        out += '\t';
        out += s.what;
        out += '\t';
        out += s.point < 0 ? std::string("-") : std::to_string(s.point);
        out += '\t';
        for (std::size_t i = 0; i < s.chain.size(); ++i) {
            if (i > 0) out += ' ';
            out += s.chain[i] == PLANE_CHAIN_BREAK ? std::string("/") : std::to_string(s.chain[i]);
        }
        out += '\t';
        out += std::to_string(s.tests);
        out += '\n';
    }
    return out;
}

namespace plane_detail {

// Sorts the half-open range from..to, but index stays the position in the whole of points, which
// chan needs to record each corner's group. Equal points are ordered by index, so the result does
// not depend on how std::sort treats ties.
std::vector<Indexed> sorted_by_xy(const std::vector<PlanePoint>& points, int from, int to) {
    std::vector<Indexed> out;
    out.reserve(std::size_t(to - from));
    for (int i = from; i < to; ++i) out.push_back({points[std::size_t(i)], i});
    std::sort(out.begin(), out.end(), [](const Indexed& a, const Indexed& b) {
        return less_xy(a.p, b.p) || (a.p == b.p && a.index < b.index);
    });
    return out;
}

std::vector<Indexed> sorted_by_xy(const std::vector<PlanePoint>& points) {
    return sorted_by_xy(points, 0, int(points.size()));
}

}  // namespace plane_detail
