// The counted work follows each algorithm's bound: the counts are exact, so
// these compare numbers, not times.
#include <gtest/gtest.h>

#include <cmath>

#include "plane/plane.h"
#include "plane/plane_sets.h"

namespace {

long Tests(PlaneAlgorithm a, const std::vector<PlanePoint>& pts) { return plane_hull(a, pts).tests; }

TEST(PlaneWork, ChansAlgorithmDoesItsNLogHBetweenJarvisAndGraham) {
    const int n = 16384;
    const std::vector<PlanePoint> disc = plane_random_points(PlaneSet::Disc, n, 1 << 20, 3);
    const std::vector<PlanePoint> circle = plane_random_points(PlaneSet::Circle, n, 0, 3);
    const long h_disc = long(plane_hull(PlaneAlgorithm::Andrew, disc).corners.size());
    ASSERT_EQ(plane_hull(PlaneAlgorithm::Andrew, circle).corners.size(), std::size_t(n));
    // Few corners: Chan's far below Jarvis's n·h; every point a corner: above Graham's n log n.
    EXPECT_LT(Tests(PlaneAlgorithm::Chan, disc) * 2, Tests(PlaneAlgorithm::Jarvis, disc));
    EXPECT_GT(Tests(PlaneAlgorithm::Chan, circle), Tests(PlaneAlgorithm::Graham, circle));
    // Within a constant of n log h on both, far from n·h on the circle.
    for (const auto& [pts, h] : {std::pair{disc, h_disc}, std::pair{circle, long(n)}}) {
        const double n_log_h = n * std::log2(double(h));
        EXPECT_LT(Tests(PlaneAlgorithm::Chan, pts), 10 * n_log_h);
    }
    // Jarvis's march tests every other point at each corner.
    EXPECT_GE(Tests(PlaneAlgorithm::Jarvis, disc), (n - 2) * h_disc);
    EXPECT_LE(Tests(PlaneAlgorithm::Jarvis, disc), n * (h_disc + 1));
}

TEST(PlaneWork, TheSortingAlgorithmsTestLinearlyAfterTheirSort) {
    const int n = 20000;
    for (PlaneSet set : {PlaneSet::Square, PlaneSet::Disc, PlaneSet::Circle, PlaneSet::Strip}) {
        const std::vector<PlanePoint> pts = plane_random_points(set, n, 100000, 5);
        for (PlaneAlgorithm a : {PlaneAlgorithm::Andrew, PlaneAlgorithm::Divide, PlaneAlgorithm::Incremental})
            EXPECT_LE(Tests(a, pts), 5L * n) << plane_algorithm_name(a);
        // Graham's scan sorts by orientation tests: n log n of them.
        EXPECT_GT(Tests(PlaneAlgorithm::Graham, pts), long(n * std::log2(n)) / 2);
    }
}

// The bound on the corners holds for the densest convex polygons of the
// lattice (the circle set: every point a corner, its sides the shortest
// directions), is near their count, and is exact for the unit square and the
// octagon in a 3 x 3 box.
TEST(PlaneWork, TheCornerBoundHoldsForTheDensestPolygonsAndIsNearThem) {
    for (int n : {4, 8, 100, 1000, 20000}) {
        const std::vector<PlanePoint> circle = plane_random_points(PlaneSet::Circle, n, 0, 1);
        ASSERT_EQ(plane_hull(PlaneAlgorithm::Andrew, circle).corners.size(), std::size_t(n));
        // The same corners among many points inside them.
        std::vector<PlanePoint> filled = circle;
        for (const PlanePoint& p : circle) filled.push_back({p.x / 2, p.y / 2});
        const long bound = plane_corner_bound(filled);
        EXPECT_GE(bound, n) << n;
        EXPECT_LE(bound, n + n / 4 + 8) << n;
    }
    const std::vector<PlanePoint> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 1}};
    EXPECT_EQ(plane_corner_bound(square), 4);
    const std::vector<PlanePoint> octagon = {{1, 0}, {2, 0}, {3, 1}, {3, 2}, {2, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 1}};
    EXPECT_EQ(plane_corner_bound(octagon), 8);
    // Points on a line along an axis: its two ends.
    EXPECT_EQ(plane_corner_bound({{0, 5}, {9, 5}, {3, 5}, {4, 5}}), 2);
    // Never more than the points; none for no points.
    EXPECT_EQ(plane_corner_bound({{0, 0}, {PLANE_COORDINATE_LIMIT, 0}, {0, -PLANE_COORDINATE_LIMIT}}), 3);
    EXPECT_EQ(plane_corner_bound({}), 0);
}

// Every algorithm hands its watcher its tests so far at every
// PLANE_PROGRESS_TESTS-th test, and builds the same hull watched or not.
std::vector<long> watched;
void watch(long tests) { watched.push_back(tests); }

TEST(PlaneWork, AWatcherSeesEveryAlgorithmsTestsAtItsRate) {
    const std::vector<PlanePoint> pts = plane_random_points(PlaneSet::Circle, 3000, 0, 7);
    for (PlaneAlgorithm a : plane_algorithms()) {
        watched.clear();
        const PlaneHull plain = plane_hull(a, pts), seen = plane_hull(a, pts, false, watch);
        EXPECT_EQ(seen.corners, plain.corners) << plane_algorithm_name(a);
        EXPECT_EQ(seen.tests, plain.tests) << plane_algorithm_name(a);
        ASSERT_EQ(long(watched.size()), plain.tests / PLANE_PROGRESS_TESTS) << plane_algorithm_name(a);
        for (std::size_t k = 0; k < watched.size(); ++k)
            EXPECT_EQ(watched[k], long(k + 1) * PLANE_PROGRESS_TESTS) << plane_algorithm_name(a);
    }
    // Jarvis's march on these many corners is long: it is watched throughout.
    watched.clear();
    plane_hull(PlaneAlgorithm::Jarvis, pts, false, watch);
    EXPECT_GE(watched.size(), std::size_t(100));
}

}  // namespace
