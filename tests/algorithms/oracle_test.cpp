// Every algorithm's hull is a closed, consistently turned surface with no
// point above any face, and has the same corners and the same volume as the
// hull an independent program (qconvex) finds, on random, lattice,
// coplanar-rich, all-on-the-hull, loop-order and repeated point sets.
// Points on a line or in a plane end every algorithm as they end the
// program.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "algorithms/algorithms.h"
#include "hull/hull_fixture.h"
#include "support/point_families.h"
#include "support/qconvex.h"

namespace {

using families::ToPoints;

// Tests the unscaled lattice point, so scale spreads the ball out without changing which points
// are in it. With r = 4 and scale 6500 the largest coordinate is 26000, still inside the range of
// the full-range case.
std::vector<Point> LatticeBall(int r, int scale) {
    std::vector<Point> out;
    for (int x = -r; x <= r; ++x)
        for (int y = -r; y <= r; ++y)
            for (int z = -r; z <= r; ++z)
                if (x * x + y * y + z * z <= r * r) out.push_back({x * scale, y * scale, z * scale});
    return out;
}

// Equal points keep different indices here. ExpectClosedHull matches sides by index, so a hull
// that uses two copies of one corner in neighbouring faces shows up as open.
std::vector<Point> Repeated(std::vector<Point> pts, int times) {
    std::vector<Point> out;
    for (int t = 0; t < times; ++t) out.insert(out.end(), pts.begin(), pts.end());
    return families::Shuffled(out, 7);
}

struct Case {
    const char* name;
    std::vector<Point> pts;
};

// Built on the first call and then shared by the tests that loop over it. A set added here must
// not be flat, since ExpectClosedHull demands a closed solid; flat sets belong in
// FlatSetsAreFoundAsTheEngineFindsThem.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = [] {
        std::vector<Case> c;
        std::vector<Point> cube;
        for (const auto& v : CUBE_CORNERS) cube.push_back({v[0], v[1], v[2]});
        c.push_back({"cube", cube});
        c.push_back({"tetrahedron", {{0, 0, 0}, {9, 0, 0}, {0, 9, 0}, {0, 0, 9}}});
        c.push_back({"random 0..49", families::InCube(1000, 0, 49, 1)});
        c.push_back({"random full range", families::InCube(300, -32768, 32767, 2)});
        c.push_back({"lattice ball", LatticeBall(4, 1)});
        c.push_back({"lattice ball, far", LatticeBall(4, 6500)});
        c.push_back({"on cube faces", families::OnCubeFaces(800, 20)});
        c.push_back({"cube surface, loop order", families::CubeSurface(7)});
        // z runs fastest, so the first 5 points lie on a line and the first 25 in the plane x = 0.
        // A first tetrahedron has to be found by looking past them.
        std::vector<Point> block;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                for (int z = 0; z < 5; ++z) block.push_back({x, y, z});
        c.push_back({"lattice block, loop order", block});
        c.push_back({"ball corners: every point on the hull", families::Shuffled(families::BallCorners(9))});
        c.push_back({"repeated points", Repeated(families::InCube(60, 0, 30, 3), 3)});
        c.push_back({"repeated cube corners", Repeated(cube, 4)});
        return c;
    }();
    return cases;
}

// Corners are kept as coordinates, not indices, so it does not matter which copy of a repeated
// point either side picked.
struct Oracle {
    double volume = -1;
    std::set<Point> corners;
};

// qconvex's volume (FS) and corners (Fx) of pts.
Oracle Qconvex(const std::vector<Point>& pts) {
    // The process id keeps test processes running side by side from writing over each other's
    // input. Calls within one process reuse the name, each removing the file when done.
    const std::string path = std::filesystem::temp_directory_path() / ("algorithms-oracle-" + std::to_string(getpid()));
    {
        // The stream lives in a block of its own so that it is flushed and closed before qconvex
        // reads the file.
        std::ofstream f(path);
        f << "3\n" << pts.size() << "\n";
        for (const Point& p : pts) f << p[0] << " " << p[1] << " " << p[2] << "\n";
    }
    Oracle o;
    const QconvexHull q = qconvex_hull(path);
    o.volume = q.volume;
    for (int i : q.extreme) o.corners.insert(pts[static_cast<std::size_t>(i)]);
    std::filesystem::remove(path);
    return o;
}

