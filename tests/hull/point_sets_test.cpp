// The cube and the random point sets.
#include "hull_fixture.h"

namespace {

using PointSetsTest = HullTest;

TEST_F(PointSetsTest, CubeInTableOrder) {
    ReadVertices(0);
    EXPECT_EQ(points_were_generated, 0);
    std::vector<tVertex> vs = ListOf(vertices);
    ASSERT_EQ(vs.size(), 8u);
    // The four corners at z = 0 come first, then the four at z = 50 in the same order, so vertex i
    // + 4 lies straight above vertex i.
    const int want[8][3] = {{0, 0, 0},  {0, 50, 0},  {50, 50, 0},  {50, 0, 0},
                            {0, 0, 50}, {0, 50, 50}, {50, 50, 50}, {50, 0, 50}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(vs[i]->vnum, i);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(vs[i]->v[k], want[i][k]);
        EXPECT_EQ(vs[i]->mark, FALSE);
    }

    // A second cube follows the first, numbered afresh.
    ReadVertices(0);
    // ReadVertices appends to the list it finds, so after two calls a vnum no longer names a
    // single vertex.
    EXPECT_EQ(VertexNumbers(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(points_were_generated, 0);
}

TEST_F(PointSetsTest, RandomPointsInRangeAndNumbered) {
    ReadVertices(500);
    EXPECT_EQ(points_were_generated, 1);
    std::vector<tVertex> vs = ListOf(vertices);
    ASSERT_EQ(vs.size(), 500u);
    // One set for each axis, so that an axis stuck on a few values shows up by itself.
    std::set<int> seen[3];
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(vs[i]->vnum, i);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(vs[i]->v[k], 0);
            // The random range ends at 49, one short of the table cube's far side at 50.
            EXPECT_LE(vs[i]->v[k], 49);
            seen[k].insert(vs[i]->v[k]);
        }
    }
    // Coordinates spread over the range rather than sticking to a few values.
    for (int k = 0; k < 3; ++k) EXPECT_GT(seen[k].size(), 40u);

    // A cube asked for afterwards leaves points_were_generated set.
    ReadVertices(0);
    EXPECT_EQ(points_were_generated, 1);
}

TEST_F(PointSetsTest, NonPositiveCountMakesNoPointButSetsFlag) {
    ReadVertices(-5);
    EXPECT_EQ(vertices, nullptr);
    EXPECT_EQ(points_were_generated, 1);
    // Zero is the boundary of the count, tried on the generator directly; the list is still empty
    // from the call before.
    RandomCubeVertices(0);
    EXPECT_EQ(vertices, nullptr);
}

TEST_F(PointSetsTest, SameClockSecondGivesSamePoints) {
    ReadVertices(20);
    ReadVertices(20);
    // Nothing empties the list between the two calls, so the second batch stands behind the first,
    // and vs[i] and vs[i + 20] come from the same draw.
    std::vector<tVertex> vs = ListOf(vertices);
    ASSERT_EQ(vs.size(), 40u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(vs[i + 20]->vnum, i);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(vs[i]->v[k], vs[i + 20]->v[k]);
    }
}

using ReadPointListTest = HullTest;

TEST_F(ReadPointListTest, FileOrderNumberedFromZero) {
    // The first and last points are equal: repeats must stay separate records, three and not two,
    // and the -1 must keep its sign.
    const std::vector<std::array<tCoord, 3>> points = {{5, 6, 7}, {-1, 0, 1}, {5, 6, 7}};
    ReadPointList(points);
    std::vector<tVertex> vs = ListOf(vertices);
    ASSERT_EQ(vs.size(), 3u);
    EXPECT_EQ(VertexNumbers(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ((std::array<tCoord, 3>{vs[1]->v[0], vs[1]->v[1], vs[1]->v[2]}), (std::array<tCoord, 3>{-1, 0, 1}));
    EXPECT_EQ(vs[0]->mark, FALSE);
    EXPECT_EQ(points_were_generated, 0);
}

}  // namespace
