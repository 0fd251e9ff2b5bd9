// The lift's edges: sets without area, the range and the fit onto it, the
// exact in-circle test at its extremes, the file's rows.
#include <gtest/gtest.h>

#include <stdexcept>

#include "delaunay/delaunay.h"
#include "delaunay/voronoi.h"

namespace {

using Points = std::vector<PlanePoint>;

TEST(Lift, SetsWithoutAreaHaveNoTriangles) {
    // Repeats add no extent: (3, 4) twice is still one point. The first segment runs along y = x,
    // so a check for equal x or equal y alone would not find it.
    const struct {
        Points points;
        PlaneShape shape;
    } cases[] = {
        {{}, PlaneShape::Empty},
        {{{3, 4}, {3, 4}}, PlaneShape::Point},
        {{{0, 0}, {1, 1}, {5, 5}, {-700, -700}}, PlaneShape::Segment},
        {{{0, 7}, {0, -7}, {0, 7}}, PlaneShape::Segment},
    };
    for (const auto& c : cases) {
        const Triangulation t = delaunay_triangulate(c.points);
        EXPECT_EQ(t.shape, c.shape);
        EXPECT_TRUE(t.triangles.empty());
    }
}

TEST(Lift, ASquareWithItsCentreIsFourTrianglesRoundTheCentre) {
    // The corners lie on one circle about (5, 5), and the centre, index 4, is inside it, so no
    // triangle of three corners may stand. Being off that circle, the centre also keeps cocircular
    // false.
    const Points p = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}};
    const Triangulation t = delaunay_triangulate(p);
    ASSERT_EQ(t.triangles.size(), 4u);
    for (const Triangle& tri : t.triangles) {
        EXPECT_GT(cross(p[tri[0]], p[tri[1]], p[tri[2]]), 0);
        EXPECT_EQ(std::count(tri.begin(), tri.end(), 4), 1);
    }
    EXPECT_FALSE(t.cocircular);
}

TEST(Lift, PointsOnOneCircleAreFannedFromTheFirstCorner) {
    // Six entries but five distinct points at distance 5 from the origin, since (5, 0) comes
    // twice. A fan over five corners has 5 - 2 = 3 triangles.
    const Points p = {{5, 0}, {0, 5}, {-5, 0}, {0, -5}, {3, 4}, {5, 0}};
    const Triangulation t = delaunay_triangulate(p);
    EXPECT_TRUE(t.cocircular);
    ASSERT_EQ(t.triangles.size(), 3u);
    for (const Triangle& tri : t.triangles) EXPECT_EQ(tri[0], t.corners[0]);
}

TEST(Lift, PointsBeyondTheRangeAreRefused) {
    EXPECT_THROW(delaunay_triangulate({{0, 0}, {725, 0}, {0, 1}}), std::invalid_argument);
    EXPECT_THROW(delaunay_triangulate({{0, 0}, {1, -725}, {0, 1}}), std::invalid_argument);
    EXPECT_NO_THROW(delaunay_triangulate({{-724, -724}, {724, -724}, {0, 724}}));
}

TEST(Lift, TheFitMapsOnlyWhatLiesBeyondAndCountsWhatMerges) {
    const Points inside = {{-724, 3}, {724, 0}, {0, 724}};
    EXPECT_FALSE(fit_to_lift(inside).mapped);
    EXPECT_EQ(fit_to_lift(inside).points, inside);
    EXPECT_EQ(lift_fit_note(fit_to_lift(inside), "f"), "");

    // A span of 65535 goes onto the 1448 steps from -724 to 724, about 45 units a step, so the far
    // points land on the grid's corners and neighbours near the middle merge.
    const Points wide = {{-32768, -32768}, {32767, 32767}, {0, 0}, {1, 0}, {0, 1}, {0, 0}};
    const LiftFit fit = fit_to_lift(wide);
    ASSERT_TRUE(fit.mapped);
    EXPECT_EQ(fit.points[0], (PlanePoint{-724, -724}));
    EXPECT_EQ(fit.points[1], (PlanePoint{724, 724}));
    for (const PlanePoint& q : fit.points) EXPECT_TRUE(within_lift(q));
    // (0, 0), (1, 0) and (0, 1) fall onto one grid point; the repeat was one already.
    EXPECT_EQ(fit.merged, 2u);
    EXPECT_NE(lift_fit_note(fit, "f").find("2 of them fell onto another"), std::string::npos);

    // One point beyond the range, repeated: onto the centre, still one point.
    const LiftFit one = fit_to_lift({{40000, -40000}, {40000, -40000}});
    EXPECT_EQ(one.points, (Points{{0, 0}, {0, 0}}));
    EXPECT_EQ(delaunay_triangulate(one.points).shape, PlaneShape::Point);
    // A thin set keeps its long side on the grid's.
    const LiftFit thin = fit_to_lift({{-100000, 0}, {100000, 1}, {0, 3}});
    // One scale serves both axes: 200000 units of x take the 1448 steps, so the height of 3
    // shrinks to about 0.02 of a step and y ends at 0.
    EXPECT_EQ(thin.points[0], (PlanePoint{-724, 0}));
    EXPECT_EQ(thin.points[1], (PlanePoint{724, 0}));
}

TEST(Lift, InCircleIsExactAtTheExtremes) {
    // Differences reach 2^30 here, so the determinant's products go far beyond 64 bits, yet one
    // unit of shift in d must still decide the sign.
    const int32_t m = 1 << 29;
    // With a, b, c counter-clockwise the sign is 1 inside, 0 on the circle and -1 outside. In the
    // first three rows the squared radius is 2, and d lies at squared distance 0, 2 and 8 from the
    // centre (1, 1).
    const struct {
        PlanePoint a, b, c, d;
        int expected;
    } cases[] = {
        {{0, 0}, {2, 0}, {0, 2}, {1, 1}, 1},
        {{0, 0}, {2, 0}, {0, 2}, {2, 2}, 0},
        {{0, 0}, {2, 0}, {0, 2}, {3, 3}, -1},
        {{-m, -m}, {m, -m}, {m, m}, {-m, m}, 0},
        {{-m, -m}, {m, -m}, {m, m}, {-m + 1, m}, 1},
        {{-m, -m}, {m, -m}, {m, m}, {-m, m + 1}, -1},
        // The lift's extremes: far corners against a point one unit off the circle.
        {{-724, -724}, {724, -724}, {724, 724}, {-724, 723}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(incircle(c.a, c.b, c.c, c.d), c.expected);
}

TEST(Lift, TheFileAndThePick) {
    const Points p = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    const std::vector<Triangle> ts = {{0, 1, 2}, {1, 3, 2}};
    EXPECT_EQ(delaunay_tsv(ts), "a\tb\tc\n0\t1\t2\n1\t3\t2\n");
    EXPECT_EQ(triangle_at(p, ts, 2, 2), 0);
    EXPECT_EQ(triangle_at(p, ts, 8, 8), 1);
    EXPECT_EQ(triangle_at(p, ts, 11, 5), -1);
    // Both triangles have their circumcentre at (5, 5), so the edge between them has no length;
    // its row must be written all the same.
    const std::string v = voronoi_tsv(voronoi_edges(p, ts, voronoi_area(p)));
    EXPECT_EQ(v.substr(0, v.find('\n')), "kind\tleft\tright\tp\tq\tx1\ty1\tx2\ty2");
    EXPECT_NE(v.find("edge\t1\t2\t"), std::string::npos);
}

}  // namespace
