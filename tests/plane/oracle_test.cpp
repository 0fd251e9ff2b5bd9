// Every plane algorithm against two independent answers: qconvex run on the
// points in two dimensions, and a monotone chain written here apart from the
// library's. Compared by the corners' positions, in counter-clockwise order
// from the smallest by x, then y; the sets without area by their shape.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "plane/plane.h"
#include "support/qconvex.h"

namespace {

using Points = std::vector<PlanePoint>;

// One input for the comparisons below. The name appears only in failure messages. The points keep
// the order given here, since the algorithms answer with indices into it. Each case must enclose
// an area, as the first test asserts PlaneShape::Area for all of them; sets without area belong in
// the Flat table further down.
struct Case {
    std::string name;
    Points points;
};

// The standard fixes the numbers mt19937 yields for a seed, but not how std::shuffle uses them, so
// a shuffled set can come in another order under another standard library.
std::mt19937 Generator(unsigned seed) { return std::mt19937(seed); }

// Coordinates run from -half to half, both included: with half 3 the remainder is 0 to 6 and the
// shift makes it -3 to 3. That gives only 49 positions, so 500 points there repeat many of them. 2
// * half + 1 must fit in an int.
Points InSquare(int n, int half, unsigned seed) {
    std::mt19937 gen = Generator(seed);
    Points out;
    for (int i = 0; i < n; ++i)
        out.push_back(
            {int32_t(int(gen() % unsigned(2 * half + 1)) - half), int32_t(int(gen() % unsigned(2 * half + 1)) - half)});
    return out;
}

// Draws from the enclosing square and keeps what falls in the disc, so the loop runs until n
// points are kept, not n draws. The squares are summed in 64 bits, because they outgrow an int
// long before the coordinates do.
Points InDisc(int n, int r, unsigned seed) {
    std::mt19937 gen = Generator(seed);
    Points out;
    while (int(out.size()) < n) {
        const int x = int(gen() % unsigned(2 * r + 1)) - r, y = int(gen() % unsigned(2 * r + 1)) - r;
        if (int64_t(x) * x + int64_t(y) * y <= int64_t(r) * r) out.push_back({x, y});
    }
    return out;
}

// n points rounded onto a circle, shuffled: most of them corners, some not.
Points OnCircle(int n, int r, unsigned seed) {
    Points out;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        out.push_back({int32_t(std::lround(r * std::cos(a))), int32_t(std::lround(r * std::sin(a)))});
    }
    std::mt19937 gen = Generator(seed);
    // Without the shuffle the points would arrive already in counter-clockwise order.
    std::shuffle(out.begin(), out.end(), gen);
    return out;
}

// The lattice points of a square's sides: every side a collinear run.
Points SquareSides(int side) {
    Points out;
    // Each side leaves out its far end, which the next side supplies, so no position comes twice:
    // side 1 gives just the four corners, side 10 gives 40 points.
    for (int i = 0; i < side; ++i) {
        out.push_back({i, 0});
        out.push_back({side, i});
        out.push_back({side - i, side});
        out.push_back({0, side - i});
    }
    return out;
}

Points WithRepeats(Points pts, unsigned seed) {
    std::mt19937 gen = Generator(seed);
    // The size is taken before anything is appended, so copies are drawn from the original points
    // alone and the result has 2n points. With no points the loop does not run and there is no
    // remainder by zero.
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) pts.push_back(pts[gen() % n]);
    std::shuffle(pts.begin(), pts.end(), gen);
    return pts;
}

