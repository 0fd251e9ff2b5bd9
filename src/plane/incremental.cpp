// The incremental construction: the points sorted by x, then y, added one
// at a time to the hull of those before, kept as a cycle counter-clockwise.
// Each new point lies beyond the hull, past the last one added (a corner):
// from there the walk goes both ways along the edges it sees (it sees an
// edge when it lies right of it or on its line), and the two corners where
// the walks stop are the tangent points; the corners between go. A repeat
// of the last point is inside.
#include "plane/run.h"

namespace plane_detail {

std::vector<int> incremental(Run& run) {
    const std::vector<Indexed> sorted = sorted_by_xy(run.points);
    const int n = int(sorted.size());
    auto at = [&](int position) -> const PlanePoint& { return sorted[std::size_t(position)].p; };
    auto index = [&](int position) { return sorted[std::size_t(position)].index; };
    // The cycle over positions into sorted.
    std::vector<int> next(std::size_t(n), -1), prev(std::size_t(n), -1);
    auto hull = [&] {
        std::vector<int> out = {index(0)};
        for (int c = next[0]; c != 0; c = next[std::size_t(c)]) out.push_back(index(c));
        return out;
    };

    // The first points up to one off the line of the first two different
    // ones lie on a segment; with that point they make a triangle.
    int second = 1;
    while (at(second) == at(0)) ++second;
    int third = second + 1;
    while (run.orient(at(0), at(second), at(third)) == 0) ++third;
    const int last_on_line = third - 1;
    if (run.orient(at(0), at(last_on_line), at(third)) > 0) {
        next[0] = last_on_line, next[std::size_t(last_on_line)] = third, next[std::size_t(third)] = 0;
    } else {
        next[0] = third, next[std::size_t(third)] = last_on_line, next[std::size_t(last_on_line)] = 0;
    }
    for (int c : {0, last_on_line, third}) prev[std::size_t(next[std::size_t(c)])] = c;
    if (run.recording()) run.step("triangle", index(third), hull());

    int last = third;
    for (int q = third + 1; q < n; ++q) {
        const PlanePoint& p = at(q);
        if (p == at(last)) {
            if (run.recording()) run.step("inside", index(q), hull());
            continue;
        }
        if (run.recording()) run.step("add", index(q), hull());
        int up = last, down = last;
        while (run.orient(at(up), at(next[std::size_t(up)]), p) <= 0) {
            if (run.recording()) run.step("visible", index(up), {index(up), index(next[std::size_t(up)])});
            up = next[std::size_t(up)];
        }
        while (run.orient(at(prev[std::size_t(down)]), at(down), p) <= 0) {
            if (run.recording())
                run.step("visible", index(prev[std::size_t(down)]), {index(prev[std::size_t(down)]), index(down)});
            down = prev[std::size_t(down)];
        }
        if (run.recording()) run.step("tangents", index(q), {index(down), index(up)});
        next[std::size_t(down)] = q, prev[std::size_t(q)] = down;
        next[std::size_t(q)] = up, prev[std::size_t(up)] = q;
        last = q;
    }
    std::vector<int> corners = hull();
    run.step("hull", -1, corners);
    return corners;
}

}  // namespace plane_detail
