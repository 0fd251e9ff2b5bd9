// Jarvis's march: from the smallest point by x, then y, each next corner is
// the point no other lies to the right of, seen from the corner before; the
// candidate is replaced by each point right of the line to it, and by a
// point on that line further away, so points on an edge are passed over.
#include "plane/run.h"

namespace plane_detail {

std::vector<int> jarvis_march(Run& run) {
    const std::vector<PlanePoint>& pts = run.points;
    const int n = int(pts.size());
    const int start = smallest_xy(pts);
    std::vector<int> corners = {start};
    run.step("start", start, corners);
    for (int p = start;;) {
        const PlanePoint& from = pts[std::size_t(p)];
        int best = -1;
        for (int r = 0; r < n; ++r) {
            const PlanePoint& cand = pts[std::size_t(r)];
            if (cand == from) continue;
            if (best < 0) {
                best = r;
                if (run.recording()) run.step("candidate", r, {p, r});
                continue;
            }
            const int64_t turn = run.orient(from, pts[std::size_t(best)], cand);
            if (turn < 0 || (turn == 0 && distance2(from, cand) > distance2(from, pts[std::size_t(best)]))) {
                best = r;
                if (run.recording()) run.step("candidate", r, {p, r});
            }
        }
        if (pts[std::size_t(best)] == pts[std::size_t(start)]) break;
        corners.push_back(best);
        run.step("corner", best, corners);
        p = best;
    }
    run.step("hull", -1, corners);
    return corners;
}

}  // namespace plane_detail
