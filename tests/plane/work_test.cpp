// The counted work follows each algorithm's bound: the counts are exact, so
// these compare numbers, not times.
#include <gtest/gtest.h>

#include <cmath>

#include "plane/plane.h"
#include "plane/plane_sets.h"

namespace {

long Tests(PlaneAlgorithm a, const std::vector<PlanePoint>& pts) { return plane_hull(a, pts).tests; }

TEST(PlaneWork, ChansAlgorithmDoesItsNLogHBetweenJarvisAndGraham)
{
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

TEST(PlaneWork, TheSortingAlgorithmsTestLinearlyAfterTheirSort)
{
    const int n = 20000;
    for (PlaneSet set : {PlaneSet::Square, PlaneSet::Disc, PlaneSet::Circle, PlaneSet::Strip}) {
        const std::vector<PlanePoint> pts = plane_random_points(set, n, 100000, 5);
        for (PlaneAlgorithm a : {PlaneAlgorithm::Andrew, PlaneAlgorithm::Divide, PlaneAlgorithm::Incremental})
            EXPECT_LE(Tests(a, pts), 5L * n) << plane_algorithm_name(a);
        // Graham's scan sorts by orientation tests: n log n of them.
        EXPECT_GT(Tests(PlaneAlgorithm::Graham, pts), long(n * std::log2(n)) / 2);
    }
}

}  // namespace
