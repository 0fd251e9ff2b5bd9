/*
 * Builds the global matrices from the face list and turns them in steps, checking both against the
 * list and against values worked out by hand. A column of the vertex matrix is one distinct point
 * (x, y, z, 1); a column of the face matrix holds 3 and then three vertex column numbers.
 * build_matrices fills both from the hull, and rotate_step then changes the vertex columns in
 * place, so turns add up until the next build. last_vertex and last_face are the last used
 * columns, and the matrices may have more.
 */
#include <gtest/gtest.h>

#include <map>

#include "view/matrices.h"
#include "view/view.h"
#include "view_fixture.h"

namespace {

class Matrices : public ViewTest {
protected:
    // Checks the matrices against the face list they were built from: the
    // face matrix names the faces in list order, each vertex column is a
    // distinct vertex met in that walk, and every column is used.
    static void expect_matches_face_list() {
        const int n = face_count();
        ASSERT_EQ(matrices.last_face, n - 1);
        // Checked before any element is read, since the loops below index up to the last used
        // columns.
        ASSERT_GE(matrices.face.columns(), static_cast<std::size_t>(matrices.last_face + 1));
        ASSERT_GE(matrices.vertex.columns(), static_cast<std::size_t>(matrices.last_vertex + 1));
        std::vector<int> uses(matrices.last_vertex + 1, 0);
        tFace f = faces;
        // The list is a ring: after one step for each face, f must be back at the head, which is
        // checked after the loop.
        for (int j = 0; j <= matrices.last_face; ++j, f = f->next) {
            ASSERT_EQ(matrices.face[0][j], 3);
            for (int i = 0; i < 3; ++i) {
                const double col = matrices.face[i + 1][j];
                // Column numbers are stored as doubles. They must be whole and in range before the
                // cast, because they index uses and the vertex matrix next.
                ASSERT_EQ(col, std::trunc(col));
                ASSERT_GE(col, 0);
                ASSERT_LE(col, matrices.last_vertex);
                const int c = static_cast<int>(col);
                ++uses[c];
                for (int k = 0; k < 3; ++k) ASSERT_EQ(matrices.vertex[k][c], f->vertex[i]->v[k]) << "face " << j;
            }
        }
        EXPECT_EQ(f, faces);
        // As many distinct points as columns means that no point was stored twice.
        std::set<std::array<double, 3>> distinct;
        for (int c = 0; c <= matrices.last_vertex; ++c) {
            EXPECT_GT(uses[c], 0) << "column " << c;
            EXPECT_EQ(matrices.vertex[3][c], 1);
            distinct.insert({matrices.vertex[0][c], matrices.vertex[1][c], matrices.vertex[2][c]});
        }
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(matrices.last_vertex + 1));
    }
};

TEST_F(Matrices, CubeGivesEightVerticesAndTwelveFaces) {
    build_cube();
    build_matrices();
    EXPECT_EQ(matrices.last_vertex, 7);
    EXPECT_EQ(matrices.last_face, 11);
    // The first face meets three new corners, so they take columns 0, 1 and 2 in order.
    const double head[4] = {3, 0, 1, 2};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(matrices.face[r][0], head[r]);
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(matrices.vertex[k][c], faces->vertex[c]->v[k]);
    for (int c = 0; c <= matrices.last_vertex; ++c)
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(matrices.vertex[k][c] == 0 || matrices.vertex[k][c] == 50);
    expect_matches_face_list();
}

TEST_F(Matrices, VerticesAreIdentifiedByCoordinates) {
    // Two faces over six records, sharing two points by value only.
    add_face({{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}});
    add_face({{{10, 0, 0}, {0, 10, 0}, {0, 0, 10}}});
    build_matrices();
    EXPECT_EQ(matrices.last_vertex, 3);
    EXPECT_EQ(matrices.last_face, 1);
    // The first face fills columns 0 to 2. In the second, (10,0,0) is found in column 1 and
    // (0,10,0) in column 2, and only (0,0,10) gets a new one, 3.
    const double second[4] = {3, 1, 2, 3};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(matrices.face[r][1], second[r]);
    expect_matches_face_list();
}

TEST_F(Matrices, BuildMatricesRestoresTheHullAfterRotations) {
    build_cube();
    build_matrices();
    // Full copies, as the rotations below overwrite the matrix in place.
    const Matrix4 v0 = matrices.vertex, f0 = matrices.face;
    const int nv0 = matrices.last_vertex, nf0 = matrices.last_face;
    rotate_step(0);
    rotate_step(2);
    rotate_step(1);
    // Makes sure the turns moved something, or the comparison after the rebuild would pass without
    // a restore.
    ASSERT_NE(matrices.vertex[0], v0[0]);
    build_matrices();
    EXPECT_EQ(matrices.last_vertex, nv0);
    EXPECT_EQ(matrices.last_face, nf0);
    for (int r = 0; r < 4; ++r) {
        // Exact equality holds because the columns are filled from the hull again, not turned
        // back.
        EXPECT_EQ(matrices.vertex[r], v0[r]);
        EXPECT_EQ(matrices.face[r], f0[r]);
    }
}

// A random-looking hull larger than the initial 50 columns fits the matrices.
TEST_F(Matrices, LargeHullGrowsTheMatrices) {
    build_sphere(300);
    // A closed hull of triangles has 2V - 4 faces, so more than 100 faces means at least 53
    // vertices, enough to pass the 50 columns.
    ASSERT_GT(face_count(), 100);
    build_matrices();
    EXPECT_GT(matrices.last_vertex, 50);
    expect_matches_face_list();
}