const std::vector<Case>& Cases() {
    // Built on the first call and shared by the tests after that, so they must leave it unchanged.
    static const std::vector<Case> cases = [] {
        std::vector<Case> c;
        for (unsigned s = 1; s <= 6; ++s)
            c.push_back({"square " + std::to_string(s), InSquare(40 * int(s) * int(s), 50 * int(s), s)});
        c.push_back({"square, wide range", InSquare(2000, PLANE_COORDINATE_LIMIT, 7)});
        for (unsigned s = 1; s <= 5; ++s)
            c.push_back({"disc " + std::to_string(s), InDisc(300 * int(s), 1000, 10 + s)});
        c.push_back({"small lattice square (many collinear)", InSquare(500, 3, 20)});
        c.push_back({"small lattice disc", InDisc(400, 4, 21)});
        for (int n : {5, 12, 64, 360, 1000})
            c.push_back({"circle " + std::to_string(n), OnCircle(n, 10000, unsigned(n))});
        // Neighbours are about 0.47 apart before rounding (2 pi * 30 / 400), so many of them land
        // on the same lattice point.
        c.push_back({"circle of radius 30, rounded", OnCircle(400, 30, 3)});
        c.push_back({"square sides 1", SquareSides(1)});
        c.push_back({"square sides 10", SquareSides(10)});
        c.push_back({"square sides, repeated", WithRepeats(SquareSides(6), 4)});
        c.push_back({"disc, repeated", WithRepeats(InDisc(200, 50, 5), 6)});
        c.push_back({"circle, repeated", WithRepeats(OnCircle(50, 1000, 7), 8)});
        c.push_back({"three points", {{0, 0}, {5, 1}, {2, 7}}});
        c.push_back({"three points clockwise", {{0, 0}, {2, 7}, {5, 1}}});
        c.push_back({"a triangle's points with its sides", {{0, 0}, {2, 0}, {4, 0}, {2, 2}, {0, 4}, {1, 1}, {0, 2}}});
        c.push_back({"vertical sides", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {1, 1}}});
        c.push_back({"line and one off it", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 4}}});
        // The first five points are collinear and only the last gives the set its area. (2,2) then
        // lies on the edge from (4,4) to (0,0) and must not be reported.
        c.push_back({"one off a line at its middle", {{4, 4}, {0, 0}, {2, 2}, {1, 1}, {3, 3}, {2, 1}}});
        // The first three points are one position, and an interior one, so no triangle can be
        // started from them.
        c.push_back({"point repeated then a triangle", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {2, 0}, {0, 0}, {1, 2}}});
        // Four points tie for the greatest distance above the line from (0,0) to (10,0). Only
        // (2,5) and (8,5) are corners; a furthest-point choice that kept (4,5) or (6,5) would be
        // wrong.
        c.push_back(
            {"equally far points on a parallel", {{0, 0}, {10, 0}, {2, 5}, {4, 5}, {6, 5}, {8, 5}, {5, -5}, {3, -5}}});
        // Strictly convex, so all 401 points are corners, and they arrive sorted by x.
        c.push_back({"x sorted along a parabola", [] {
                         Points p;
                         for (int i = -200; i <= 200; ++i) p.push_back({i, i * i});
                         return p;
                     }()});
        c.push_back({"full lattice grid", [] {
                         Points p;
                         for (int x = 0; x < 7; ++x)
                             for (int y = 0; y < 7; ++y) p.push_back({x, y});
                         return p;
                     }()});
        for (unsigned s = 1; s <= 3; ++s)
            c.push_back({"collinear runs through the centre " + std::to_string(s), [s] {
                             std::mt19937 gen = Generator(40 + s);
                             Points p;
                             for (int i = 0; i < 300; ++i) {
                                 // d picks one of eight directions and t a signed multiple of it:
                                 // d = 6 with t = 20 gives (60,-20). Every t = 0 lands on the
                                 // origin.
                                 const int d = int(gen() % 8), t = int(gen() % 41) - 20;
                                 const int dx[] = {1, 0, 1, 1, 2, 1, 3, 2}, dy[] = {0, 1, 1, -1, 1, 2, -1, -3};
                                 p.push_back({dx[d] * t, dy[d] * t});
                             }
                             return p;
                         }()});
        c.push_back({"two clusters far apart", [] {
                         Points p = InDisc(100, 10, 50);
                         for (const PlanePoint& q : InDisc(100, 10, 51)) p.push_back({q.x + 100000, q.y - 3});
                         return p;
                     }()});
        c.push_back({"thin strip", [] {
                         std::mt19937 gen = Generator(30);
                         Points p;
                         // Only three values of y occur, so there are at most six corners: the two
                         // ends of each row.
                         for (int i = 0; i < 2000; ++i) p.push_back({int32_t(gen() % 100000), int32_t(gen() % 3)});
                         return p;
                     }()});
        return c;
    }();
    return cases;
}