// The hull must be closed and turned one way: every side once in each
// direction, V - E + F = 2, no point above a face, no flat face.
void ExpectClosedHull(const std::vector<Point>& pts, const AlgorithmHull& hull) {
    // Counts directed sides: face (0, 1, 2) enters 0-1, 1-2 and 2-0, and its neighbour across the
    // first must enter 1-0. A neighbour turned the wrong way enters 0-1 again and is caught as a
    // double.
    std::map<std::pair<int, int>, int> sides;
    std::set<int> used;
    for (const auto& f : hull.faces)
        for (int i = 0; i < 3; ++i) {
            ++sides[{f[i], f[(i + 1) % 3]}];
            used.insert(f[i]);
        }
    for (const auto& [side, count] : sides) {
        EXPECT_EQ(count, 1) << "side " << side.first << "-" << side.second << " twice";
        EXPECT_EQ(sides.count({side.second, side.first}), 1u) << "side " << side.first << "-" << side.second << " open";
    }
    // Each edge is in the map once per direction, hence the halving. Only corners that faces use
    // are counted, not all of pts. A tetrahedron has 12 directed sides, so 4 - 6 + 4 = 2.
    const long V = static_cast<long>(used.size()), E = static_cast<long>(sides.size()) / 2,
               F = static_cast<long>(hull.faces.size());
    EXPECT_EQ(V - E + F, 2);
    for (const auto& f : hull.faces) {
        const Point &a = pts[f[0]], &b = pts[f[1]], &c = pts[f[2]];
        // Differences reach 65535 in the full-range case, so products of two need 64 bits; the sum
        // tested below stays under 2^51.
        int64_t u[3], w[3];
        for (int k = 0; k < 3; ++k) u[k] = b[k] - a[k], w[k] = c[k] - a[k];
        const int64_t n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        // Has to come before the next check, which a zero normal would pass for every point. A
        // failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_FALSE(n[0] == 0 && n[1] == 0 && n[2] == 0) << "flat face";
        // The normal points outwards, so inner points give a negative value. Zero is allowed, for
        // points in the face's own plane and copies of its corners.
        for (const Point& p : pts)
            ASSERT_LE(n[0] * (p[0] - a[0]) + n[1] * (p[1] - a[1]) + n[2] * (p[2] - a[2]), 0) << "point above a face";
    }
}

// Sums a . (b x c), six times the signed volume of the tetrahedron from the origin to each face.
// For the corners 0 and 9 on the axes only the slanted face counts: 729 / 6 = 121.5. The sum is
// exact and divided once at the end, so different triangulations of one solid give the identical
// double.
double Volume(const std::vector<Point>& pts, const AlgorithmHull& hull) {
    __int128 six = 0;
    for (const auto& f : hull.faces) {
        const Point &a = pts[f[0]], &b = pts[f[1]], &c = pts[f[2]];
        six += __int128(a[0]) * (int64_t(b[1]) * c[2] - int64_t(b[2]) * c[1]) -
               __int128(a[1]) * (int64_t(b[0]) * c[2] - int64_t(b[2]) * c[0]) +
               __int128(a[2]) * (int64_t(b[0]) * c[1] - int64_t(b[1]) * c[0]);
    }
    return static_cast<double>(six) / 6;
}

class OracleTest : public HullTest, public ::testing::WithParamInterface<Algorithm> {};

TEST_P(OracleTest, SameCornersAndVolumeAsQconvex) {
    // Without qconvex the loop still checks every case for a closed hull and single corners; the
    // skip is reported only after that.
    const bool oracle = qconvex_installed();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const AlgorithmHull hull = RunAlgorithm(GetParam(), ToPoints(c.pts));
        ExpectClosedHull(c.pts, hull);
        std::set<Point> corners;
        for (std::size_t i = 0; i < c.pts.size(); ++i)
            if (hull.extreme[i]) {
                // Of several equal points just one may be marked extreme: four copies of the
                // cube's corners must give 8 marks among 32 points.
                EXPECT_TRUE(corners.insert(c.pts[i]).second) << "a corner twice";
            }
        if (!oracle) continue;
        const Oracle q = Qconvex(c.pts);
        EXPECT_EQ(corners, q.corners);
        // The tolerance is relative to the volume, as the cases differ widely in size.
        EXPECT_NEAR(Volume(c.pts, hull), q.volume, 1e-7 * q.volume);
    }
    if (!oracle) GTEST_SKIP() << "qconvex is not installed (Debian qhull-bin)";
}

INSTANTIATE_TEST_SUITE_P(Every, OracleTest, ::testing::ValuesIn(all_algorithms()),
                         [](const auto& info) { return std::string(algorithm_name(info.param)); });

