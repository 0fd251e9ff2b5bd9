// Divide and conquer: the points sorted by x, then y, split in halves until
// one point is left; two neighbouring halves' hulls, each kept as its lower
// and upper chain from left to right, are merged by their lower and upper
// tangents, found by walking: each end steps outward while the turn at it is
// not strictly convex. A point on a tangent is passed over, so the chains
// keep corners only.
#include "plane/run.h"

namespace plane_detail {

namespace {

struct Chains {
    std::vector<int> lower, upper;  // positions into the sorted points, left to right
};

struct Merger {
    Run& run;
    const std::vector<Indexed>& sorted;

    const PlanePoint& at(int position) const { return sorted[std::size_t(position)].p; }
    int index(int position) const { return sorted[std::size_t(position)].index; }

    std::vector<int> corners(const Chains& c) const {
        std::vector<int> out;
        for (int p : c.lower) out.push_back(index(p));
        for (std::size_t i = c.upper.size() - 1; i-- > 1;) out.push_back(index(c.upper[i]));
        return out;
    }

    // The tangent of two chains: sign +1 for the lower (turns strictly
    // left), -1 for the upper. Returns the positions kept on each side.
    std::pair<std::size_t, std::size_t> tangent(const std::vector<int>& left, const std::vector<int>& right, int sign,
                                                const char* walk) {
        std::size_t l = left.size() - 1, r = 0;
        for (;;) {
            if (l > 0 && sign * run.orient(at(left[l - 1]), at(left[l]), at(right[r])) <= 0) {
                --l;
            } else if (r + 1 < right.size() && sign * run.orient(at(left[l]), at(right[r]), at(right[r + 1])) <= 0) {
                ++r;
            } else {
                break;
            }
            if (run.recording()) run.step(walk, -1, {index(left[l]), index(right[r])});
        }
        return {l, r};
    }

    static std::vector<int> joined(const std::vector<int>& left, std::size_t l, const std::vector<int>& right,
                                   std::size_t r) {
        std::vector<int> out(left.begin(), left.begin() + std::ptrdiff_t(l) + 1);
        out.insert(out.end(), right.begin() + std::ptrdiff_t(r), right.end());
        return out;
    }

    Chains hull(int lo, int hi) {
        if (hi - lo == 1) return {{lo}, {lo}};
        const int mid = lo + (hi - lo) / 2;
        const Chains left = hull(lo, mid), right = hull(mid, hi);
        if (run.recording()) {
            std::vector<int> both = corners(left);
            const std::vector<int> r = corners(right);
            both.push_back(PLANE_CHAIN_BREAK);
            both.insert(both.end(), r.begin(), r.end());
            run.step("halves", index(mid), both);
        }
        const auto [ll, lr] = tangent(left.lower, right.lower, +1, "walk lower");
        if (run.recording()) run.step("lower tangent", -1, {index(left.lower[ll]), index(right.lower[lr])});
        const auto [ul, ur] = tangent(left.upper, right.upper, -1, "walk upper");
        if (run.recording()) run.step("upper tangent", -1, {index(left.upper[ul]), index(right.upper[ur])});
        Chains merged{joined(left.lower, ll, right.lower, lr), joined(left.upper, ul, right.upper, ur)};
        if (run.recording()) run.step("merged", -1, corners(merged));
        return merged;
    }
};

}  // namespace

std::vector<int> divide_and_conquer(Run& run) {
    const std::vector<Indexed> sorted = sorted_by_xy(run.points);
    Merger merger{run, sorted};
    std::vector<int> corners = merger.corners(merger.hull(0, int(sorted.size())));
    run.step("hull", -1, corners);
    return corners;
}

}  // namespace plane_detail
