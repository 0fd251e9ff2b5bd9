/*
 * Follows a model point to the screen in two stages: project_x and project_y turn whole
 * coordinates into a flat point, and the mapping functions turn that into a pixel. Kinds 0 to 3
 * are perspective, OXY, oblique and OYZ. Mapping A puts the origin at (419, 269) with one pixel a
 * unit; mapping B puts it at (340, 159) and doubles x only. Expected values cover ordinary points,
 * rounding, and points that project to infinity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "view/view.h"
#include "view_fixture.h"

namespace {

struct ProjectionCase {
    int x, y, z, k;
    double xp, yp;
};

TEST(Projection, KnownPointsInEveryKind) {
    // The perspective looks from (250, 350, 250) onto the plane x = 0, so points with x = 0 keep
    // their y and z. For (51,0,0) it gives -350*51/199 = -89.6985 and -250*51/199 = -64.0704. The
    // oblique kind subtracts about 0.35355*x from y and z: 50 - 17.6777 = 32.3223.
    const ProjectionCase cases[] = {
        {0, 0, 0, 0, 0, 0},
        {0, 0, 0, 1, 0, 0},
        {0, 0, 0, 2, 0, 0},
        {0, 0, 0, 3, 0, 0},
        {0, 51, 0, 0, 51, 0},
        {0, 51, 0, 1, 0, 51},
        {0, 51, 0, 2, 51, 0},
        {0, 51, 0, 3, 51, 0},
        {0, 0, 51, 0, 0, 51},
        {0, 0, 51, 1, 0, 0},
        {0, 0, 51, 2, 0, 51},
        {0, 0, 51, 3, 0, 51},
        {51, 0, 0, 0, -89.6985, -64.0704},
        {51, 0, 0, 1, 51, 0},
        {51, 0, 0, 2, -18.0312, -18.0312},
        {51, 0, 0, 3, 0, 0},
        {50, 50, 50, 0, -25, 0},
        {50, 50, 50, 2, 32.3223, 32.3223},
        {-20, 7, 300, 3, 7, 300},
        {12, -30, 5, 1, 12, -30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x << "," << c.y << "," << c.z << ") kind " << c.k);
        EXPECT_NEAR(project_x(c.x, c.y, c.z, c.k), c.xp, 1e-4);
        EXPECT_NEAR(project_y(c.x, c.y, c.z, c.k), c.yp, 1e-4);
    }
}

// Computed in double and rounded once to float: to the last bit, where a
// computation in float would be off.
TEST(Projection, ResultsAreTheDoubleFormulaRoundedToFloat) {
    EXPECT_EQ(project_x(51, 0, 0, PROJ_PERSPECTIVE), -89.698494f);
    EXPECT_EQ(project_y(51, 0, 0, PROJ_PERSPECTIVE), -64.0703506f);
    EXPECT_EQ(project_x(37, 11, 0, PROJ_OBLIQUE_OXY), -2.0814755f);
    EXPECT_EQ(project_y(37, 0, 23, PROJ_OBLIQUE_OXY), 9.91852474f);
}

TEST(Projection, UnknownKindsAreOblique) {
    // With x other than 0 in each point, the oblique result differs from the perspective one.
    const int points[][3] = {{51, 0, 0}, {50, 50, 50}, {13, 27, 41}};
    for (int k : {7, 4, -1, 100})
        for (const auto& p : points) {
            EXPECT_EQ(project_x(p[0], p[1], p[2], k), project_x(p[0], p[1], p[2], 2)) << "kind " << k;
            EXPECT_EQ(project_y(p[0], p[1], p[2], k), project_y(p[0], p[1], p[2], 2)) << "kind " << k;
        }
}

class Mapping : public ViewTest {};

TEST_F(Mapping, PixelsTruncateTowardsZero) {
    struct Case {
        float r;
        int column, row;  // screen_x(r), screen_y(r)
    };
    // Columns are 419 + r and rows 269 - r, cut towards zero. The cases below zero tell this from
    // rounding down: 269.75 gives row -0.75, which becomes 0 and not -1.
    const Case cases[] = {
        {0, 419, 269},     {0.5f, 419, 268},   {-0.5f, 418, 269},  {50, 469, 219},
        {-419.5f, 0, 688}, {-420.5f, -1, 689}, {300.5f, 719, -31}, {269.75f, 688, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screen_x(c.r), c.column) << "screen_x(" << c.r << ")";
        EXPECT_EQ(screen_y(c.r), c.row) << "screen_y(" << c.r << ")";
        EXPECT_EQ(mapped_y(c.r, 0), screen_y(c.r)) << "mapped_y(" << c.r << ", 0)";
        // mapped_x keeps its fraction, unlike mapped_y, so its callers make the cut themselves.
        EXPECT_DOUBLE_EQ(mapped_x(c.r, 0), 419.0 + c.r) << "mapped_x(" << c.r << ", 0)";
    }
}

// A point in the eye's plane (x = 250, as a file of points may hold)
// projects to infinity, or to no number when it also lies level with the eye.
TEST_F(Mapping, PointsAtInfinityStayFarOffTheScreen) {
    ASSERT_EQ(project_x(250, 0, 0, PROJ_PERSPECTIVE), -std::numeric_limits<float>::infinity());
    ASSERT_TRUE(std::isnan(project_x(250, 350, 0, PROJ_PERSPECTIVE)));
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    // Converting an infinite, NaN or too large value to int is undefined in C++, so the pixel
    // functions must limit it first. NaN goes to the negative end in x and y alike.
    const int far = 1 << 30;
    EXPECT_EQ(screen_x(inf), far);  // the column grows with x ...
    EXPECT_EQ(screen_x(-inf), -far);
    EXPECT_EQ(screen_x(nan), -far);
    EXPECT_EQ(screen_y(-inf), far);  // ... the row falls as y grows
    EXPECT_EQ(mapped_y(inf, MAPPING_B), -far);
    EXPECT_EQ(mapped_y(nan, MAPPING_B), -far);
    EXPECT_EQ(to_pixel(1e300), far);
    EXPECT_EQ(to_pixel(-2.9), -2);
}

TEST_F(Mapping, FlagSelectsMappingB) {
    EXPECT_DOUBLE_EQ(mapped_x(0.5f, 0), 419.5);
    EXPECT_EQ(screen_x(0.5f), 419);
    // Any value but 0 selects mapping B, negative ones included.
    for (int c : {1, -1, 2, 1000}) {
        EXPECT_DOUBLE_EQ(mapped_x(0, c), 340.0) << c;
        EXPECT_EQ(mapped_y(0, c), 159) << c;
        EXPECT_DOUBLE_EQ(mapped_x(0.25f, c), 340.5) << c;
        EXPECT_EQ(mapped_y(0.5f, c), 158) << c;   // 158.5 truncated
        EXPECT_EQ(mapped_y(-0.5f, c), 159) << c;  // 159.5 truncated
    }
    // 340 + 2 * -89.6985 = 160.603: x is doubled after the projection.
    EXPECT_NEAR(mapped_x(project_x(51, 0, 0, 0), 1), 160.603, 1e-3);
}

// Origin and axis ends in perspective, as both matrix renderings place them.
TEST_F(Mapping, AxisEndsInPerspective) {
    const int points[4][3] = {{0, 0, 0}, {51, 0, 0}, {0, 51, 0}, {0, 0, 51}};
    // For (51,0,0) mapping A gives 419 - 89.70 = 329.30 and 269 + 64.07 = 333.07, cut to (329,
    // 333). Mapping B gives 160.60 and 223.07, cut to (160, 223).
    const int a[4][2] = {{419, 269}, {329, 333}, {470, 269}, {419, 218}};
    const int b[4][2] = {{340, 159}, {160, 223}, {442, 159}, {340, 108}};
    for (int i = 0; i < 4; ++i) {
        const float xr = project_x(points[i][0], points[i][1], points[i][2], 0);
        const float yr = project_y(points[i][0], points[i][1], points[i][2], 0);
        EXPECT_EQ(screen_x(xr), a[i][0]) << i;
        EXPECT_EQ(screen_y(yr), a[i][1]) << i;
        EXPECT_EQ(static_cast<int>(mapped_x(xr, 1)), b[i][0]) << i;
        EXPECT_EQ(mapped_y(yr, 1), b[i][1]) << i;
    }
}

}  // namespace
