// The placement and direction grids against the faces themselves: for every
// point tried, each must find a face the point sees exactly when the point
// sees any face of the hull.
#include <algorithm>
#include <random>

#include "hull/engine_state.h"
#include "hull/nodes.h"
#include "hull/placement_grid.h"
#include "hull/direction_grid.h"
#include "hull/ray_walk.h"
#include "hull_fixture.h"
#include "support/point_families.h"

namespace {

using PlacementGridTest = HullTest;

bool SeesAnyFace(const tsVertex& p) {
    for (tFace f : ListOf(faces))
        if (VolumeSign(f, const_cast<tsVertex*>(&p)) < 0) return true;
    return false;
}

// Checks the grid laid over [lo, hi] for n points at the given points.
void ExpectExactAnswers(const int lo[3], const int hi[3], std::size_t n, const std::vector<Point>& probes) {
    for (tFace f : ListOf(faces)) SetPlane(f);
    PlacementGrid grid;
    BuildPlacementGrid(grid, lo, hi, n);
    long outside = 0;
    for (const Point& q : probes) {
        tsVertex p{};
        for (int k = 0; k < 3; ++k) p.v[k] = static_cast<int16_t>(q[k]);
        ASSERT_TRUE(grid.Covers(p.v));
        const tFace seen = FaceSeenInCell(grid, grid.cells[CellNumber(grid, p.v)], p.v);
        const bool expected = SeesAnyFace(p);
        outside += expected;
        ASSERT_EQ(seen != nullptr, expected) << q[0] << " " << q[1] << " " << q[2];
        if (seen) {
            ASSERT_LT(VolumeSign(seen, &p), 0);
        }
    }
    EXPECT_GT(outside, 0);  // the probes reach beyond the hull
}

std::vector<Point> EveryPoint(const int lo[3], const int hi[3]) {
    std::vector<Point> out;
    for (int x = lo[0]; x <= hi[0]; ++x)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int z = lo[2]; z <= hi[2]; ++z) out.push_back({x, y, z});
    return out;
}