// Small sets on a coarse lattice, full of coplanar and collinear points and
// repeats: the same volume and corners as the engine's own construction.
TEST_P(OracleTest, ManySmallLatticeSetsAgreeWithTheEngine) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // Gives 5 to 44 points and a side of 1 to 4. Seed 41, for example, gives 6 points with
        // side 2.
        const int n = 5 + static_cast<int>(seed % 40), side = 1 + static_cast<int>(seed % 4);
        const std::vector<Point> pts = families::InCube(n, 0, side, seed);
        bool solid = false;
        // Tries every four points until one set spans a volume; !solid in each condition then ends
        // all four loops together.
        for (std::size_t i = 3; i < pts.size() && !solid; ++i)
            for (std::size_t j = 0; j < i && !solid; ++j)
                for (std::size_t k = 0; k < j && !solid; ++k)
                    for (std::size_t l = 0; l < k && !solid; ++l) {
                        int64_t u[3], v[3], w[3];
                        for (int c = 0; c < 3; ++c)
                            u[c] = pts[j][c] - pts[i][c], v[c] = pts[k][c] - pts[i][c], w[c] = pts[l][c] - pts[i][c];
                        // The triple product of the three differences is zero exactly when the
                        // four points lie in one plane.
                        solid = u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
                                    u[2] * (v[0] * w[1] - v[1] * w[0]) !=
                                0;
                    }
        // A flat set has no closed hull to check, so it is passed over.
        if (!solid) continue;
        SCOPED_TRACE("seed " + std::to_string(seed));
        const AlgorithmHull hull = RunAlgorithm(GetParam(), ToPoints(pts));
        ExpectClosedHull(pts, hull);
        // Only the faces are filled in, which is all that Volume reads. They are copied out before
        // FreeHull gives up the lists.
        AlgorithmHull engine;
        BuildHull(pts);
        for (const auto& f : FaceCorners()) engine.faces.push_back(f);
        FreeHull();
        // Exact equality holds even where the two hulls split a flat side into different
        // triangles, because Volume sums integers.
        EXPECT_EQ(Volume(pts, hull), Volume(pts, engine));
        const std::vector<Point> expected = families::Corners(pts);
        std::set<Point> corners;
        for (std::size_t i = 0; i < pts.size(); ++i)
            if (hull.extreme[i]) corners.insert(pts[i]);
        EXPECT_EQ(corners, std::set<Point>(expected.begin(), expected.end()));
    }
}

// Into the lists: the engine's checks of a finished hull hold, and the
// incremental algorithm leaves exactly ConstructHull's lists.
TEST_P(OracleTest, ListsHoldAFinishedHull) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left in the lists, so that MakePoints starts afresh.
        FreeHull();
        MakePoints(c.pts);
        BuildHullWith(GetParam());
        ExpectSoundHull(c.pts);
        if (GetParam() == Algorithm::Incremental) {
            // Taken before BuildHull constructs the same points again, so that the two states can
            // be compared.
            const Lists ours = Snapshot();
            BuildHull(c.pts);
            EXPECT_EQ(ours, Snapshot());
        }
    }
}

// All on a line, all in a plane, one point, none: what DoubleTriangle finds,
// and nothing built.
TEST_P(OracleTest, FlatSetsAreFoundAsTheEngineFindsThem) {
    const struct {
        std::vector<Point> pts;
        Degeneracy found;
    } table[] = {
        {{}, Degeneracy::Collinear},
        {{{1, 2, 3}}, Degeneracy::Collinear},
        {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {5, 5, 5}}, Degeneracy::Collinear},
        {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 0}, {2, 2, 0}}, Degeneracy::Coplanar},
    };
    for (const auto& row : table) {
        FreeHull();
        MakePoints(row.pts);
        AlgorithmHull hull;
        // A marker face: a run that finds a degenerate set must leave the caller's hull alone, so
        // the size has to stay 1.
        hull.faces.push_back({0, 1, 2});
        EXPECT_EQ(BuildHullWith(GetParam(), nullptr, &hull), row.found);
        EXPECT_EQ(hull.faces.size(), 1u) << "the hull was touched";
        // The points are made anew, so the comparison starts from the same input as the single
        // run. For Quickhull itself this compares the algorithm with itself.
        FreeHull();
        MakePoints(row.pts);
        Comparison c;
        EXPECT_EQ(CompareAlgorithms(GetParam(), Algorithm::Quickhull, c), row.found);
    }
}

}  // namespace