// The corners' positions from qconvex, counter-clockwise from the smallest.
std::vector<PlanePoint> Qconvex2d(const Points& pts) {
    // The process number keeps test processes running at the same time from writing to one
    // another's file.
    const std::string path = std::filesystem::temp_directory_path() / ("plane-oracle-" + std::to_string(getpid()));
    {
        // The enclosing block closes the stream, so that the whole file is on disk before qconvex
        // reads it.
        std::ofstream f(path);
        f << "2\n" << pts.size() << "\n";
        for (const PlanePoint& p : pts) f << p.x << " " << p.y << "\n";
    }
    const QconvexHull q = qconvex_hull(path);
    std::filesystem::remove(path);
    // Repeated points share a position, and each position may appear only once in the result to
    // match CheckHull, which removes duplicates.
    std::set<std::pair<int, int>> seen;
    std::vector<PlanePoint> out;
    for (int i : q.extreme)
        if (seen.insert({pts[std::size_t(i)].x, pts[std::size_t(i)].y}).second) out.push_back(pts[std::size_t(i)]);
    // Counter-clockwise about their centre, from the smallest.
    double cx = 0, cy = 0;
    // The mean of the corners lies inside the hull, so the angles around it differ from corner to
    // corner and sorting by them gives the counter-clockwise order.
    for (const PlanePoint& p : out) cx += p.x, cy += p.y;
    cx /= double(out.size()), cy /= double(out.size());
    std::sort(out.begin(), out.end(), [&](const PlanePoint& a, const PlanePoint& b) {
        return std::atan2(a.y - cy, a.x - cx) < std::atan2(b.y - cy, b.x - cx);
    });
    // atan2 begins at -pi, so the sorted list can start at any corner. Rotating it brings the
    // smallest to the front without disturbing the order.
    std::rotate(out.begin(),
                std::min_element(
                    out.begin(), out.end(),
                    [](const PlanePoint& a, const PlanePoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }),
                out.end());
    return out;
}

// An independent monotone chain over long doubles' worth of integers.
std::vector<PlanePoint> CheckHull(Points pts) {
    std::sort(pts.begin(), pts.end(),
              [](const PlanePoint& a, const PlanePoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // Equal points are neighbours after the sort, as unique needs.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    auto turn = [](const PlanePoint& o, const PlanePoint& a, const PlanePoint& b) {
        // The differences are taken in 64 bits and multiplied in 128, so no int32_t coordinates
        // can overflow. Only a strict left turn counts: for (0,0), (1,1), (2,2) the value is 0 and
        // the middle point is dropped.
        const __int128 v =
            __int128(a.x - int64_t(o.x)) * (b.y - int64_t(o.y)) - __int128(a.y - int64_t(o.y)) * (b.x - int64_t(o.x));
        return v > 0;
    };
    std::vector<PlanePoint> lower, upper;
    for (const PlanePoint& p : pts) {
        while (lower.size() >= 2 && !turn(lower[lower.size() - 2], lower.back(), p)) lower.pop_back();
        lower.push_back(p);
    }
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
        while (upper.size() >= 2 && !turn(upper[upper.size() - 2], upper.back(), *it)) upper.pop_back();
        upper.push_back(*it);
    }
    // Each chain ends on the point where the other starts. For the unit square lower is (0,0)
    // (1,0) (1,1) and upper is (1,1) (0,1) (0,0); without their last points they join into the
    // four corners, counter-clockwise from (0,0).
    lower.pop_back();
    upper.pop_back();
    lower.insert(lower.end(), upper.begin(), upper.end());
    return lower;
}

// Where points repeat, algorithms may name different indices for the same corner, so hulls of
// different algorithms are compared by position.
std::vector<PlanePoint> Positions(const Points& pts, const std::vector<int>& corners) {
    std::vector<PlanePoint> out;
    for (int c : corners) out.push_back(pts[std::size_t(c)]);
    return out;
}

std::string Show(const std::vector<PlanePoint>& pts) {
    std::string s;
    for (const PlanePoint& p : pts) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
    return s;
}

TEST(PlaneOracle, EveryAlgorithmGivesTheCornersOfBothChecks) {
    ASSERT_GE(Cases().size(), 40u);
    const bool oracle = qconvex_installed();
    for (const Case& c : Cases()) {
        const std::vector<PlanePoint> expected = CheckHull(c.points);
        if (oracle) {
            // The two checks must agree before any algorithm is judged by them.
            ASSERT_EQ(Show(Qconvex2d(c.points)), Show(expected)) << c.name << ": the two checks differ";
        }
        for (PlaneAlgorithm a : plane_algorithms()) {
            const PlaneHull hull = plane_hull(a, c.points);
            ASSERT_EQ(hull.shape, PlaneShape::Area) << c.name;
            EXPECT_EQ(Show(Positions(c.points, hull.corners)), Show(expected))
                << c.name << ", " << plane_algorithm_name(a);
            EXPECT_GT(hull.tests, 0) << c.name << ", " << plane_algorithm_name(a);
        }
    }
    // The skip comes last, after every comparison with the chain has been made.
    if (!oracle) GTEST_SKIP() << "qconvex is not installed (Debian qhull-bin): checked by the monotone chain alone";
}

