// Chan's algorithm: for a guess m of the number of corners (4, 16, 256, ...,
// each the square of the one before, at most n), the points in input order
// are cut into groups of m, each group's hull made by the monotone chain;
// then a march from the smallest point by x, then y, takes at each corner
// every group's tangent point (found by binary search on the group's hull)
// and keeps the one no other lies right of, as Jarvis's march does. When m
// corners are not enough to close the hull, the guess fails and is squared.
#include <algorithm>

#include "plane/run.h"

namespace plane_detail {

namespace {

using Polygon = std::vector<int>;  // a group's corners, counter-clockwise

struct Chan {
    Run& run;
    const std::vector<PlanePoint>& pts;

    const PlanePoint& at(int index) const { return pts[std::size_t(index)]; }

    // Whether candidate c is better than best seen from p: right of p -> best,
    // or on that line and further.
    bool better(const PlanePoint& p, int best, int c) {
        if (at(c) == p) return false;
        if (best < 0) return true;
        const int64_t turn = run.orient(p, at(best), at(c));
        return turn < 0 || (turn == 0 && distance2(p, at(c)) > distance2(p, at(best)));
    }

    int tangent_by_scan(const Polygon& h, const PlanePoint& p) {
        int best = -1;
        for (int c : h)
            if (better(p, best, c)) best = c;
        return best;
    }

    // The corner of h no corner lies right of, seen from p outside h (the
    // smallest angle about p); -1 when every corner is p. The angle about p
    // along h falls, then rises: the binary search looks for the corner where
    // it turns, compared with corner 0. Its answer is checked against both
    // neighbours; where that fails (p repeated in h) a scan decides.
    int tangent(const Polygon& h, const PlanePoint& p) {
        const int m = int(h.size());
        if (m <= 3) return tangent_by_scan(h, p);
        auto corner = [&](int i) -> const PlanePoint& { return at(h[std::size_t((i + m) % m)]); };
        auto falls = [&](int i) { return run.orient(p, corner(i), corner(i + 1)) < 0; };
        const bool first_falls = falls(0);
        int found = -1;
        if (!first_falls && falls(m - 1)) found = 0;
        for (int lo = 1, hi = m; found < 0 && lo < hi;) {
            const int c = (lo + hi) / 2;
            const bool here = falls(c);
            if (!here && falls(c - 1)) {
                found = c;
                break;
            }
            const bool past_first = run.orient(p, corner(0), corner(c)) > 0;
            const bool go_right = first_falls ? (here && !past_first) : (here || past_first);
            if (go_right)
                lo = c + 1;
            else
                hi = c;
        }
        if (found < 0 || corner(found) == p) return tangent_by_scan(h, p);
        if (run.orient(p, corner(found), corner(found - 1)) < 0 || run.orient(p, corner(found), corner(found + 1)) < 0)
            return tangent_by_scan(h, p);
        // A neighbour on the line through p and the tangent point, further out.
        for (int side : {-1, 1}) {
            const PlanePoint& q = corner(found);
            const PlanePoint& r = corner(found + side);
            if (run.orient(p, q, r) == 0 && distance2(p, r) > distance2(p, q))
                return h[std::size_t((found + side + m) % m)];
        }
        return h[std::size_t(found)];
    }

    // The groups' hulls for guess m, and where each point sits in its own.
    std::vector<Polygon> groups(int m, std::vector<int>& group_of, std::vector<int>& place) {
        const int n = int(pts.size());
        std::vector<Polygon> out;
        for (int from = 0; from < n; from += m) {
            const int to = std::min(n, from + m);
            out.push_back(chains_hull(run, sorted_by_xy(pts, from, to), false));
            const int g = int(out.size()) - 1;
            for (int i = 0; i < int(out.back().size()); ++i) {
                group_of[std::size_t(out.back()[std::size_t(i)])] = g;
                place[std::size_t(out.back()[std::size_t(i)])] = i;
            }
            if (run.recording()) run.step("group", -1, out.back());
        }
        return out;
    }

    // The march for guess m: the corners, or nothing when m are not enough.
    std::vector<int> march(int m, int start) {
        std::vector<int> group_of(pts.size(), -1), place(pts.size(), -1);
        const std::vector<Polygon> hulls = groups(m, group_of, place);
        std::vector<int> corners = {start};
        if (run.recording()) run.step("start", start, corners);
        for (int p = start; int(corners.size()) <= m;) {
            const PlanePoint& from = at(p);
            int best = -1;
            for (int g = 0; g < int(hulls.size()); ++g) {
                const Polygon& h = hulls[std::size_t(g)];
                // In its own group a corner's tangent point is the next corner.
                const int c = g == group_of[std::size_t(p)]
                                  ? h[std::size_t((place[std::size_t(p)] + 1) % int(h.size()))]
                                  : tangent(h, from);
                if (c < 0) continue;
                if (run.recording()) run.step("tangent", c, {p, c});
                if (better(from, best, c)) best = c;
            }
            if (at(best) == at(start)) return corners;
            corners.push_back(best);
            if (run.recording()) run.step("corner", best, corners);
            p = best;
        }
        return {};
    }
};

}  // namespace

std::vector<int> chan(Run& run) {
    const std::vector<PlanePoint>& pts = run.points;
    const int n = int(pts.size());
    const int start = smallest_xy(pts);
    Chan chan{run, pts};
    for (long m = 4;; m = std::min<long>(m * m, n)) {
        if (run.recording()) run.step(("guess " + std::to_string(m)).c_str(), -1);
        std::vector<int> corners = chan.march(int(m), start);
        if (!corners.empty()) {
            run.step("hull", -1, corners);
            return corners;
        }
        if (run.recording()) run.step("fail", -1);
    }
}

}  // namespace plane_detail
