// The plane's point sets: their bounds, the circle's corners, the same
// points for the same seed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "plane/plane.h"
#include "plane/plane_sets.h"

namespace {

// Checks bounds that hold for every point, so the result does not depend on which points a seed
// yields; the seeds are only compared with each other.
TEST(PlaneSets, RandomSetsKeepToTheirShapeAndRepeatWithTheSeed) {
    const int32_t size = 500;
    for (PlaneSet set : {PlaneSet::Square, PlaneSet::Disc, PlaneSet::Strip}) {
        const std::vector<PlanePoint> pts = plane_random_points(set, 3000, size, 9);
        ASSERT_EQ(pts.size(), 3000u);
        EXPECT_EQ(pts, plane_random_points(set, 3000, size, 9));
        EXPECT_NE(pts, plane_random_points(set, 3000, size, 10));
        for (const PlanePoint& p : pts) {
            ASSERT_LE(std::abs(p.x), size);
            // With size 500 the strip's y stays within 5 of zero.
            ASSERT_LE(std::abs(p.y), set == PlaneSet::Strip ? size / 100 : size);
            if (set == PlaneSet::Disc) {
                ASSERT_LE(p.x * p.x + p.y * p.y, size * size);
            }
        }
    }
    EXPECT_TRUE(plane_random_points(PlaneSet::Disc, 0, size, 1).empty());
}

TEST(PlaneSets, EveryPointOnTheCircleIsACorner) {
    for (int n : {3, 4, 5, 12, 101, 1000}) {
        // The size passed is 0, yet n separate corners must come back, so the circle cannot be
        // scaled by it.
        const std::vector<PlanePoint> pts = plane_random_points(PlaneSet::Circle, n, 0, 2);
        ASSERT_EQ(int(pts.size()), n);
        // Andrew's chain drops repeated and collinear points, so n corners mean that all n are
        // distinct and strictly convex.
        const PlaneHull hull = plane_hull(PlaneAlgorithm::Andrew, pts);
        EXPECT_EQ(hull.shape, PlaneShape::Area) << n;
        EXPECT_EQ(int(hull.corners.size()), n) << n;
    }
}

TEST(PlaneSets, TheExampleHasSevenCornersAPointOnAnEdgeAndARepeat) {
    const PlaneHull hull = plane_hull(PlaneAlgorithm::Andrew, plane_example_points());
    // Point 11 stands for the position it shares with 1.
    EXPECT_EQ(hull.corners, (std::vector<int>{6, 0, 11, 10, 3, 8, 4}));
}

}  // namespace
