// Graham's scan: the points sorted by angle about the smallest by x, then y
// (ties on one ray nearest first), then scanned with a stack that pops its
// top while the turn to the next point is not strictly left. A point on an
// edge is popped as a straight turn, so the stack ends as the corners.
#include <algorithm>

#include "plane/run.h"

namespace plane_detail {

std::vector<int> graham_scan(Run& run) {
    const std::vector<PlanePoint>& pts = run.points;
    const int n = int(pts.size());
    const int pivot = smallest_xy(pts);
    run.step("pivot", pivot);

    // Every other point lies in the half-plane x >= pivot.x without the ray
    // straight down, so the orientation test orders them by angle.
    std::vector<int> order;
    order.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        if (i != pivot) order.push_back(i);
    const PlanePoint& o = pts[std::size_t(pivot)];
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int64_t turn = run.orient(o, pts[std::size_t(a)], pts[std::size_t(b)]);
        if (turn != 0) return turn > 0;
        return distance2(o, pts[std::size_t(a)]) < distance2(o, pts[std::size_t(b)]);
    });
    run.step("sorted", -1, order);

    std::vector<int> stack = {pivot};
    for (int p : order) {
        while (stack.size() >= 2 && run.orient(stack[stack.size() - 2], stack.back(), p) <= 0) {
            const int top = stack.back();
            stack.pop_back();
            run.step("pop", top, stack);
        }
        stack.push_back(p);
        run.step("push", p, stack);
    }
    run.step("hull", -1, stack);
    return stack;
}

}  // namespace plane_detail