TEST_F(PlacementGridTest, AnswersLikeTheFacesOnEveryPointOfItsBox) {
    std::mt19937 gen(3);
    auto random = [&](int n, int lo, int hi) { return families::InCube(gen, n, lo, hi); };
    std::vector<Point> slab;  // nearly flat: two planes one apart
    for (const Point& p : random(300, 0, 30)) slab.push_back({p[0], p[1], p[2] % 2});
    const struct {
        const char* name;
        std::vector<Point> pts;
        int lo[3], hi[3];  // the grid's box, beyond the hull on some sides
        std::size_t n;     // points it is laid for, which sets its cells
    } cases[] = {
        {"random", random(400, 2, 22), {0, 0, 0}, {24, 24, 24}, 4096},
        // Many faces share the cube's planes, and points lie on them.
        {"lattice points on a cube's faces", families::CubeSurface(10), {-2, -2, -2}, {12, 12, 12}, 20000},
        {"a slab", slab, {-1, -1, -1}, {31, 31, 2}, 100000},
        {"a few points, a coarse grid", random(8, 0, 20), {0, 0, 0}, {20, 20, 20}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildHull(c.pts);
        ExpectExactAnswers(c.lo, c.hi, c.n, EveryPoint(c.lo, c.hi));
        if (HasFatalFailure()) return;
    }
}

// At the ends of the coordinate range the box tests' terms are at their
// widest.
TEST_F(PlacementGridTest, AnswersLikeTheFacesAcrossTheWholeRange) {
    std::mt19937 gen(9);
    std::uniform_int_distribution<int> any(-32768, 32767), inner(-30000, 30000);
    std::vector<Point> pts, probes;
    for (int i = 0; i < 2000; ++i) pts.push_back({inner(gen), inner(gen), inner(gen)});
    for (int i = 0; i < 20000; ++i) probes.push_back({any(gen), any(gen), any(gen)});
    BuildHull(pts);
    const int lo[3] = {-32768, -32768, -32768}, hi[3] = {32767, 32767, 32767};
    ExpectExactAnswers(lo, hi, 1 << 20, probes);
}

// The direction grid answers for points at any distance from its centre:
// probes in and around the hull, along the edges between the cube's sides
// (where a direction belongs to two), and over the whole range.
TEST_F(PlacementGridTest, DirectionGridAnswersLikeTheFaces) {
    std::mt19937 gen(11);
    std::uniform_int_distribution<int> any(-32768, 32767);
    const struct {
        const char* name;
        std::vector<Point> pts;
        int reach;  // probes within this of the origin, as well as anywhere
    } cases[] = {
        {"extreme lattice points of a ball", families::BallCorners(12), 16},
        {"a lattice shell", families::Shell(100, 121), 14},
        {"lattice points on a cube's faces (flat sides)", families::CubeSurface(10), 14},
        {"random", families::InCube(gen, 400, -20, 20), 24},
        {"a few points", families::InCube(gen, 6, -5, 5), 8},
        {"a shell at the ends of the range", families::Scaled(families::Shell(100, 121), 2900), 32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildHull(c.pts);
        for (tFace f : ListOf(faces)) SetPlane(f);
        PlaceCentre();
        DirectionGrid grid;
        BuildDirectionGrid(grid);
        std::vector<Point> probes;
        std::uniform_int_distribution<int> near(-c.reach, c.reach);
        for (int i = 0; i < 6000; ++i) probes.push_back({near(gen), near(gen), near(gen)});
        for (int i = 0; i < 600; ++i) {
            const int a = near(gen), b = near(gen);  // on the planes |x| = |y| and the like
            probes.push_back({a, a, b});
            probes.push_back({a, -a, b});
            probes.push_back({b, a, -a});
            probes.push_back({any(gen), any(gen), any(gen)});
        }
        long outside = 0;
        for (const Point& q : probes) {
            tsVertex p{};
            for (int k = 0; k < 3; ++k) p.v[k] = static_cast<int16_t>(std::clamp(q[k], -32768, 32767));
            const std::size_t cell = DirectionCell(grid, p.v);
            const tFace seen = cell == SIZE_MAX ? nullptr : FaceSeenInDirection(grid, cell, p.v);
            const bool expected = SeesAnyFace(p);
            outside += expected;
            ASSERT_EQ(seen != nullptr, expected) << p.v[0] << " " << p.v[1] << " " << p.v[2];
            if (seen) {
                ASSERT_LT(VolumeSign(seen, &p), 0);
            }
        }
        EXPECT_GT(outside, 0);
        FreeHull();
    }
}

// The inner box and the grid tell a point in them by unsigned differences:
// at the ends of the range those are at their widest, and a point below lo
// must not wrap round into the box.
TEST(BoxPointTest, TellsPointsInAndOutAtTheEndsOfTheRange) {
    const struct {
        int lo[3], hi[3];
        tCoord v[3];
        bool in;
    } cases[] = {
        {{-32768, -32768, -32768}, {32767, 32767, 32767}, {-32768, 32767, 0}, true},
        {{-32768, -32768, -32768}, {32767, 32767, 32767}, {32767, -32768, 32767}, true},
        {{32767, 0, 0}, {32767, 0, 0}, {32767, 0, 0}, true},  // a box of one point
        {{32767, 0, 0}, {32767, 0, 0}, {-32768, 0, 0}, false},
        {{-32768, 0, 0}, {-32768, 5, 5}, {32767, 1, 1}, false},
        {{-10, -10, -10}, {10, 10, 10}, {-11, 0, 0}, false},
        {{-10, -10, -10}, {10, 10, 10}, {0, 11, 0}, false},
        {{-10, -10, -10}, {10, 10, 10}, {0, 0, -11}, false},
        {{-10, -10, -10}, {10, 10, 10}, {10, -10, 10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.v[0] << " " << c.v[1] << " " << c.v[2]);
        InnerBox box;
        box.valid = true;
        PlacementGrid grid;
        grid.cells.resize(1);
        for (int k = 0; k < 3; ++k) box.lo[k] = grid.lo[k] = c.lo[k], box.hi[k] = grid.hi[k] = c.hi[k];
        EXPECT_EQ(box.Contains(c.v), c.in);
        EXPECT_EQ(grid.Covers(c.v), c.in);
        box.valid = false;
        grid.cells.clear();
        EXPECT_FALSE(box.Contains(c.v));  // no box yet
        EXPECT_FALSE(grid.Covers(c.v));   // no grid laid
    }
}

}  // namespace