TEST(PlaneOracle, RecordingStepsChangesNeitherCornersNorCounts) {
    for (const Case& c : Cases()) {
        // Among the larger sets left out here is the parabola, with 401 points.
        if (c.points.size() > 400) continue;
        for (PlaneAlgorithm a : plane_algorithms()) {
            const PlaneHull plain = plane_hull(a, c.points), stepped = plane_hull(a, c.points, true);
            // Both runs use the same algorithm, so the indices themselves must match, not just the
            // positions.
            EXPECT_EQ(plain.corners, stepped.corners) << c.name << ", " << plane_algorithm_name(a);
            EXPECT_EQ(plain.tests, stepped.tests) << c.name << ", " << plane_algorithm_name(a);
            ASSERT_FALSE(stepped.steps.empty());
            EXPECT_EQ(stepped.steps.back().what, "hull");
            EXPECT_EQ(stepped.steps.back().tests, stepped.tests);
            EXPECT_TRUE(plain.steps.empty());
        }
    }
}

TEST(PlaneOracle, SetsWithoutAreaAreReportedSo) {
    struct Flat {
        const char* name;
        Points points;
        PlaneShape shape;
        // Indices into points: a repeated position is named by its first index, and a segment
        // starts at its smaller end by x, then y. In the shuffled line (4,4) stands at 2 and 4,
        // and the answer is 2.
        std::vector<int> corners;
    };
    const Flat flats[] = {
        {"no points", {}, PlaneShape::Empty, {}},
        {"one point", {{3, 4}}, PlaneShape::Point, {0}},
        {"one point repeated", {{3, 4}, {3, 4}, {3, 4}}, PlaneShape::Point, {0}},
        {"two points", {{5, 5}, {1, 2}}, PlaneShape::Segment, {1, 0}},
        {"on a line, shuffled", {{2, 2}, {0, 0}, {4, 4}, {1, 1}, {4, 4}}, PlaneShape::Segment, {1, 2}},
        {"on a vertical line", {{7, 3}, {7, -1}, {7, 9}}, PlaneShape::Segment, {1, 2}},
        {"on a line out to the range's ends",
         {{-PLANE_COORDINATE_LIMIT, -PLANE_COORDINATE_LIMIT}, {0, 0}, {PLANE_COORDINATE_LIMIT, PLANE_COORDINATE_LIMIT}},
         PlaneShape::Segment,
         {0, 2}},
    };
    for (const Flat& f : flats)
        for (PlaneAlgorithm a : plane_algorithms()) {
            // Recording is asked for, yet a set without area must give no steps and no counted
            // tests.
            const PlaneHull hull = plane_hull(a, f.points, true);
            EXPECT_EQ(hull.shape, f.shape) << f.name;
            EXPECT_EQ(hull.corners, f.corners) << f.name;
            EXPECT_TRUE(hull.steps.empty()) << f.name;
            EXPECT_EQ(hull.tests, 0) << f.name;
        }
    EXPECT_STREQ(plane_shape_message(PlaneShape::Segment), "All points are collinear!");
    EXPECT_STREQ(plane_shape_message(PlaneShape::Area), "");
}

TEST(PlaneOracle, CoordinatesBeyondTheExactRangeAreRefused) {
    // INT32_MIN has no positive counterpart in an int32_t, so a range check must not rely on
    // negating the coordinate.
    for (const PlanePoint bad : {PlanePoint{PLANE_COORDINATE_LIMIT + 1, 0}, PlanePoint{0, INT32_MIN}})
        EXPECT_THROW(plane_hull(PlaneAlgorithm::Andrew, {{0, 0}, {1, 0}, bad}), std::invalid_argument);
    // The range's corners themselves are exact.
    const int32_t L = PLANE_COORDINATE_LIMIT;
    // The last two points lie on sides, one unit from a corner, so a small error in the arithmetic
    // would turn them into corners or lose a true one.
    const Points corners = {{-L, -L}, {L, -L}, {L, L}, {-L, L}, {0, 0}, {L - 1, L}, {-L, L - 1}};
    for (PlaneAlgorithm a : plane_algorithms())
        EXPECT_EQ(plane_hull(a, corners).corners, (std::vector<int>{0, 1, 2, 3})) << plane_algorithm_name(a);
}

TEST(PlaneOracle, NamesRoundTrip) {
    EXPECT_EQ(plane_algorithm_choices(), "graham|andrew|jarvis|quickhull|divide|incremental|chan");
    for (PlaneAlgorithm a : plane_algorithms()) EXPECT_EQ(plane_algorithm_named(plane_algorithm_name(a)), a);
    // An unknown name gives an empty optional, not an exception.
    EXPECT_EQ(plane_algorithm_named("giftwrap"), std::nullopt);
}

}  // namespace
