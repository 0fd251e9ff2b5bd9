// Andrew's monotone chain: the points sorted by x, then y; the lower chain
// left to right and the upper chain right to left, each a stack that pops
// its top while the turn to the next point is not strictly left. Points on
// an edge and repeated points are popped as straight turns.
#include "plane/run.h"

namespace plane_detail {

std::vector<int> chains_hull(Run& run, const std::vector<Indexed>& sorted, bool record) {
    const int n = int(sorted.size());
    if (n == 1) return {sorted[0].index};
    // Positions into sorted; the lower chain, then the upper on top of it.
    std::vector<int> chain;
    chain.reserve(std::size_t(n) + 1);
    auto indices = [&] {
        std::vector<int> out;
        if (record)
            for (int c : chain) out.push_back(sorted[std::size_t(c)].index);
        return out;
    };
    auto extend = [&](int i, std::size_t floor) {
        while (chain.size() > floor && run.orient(sorted[std::size_t(chain[chain.size() - 2])].p,
                                                  sorted[std::size_t(chain.back())].p, sorted[std::size_t(i)].p) <= 0) {
            const int top = chain.back();
            chain.pop_back();
            if (record) run.step("pop", sorted[std::size_t(top)].index, indices());
        }
        chain.push_back(i);
        if (record) run.step("push", sorted[std::size_t(i)].index, indices());
    };
    if (record) run.step("lower", -1);
    for (int i = 0; i < n; ++i) extend(i, 1);
    const std::size_t lower = chain.size();
    if (record) run.step("upper", -1, indices());
    for (int i = n - 2; i >= 0; --i) extend(i, lower);
    chain.pop_back();  // the first point again
    std::vector<int> corners;
    corners.reserve(chain.size());
    for (int c : chain) corners.push_back(sorted[std::size_t(c)].index);
    return corners;
}

std::vector<int> monotone_chain(Run& run) {
    const std::vector<Indexed> sorted = sorted_by_xy(run.points);
    if (run.recording()) {
        std::vector<int> order;
        for (const Indexed& s : sorted) order.push_back(s.index);
        run.step("sorted", -1, order);
    }
    std::vector<int> corners = chains_hull(run, sorted, run.recording());
    run.step("hull", -1, corners);
    return corners;
}

}  // namespace plane_detail