class Rotation : public ViewTest {
protected:
    // About 2.3e-14 short of pi/4. Expected values are computed from this number, since they are
    // compared to the last bit.
    static constexpr double t = 0.785398163397425;
    // Fills the vertex matrix without a hull. Columns are reserved before they are written, and
    // last_vertex tells rotate_step how many to turn.
    static void load(const std::vector<std::array<double, 3>>& cols) {
        matrices.vertex.reserve_columns(cols.size() + 1);
        for (std::size_t j = 0; j < cols.size(); ++j) {
            for (int k = 0; k < 3; ++k) matrices.vertex[k][j] = cols[j][k];
            matrices.vertex[3][j] = 1;
        }
        matrices.last_vertex = static_cast<int>(cols.size()) - 1;
    }
};

TEST_F(Rotation, OneStepAboutEachAxis) {
    const double c = std::cos(t), s = std::sin(t);
    ASSERT_NE(50 * c, 50 * std::cos(std::numbers::pi / 4));  // the step is not pi/4
    struct Case {
        int q;
        std::array<double, 3> in, out;
    };
    // Each turn takes a pair (a, b) to (c*a - s*b, s*a + c*b), the pair being (x, y) for OZ, (x,
    // z) for OY and (y, z) for OX. A step about OY therefore moves +x towards +z.
    const Case cases[] = {
        {AXIS_OZ, {50, 0, 0}, {50 * c, 50 * s, 0}},
        {AXIS_OY, {50, 0, 0}, {50 * c, 0, 50 * s}},
        {AXIS_OX, {50, 0, 0}, {50, 0, 0}},
        {AXIS_OX, {0, 50, 0}, {0, 50 * c, 50 * s}},
        {AXIS_OY, {0, 0, 0}, {0, 0, 0}},
        {AXIS_OZ, {0, 0, 0}, {0, 0, 0}},
        {AXIS_OX, {0, 0, 0}, {0, 0, 0}},
        // Each coordinate is the sum of two separately rounded products.
        {AXIS_OY, {37.25, 11, 23.5}, {c * 37.25 + -s * 23.5, 11, s * 37.25 + c * 23.5}},
        {AXIS_OZ, {37.25, 11, 23.5}, {c * 37.25 + -s * 11, s * 37.25 + c * 11, 23.5}},
        {AXIS_OX, {37.25, 11, 23.5}, {37.25, c * 11 + -s * 23.5, s * 11 + c * 23.5}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "q " << k.q << " (" << k.in[0] << "," << k.in[1] << "," << k.in[2] << ")");
        load({k.in});
        // A colour other than cyan, so that the check below sees rotate_step set it.
        setcolor(WHITE);
        rotate_step(k.q);
        for (int r = 0; r < 3; ++r) EXPECT_EQ(matrices.vertex[r][0], k.out[r]) << "row " << r;
        EXPECT_EQ(matrices.vertex[3][0], 1);
        EXPECT_EQ(getcolor(), CYAN);
    }
    load({{50, 0, 0}});
    rotate_step(AXIS_OZ);
    EXPECT_NEAR(matrices.vertex[0][0], 35.35533905932, 1e-10);
    EXPECT_NEAR(matrices.vertex[1][0], 35.35533905932, 1e-10);
}

TEST_F(Rotation, UnknownAxisChangesNothingButTheColour) {
    for (int q : {3, -1, 42}) {
        // Tiny and fractional coordinates would reveal even a rounding or truncation of the
        // columns.
        load({{50, 0, 0}, {-0.7, 10.9, 3.2}, {1e-9, 49.999, -12}});
        const Matrix4 before = matrices.vertex;
        setcolor(RED);
        rotate_step(q);
        for (int r = 0; r < 4; ++r) EXPECT_EQ(matrices.vertex[r], before[r]) << "q " << q;
        EXPECT_EQ(getcolor(), CYAN);
    }
}

TEST_F(Rotation, TouchesOnlyTheUsedColumns) {
    load({{50, 0, 0}, {0, 50, 0}});
    matrices.vertex.reserve_columns(3);
    // Column 2 lies beyond last_vertex, which is 1. If it were turned too, its x and y of 7 and 7
    // would become about 0 and 9.9.
    for (int r = 0; r < 4; ++r) matrices.vertex[r][2] = 7;
    rotate_step(1);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(matrices.vertex[r][2], 7);
}

TEST_F(Rotation, EightStepsComeBackAndStepsAccumulate) {
    build_sphere(300);
    build_matrices();
    const Matrix4 start = matrices.vertex;
    for (int q : {0, 1, 2}) {
        // The matrices are not rebuilt between axes, so the error of all 24 steps must stay within
        // the tolerance. Eight steps miss a full turn by about 2e-13 radians.
        for (int i = 0; i < 8; ++i) rotate_step(q);
        for (int j = 0; j <= matrices.last_vertex; ++j) {
            for (int r = 0; r < 3; ++r) ASSERT_NEAR(matrices.vertex[r][j], start[r][j], 1e-9) << "q " << q;
            ASSERT_EQ(matrices.vertex[3][j], 1);
        }
    }
    // Two steps about OZ are a quarter turn: (x, y) -> (-y, x).
    build_matrices();
    rotate_step(1);
    rotate_step(1);
    for (int j = 0; j <= matrices.last_vertex; ++j) {
        ASSERT_NEAR(matrices.vertex[0][j], -start[1][j], 1e-9);
        ASSERT_NEAR(matrices.vertex[1][j], start[0][j], 1e-9);
        // Exact, as a turn about OZ does not touch z.
        ASSERT_EQ(matrices.vertex[2][j], start[2][j]);
    }
}

}  // namespace
