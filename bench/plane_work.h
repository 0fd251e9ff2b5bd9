// The plane algorithms' counted work against n, on points in a disc and on a
// circle (where every point is a corner), for the benchmark's table and the
// README's plot. The counts do not depend on the machine.
#pragma once

#include <cmath>
#include <vector>

#include "plane/plane.h"
#include "plane/plane_sets.h"

namespace plane_work {

inline const int SIZES[] = {256, 1024, 4096, 16384, 65536, 262144, 1048576};
constexpr int32_t DISC_RADIUS = 1 << 20;
// Jarvis's march on the circle does n^2 tests: beyond this n it is left out.
constexpr int JARVIS_CIRCLE_LIMIT = 16384;

struct Family {
    PlaneSet set;
    const char* name;
};
inline const Family FAMILIES[] = {{PlaneSet::Disc, "in a disc"}, {PlaneSet::Circle, "on a circle"}};

struct Row {
    int n = 0;
    long h = 0;
    std::vector<long> tests;  // per plane_algorithms(), -1 where left out
    double n_log_n() const { return n * std::log2(double(n)); }
    double n_h() const { return double(n) * double(h); }
    double n_log_h() const { return n * std::log2(double(h)); }
};

inline std::vector<Row> rows(const Family& family) {
    std::vector<Row> out;
    for (int n : SIZES) {
        const std::vector<PlanePoint> pts = plane_random_points(family.set, n, DISC_RADIUS, 2024);
        Row row;
        row.n = n;
        for (PlaneAlgorithm a : plane_algorithms()) {
            if (a == PlaneAlgorithm::Jarvis && family.set == PlaneSet::Circle && n > JARVIS_CIRCLE_LIMIT) {
                row.tests.push_back(-1);
                continue;
            }
            const PlaneHull hull = plane_hull(a, pts);
            row.h = long(hull.corners.size());
            row.tests.push_back(hull.tests);
        }
        out.push_back(row);
    }
    return out;
}

}  // namespace plane_work
