// The triangulation against qdelaunay (qhull-bin) run on the same points, and
// against the properties that define it: every circumcircle empty (exact),
// the triangles covering the points' 2-D hull once (area sum equal in
// integers, each edge inside shared by two, each edge of one on the hull),
// every distinct point a corner. Where points are co-circular the choice
// among the ties is free: the triangles compared are those whose
// circumcircle passes through no fourth point.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "algorithms/algorithms.h"
#include "delaunay/delaunay.h"
#include "delaunay/voronoi.h"
#include "support/qconvex.h"

namespace {

using Points = std::vector<PlanePoint>;
using Key = std::array<int64_t, 6>;  // a triangle by its corners' coordinates, sorted

struct Case {
    std::string name;
    Points points;
};

// Both coordinates run from -half to half inclusive: half = 724 gives 1449 residues, shifted down
// by 724. Points may repeat, and with half = 6 they must, as 300 draws share 169 places.
Points InSquare(int n, int half, unsigned seed) {
    std::mt19937 gen(seed);
    Points out;
    for (int i = 0; i < n; ++i)
        out.push_back({int(gen() % unsigned(2 * half + 1)) - half, int(gen() % unsigned(2 * half + 1)) - half});
    return out;
}

Points InDisc(int n, int r, unsigned seed) {
    std::mt19937 gen(seed);
    Points out;
    // Draws from the enclosing square that miss the disc are thrown away, so the loop counts
    // accepted points, not draws.
    while (int(out.size()) < n) {
        const int x = int(gen() % unsigned(2 * r + 1)) - r, y = int(gen() % unsigned(2 * r + 1)) - r;
        if (x * x + y * y <= r * r) out.push_back({x, y});
    }
    return out;
}

// Rounding to integers moves points slightly off the circle, which gives near ties instead of
// exact ones. For n = 7, r = 300 the second point is (187, 235), at squared distance 90194 and not
// 90000.
Points OnCircle(int n, int r) {
    Points out;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        out.push_back({int(std::lround(r * std::cos(a))), int(std::lround(r * std::sin(a)))});
    }
    return out;
}

// Lattice points exactly on the circle x^2 + y^2 = 5^2 * 13^2 (many of them).
Points OnLatticeCircle() {
    Points out;
    // 65^2 = 4225 has 36 lattice solutions, such as (16, 63), (33, 56) and (0, 65). All are tied,
    // so for this set alone the untied triangles are none and only the triangle count can differ
    // from qdelaunay's.
    const int r = 65;
    for (int x = -r; x <= r; ++x)
        for (int y = -r; y <= r; ++y)
            if (x * x + y * y == r * r) out.push_back({x, y});
    return out;
}

// Each cell's four corners are co-circular, so every cell is a tie. The grid starts at -700, and
// nx, ny and step must keep its far side within 724: 40 columns at step 35 end at 39 * 35 - 700 =
// 665.
Points Grid(int nx, int ny, int step) {
    Points out;
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y) out.push_back({x * step - 700, y * step - 700});
    return out;
}

Points Clustered(unsigned seed) {
    std::mt19937 gen(seed);
    Points out;
    for (int c = 0; c < 6; ++c) {
        // Centres stay within 600 and the discs add at most 12, so no point passes 612, well
        // inside the range of 724.
        const int cx = int(gen() % 1201) - 600, cy = int(gen() % 1201) - 600;
        for (const PlanePoint& p : InDisc(80, 12, seed + c)) out.push_back({cx + p.x, cy + p.y});
    }
    return out;
}

Points WithRepeats(Points pts, unsigned seed) {
    std::mt19937 gen(seed);
    // The size is taken before the loop because pts grows in it: copies are drawn from the
    // original points only. 300 points become 450, and the shuffle then lets a copy come before
    // its original.
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n / 2; ++i) pts.push_back(pts[gen() % n]);
    std::shuffle(pts.begin(), pts.end(), gen);
    return pts;
}

// Runs along a few lines through the area, with some points off them.
Points CollinearRuns(unsigned seed) {
    std::mt19937 gen(seed);
    Points out;
    const int dx[] = {1, 0, 1, 1, 2, 3}, dy[] = {0, 1, 1, -1, 1, -2};
    for (int i = 0; i < 400; ++i) {
        // d picks one of six directions and t a place on its line. The shift of 7 * d in y keeps
        // the lines from all meeting at the origin; the farthest reach is x = 300, for direction
        // (3, -2).
        const int d = int(gen() % 6), t = int(gen() % 201) - 100;
        out.push_back({dx[d] * t, dy[d] * t + int(d) * 7});
    }
    for (const PlanePoint& p : InSquare(20, 300, seed)) out.push_back(p);
    return out;
}

// Built once and shared by the tests below. A new case needs points that span an area, as
// ExpectTriangulation asserts, and coordinates within 724, or delaunay_triangulate throws.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = [] {
        std::vector<Case> c;
        for (unsigned s = 1; s <= 5; ++s)
            c.push_back({"square " + std::to_string(s), InSquare(50 * int(s * s), 724, s)});
        c.push_back({"square, small lattice (many ties)", InSquare(300, 6, 9)});
        for (unsigned s = 1; s <= 3; ++s) c.push_back({"disc " + std::to_string(s), InDisc(400 * int(s), 700, 10 + s)});
        c.push_back({"grid 20 x 20", Grid(20, 20, 70)});
        c.push_back({"grid 3 x 3", Grid(3, 3, 500)});
        c.push_back({"grid 40 x 7", Grid(40, 7, 35)});
        c.push_back({"rounded circle 100", OnCircle(100, 700)});
        c.push_back({"rounded circle 7", OnCircle(7, 300)});
        c.push_back({"lattice circle", OnLatticeCircle()});
        c.push_back({"lattice circle and its centre", [] {
                         Points p = OnLatticeCircle();
                         p.push_back({0, 0});
                         return p;
                     }()});
        c.push_back({"square's corners", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
        c.push_back({"three points", {{0, 0}, {5, 1}, {2, 7}}});
        // The same three points in the other order: the result must still be counter-clockwise.
        c.push_back({"three points clockwise", {{0, 0}, {2, 7}, {5, 1}}});
        for (unsigned s = 1; s <= 3; ++s) c.push_back({"clustered " + std::to_string(s), Clustered(20 * s)});
        c.push_back({"disc, repeated", WithRepeats(InDisc(300, 500, 5), 6)});
        c.push_back({"grid, repeated", WithRepeats(Grid(8, 8, 100), 7)});
        c.push_back({"point repeated then a triangle", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {2, 0}, {0, 0}, {1, 2}}});
        for (unsigned s = 1; s <= 2; ++s) c.push_back({"collinear runs " + std::to_string(s), CollinearRuns(30 + s)});
        // The hull has three corners, but other points lie along its sides, so boundary edges join
        // points that are not hull corners. Only (1, 1) is inside.
        c.push_back({"a triangle's sides in lattice points",
                     {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {3, 3}, {0, 6}, {0, 2}, {0, 4}, {1, 1}}});
        // Five points on the line and one a single unit above it: four very flat triangles with
        // huge circumcircles, all meeting at (0, 1).
        c.push_back({"a line and one point off it", {{-700, 0}, {-300, 0}, {0, 0}, {100, 0}, {724, 0}, {0, 1}}});
        c.push_back({"thin strip", [] {
                         std::mt19937 gen(3);
                         Points p;
                         for (int i = 0; i < 500; ++i) p.push_back({int(gen() % 1449) - 724, int(gen() % 5) - 2});
                         return p;
                     }()});
        c.push_back(
            {"corners of the range", {{-724, -724}, {724, -724}, {724, 724}, {-724, 724}, {0, 0}, {723, -724}}});
        return c;
    }();
    return cases;
}

// Coordinates stand in for indices because a repeated point may be named by a different index in
// each program. Sorting drops the starting corner and the direction of turn as well.
Key KeyOf(const Points& pts, const Triangle& t) {
    std::array<std::pair<int64_t, int64_t>, 3> c;
    for (int k = 0; k < 3; ++k) c[k] = {pts[t[k]].x, pts[t[k]].y};
    std::sort(c.begin(), c.end());
    return {c[0].first, c[0].second, c[1].first, c[1].second, c[2].first, c[2].second};
}

// The triangle's circumcircle passes through no point but its corners.
bool Untied(const Points& pts, const Triangle& t) {
    // A repeat of a corner also gives incircle 0, so corners are told apart by coordinates, not by
    // index; otherwise every triangle touching a repeated point would count as tied.
    for (const PlanePoint& p : pts)
        if (incircle(pts[t[0]], pts[t[1]], pts[t[2]], p) == 0 && !(p == pts[t[0]] || p == pts[t[1]] || p == pts[t[2]]))
            return false;
    return true;
}

std::set<Key> UntiedKeys(const Points& pts, const std::vector<Triangle>& ts) {
    std::set<Key> out;
    for (const Triangle& t : ts)
        if (cross(pts[t[0]], pts[t[1]], pts[t[2]]) != 0 && Untied(pts, t)) out.insert(KeyOf(pts, t));
    return out;
}

// Qt makes qdelaunay cut tied facets into triangles, so each line of output has three indices, and
// Qz adds a point at infinity, which lets it take co-circular input. The process id in the file
// name keeps test processes running at once from sharing a file.
std::vector<Triangle> Qdelaunay(const Points& pts) {
    const std::string path = std::filesystem::temp_directory_path() / ("delaunay-" + std::to_string(getpid()) + ".txt");
    {
        // The block closes the stream, and so flushes it, before the command reads the file.
        std::ofstream f(path);
        f << "2\n" << pts.size() << "\n";
        for (const PlanePoint& p : pts) f << p.x << ' ' << p.y << '\n';
    }
    std::istringstream in(command_output("qdelaunay i Qt Qz < " + path));
    std::filesystem::remove(path);
    // If the output holds no number, n is 0 and the result empty, which then fails the comparison
    // of counts.
    int n = 0;
    in >> n;
    std::vector<Triangle> out(std::max(n, 0));
    for (Triangle& t : out) in >> t[0] >> t[1] >> t[2];
    return out;
}

// Twice the hull's area, as a fan from the first corner, in the same unit as the sum of cross over
// the triangles. A square of side 10 gives 100 + 100 = 200.
int64_t HullArea2(const Points& pts, const std::vector<int>& corners) {
    int64_t s = 0;
    for (std::size_t k = 1; k + 1 < corners.size(); ++k)
        s += cross(pts[corners[0]], pts[corners[k]], pts[corners[k + 1]]);
    return s;
}

// Whether p lies on the closed segment a b.
bool OnSegment(PlanePoint a, PlanePoint b, PlanePoint p) {
    return cross(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// An ASSERT here leaves only this function; the caller goes on with its own checks.
void ExpectTriangulation(const Points& pts, const Triangulation& t) {
    ASSERT_EQ(t.shape, PlaneShape::Area);
    int64_t area = 0;
    std::map<std::pair<int, int>, int> directed;
    std::set<std::pair<int64_t, int64_t>> corners_used, distinct;
    for (const Triangle& tri : t.triangles) {
        const int64_t a = cross(pts[tri[0]], pts[tri[1]], pts[tri[2]]);
        ASSERT_GT(a, 0) << "a triangle not counter-clockwise";
        area += a;
        ASSERT_EQ(point_inside_circumcircle(pts, tri), -1) << "a point inside a circumcircle";
        for (int k = 0; k < 3; ++k) {
            // Triangles turn counter-clockwise, so two neighbours run along their common edge in
            // opposite directions. A count of 2 in one direction means an overlap. Edges are
            // matched by index, so all triangles must name a repeated point by the same index.
            ++directed[{tri[k], tri[(k + 1) % 3]}];
            corners_used.insert({pts[tri[k]].x, pts[tri[k]].y});
        }
    }
    EXPECT_EQ(area, HullArea2(pts, t.corners)) << "the triangles do not cover the hull exactly once";
    for (const auto& [e, n] : directed) {
        ASSERT_EQ(n, 1) << "an edge used twice in one direction";
        if (!directed.count({e.second, e.first})) {
            // An edge of one triangle lies on the hull's boundary.
            bool on_boundary = false;
            for (std::size_t k = 0; k < t.corners.size() && !on_boundary; ++k) {
                const PlanePoint a = pts[t.corners[k]], b = pts[t.corners[(k + 1) % t.corners.size()]];
                on_boundary = OnSegment(a, b, pts[e.first]) && OnSegment(a, b, pts[e.second]);
            }
            EXPECT_TRUE(on_boundary) << "an edge of one triangle inside the hull";
        }
    }
    for (const PlanePoint& p : pts) distinct.insert({p.x, p.y});
    // Compared by coordinates, since of several equal points only one index needs to be used.
    EXPECT_EQ(corners_used, distinct) << "some point is no triangle's corner";
}

TEST(DelaunayOracle, MatchesQdelaunayAndTheEmptyCircleProperty) {
    if (!qconvex_installed()) GTEST_SKIP() << "qhull-bin is not installed";
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Triangulation t = delaunay_triangulate(c.points);
        ExpectTriangulation(c.points, t);
        const std::vector<Triangle> q = Qdelaunay(c.points);
        // The count holds however ties are cut: n distinct points with h of them on the hull's
        // boundary give 2n - 2 - h triangles, for the 3 x 3 grid 18 - 2 - 8 = 8.
        EXPECT_EQ(t.triangles.size(), q.size());
        EXPECT_EQ(UntiedKeys(c.points, t.triangles), UntiedKeys(c.points, q));
    }
}

// Every 3-D algorithm the screen may show builds a lifted hull whose lower
// faces are a Delaunay triangulation too, ties among co-circular points
// included (their flat faces cut into triangles that do not overlap).
TEST(DelaunayOracle, EveryAlgorithmsLowerFacesTriangulate) {
    for (const Case& c : Cases()) {
        // Leaves out the largest square (1250 points) and the largest disc (1200), as every
        // algorithm runs on each case.
        if (c.points.size() > 1000) continue;
        const Triangulation engine = delaunay_triangulate(c.points);
        if (engine.cocircular) continue;  // no lifted hull to build
        std::vector<tPoint> lifted;
        // Each lifted point is numbered by its place in c.points, so the corners of a face index
        // the plane's points directly.
        for (const LiftedPoint& p : lifted_points(c.points))
            lifted.push_back({{p[0], p[1], p[2]}, int32_t(lifted.size())});
        for (Algorithm a : all_algorithms()) {
            SCOPED_TRACE(c.name + ", " + algorithm_name(a));
            // The copy keeps the engine's shape and hull corners, so each algorithm's triangles
            // are measured against the same hull.
            Triangulation t = engine;
            t.triangles.clear();
            // Upper faces belong to the farthest-point triangulation and would cover the hull a
            // second time, so only lower ones are taken.
            for (const std::array<int, 3>& f : RunAlgorithm(a, lifted).faces)
                if (lower_face(c.points[f[0]], c.points[f[1]], c.points[f[2]]))
                    t.triangles.push_back(plane_triangle(f[0], f[1], f[2]));
            ExpectTriangulation(c.points, t);
            EXPECT_EQ(t.triangles.size(), engine.triangles.size());
        }
    }
}

TEST(DelaunayOracle, VoronoiEdgesJoinTheCircumcentresOfAdjacentTriangles) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Points& pts = c.points;
        const Triangulation t = delaunay_triangulate(pts);
        const Area area = voronoi_area(pts);
        const std::vector<VoronoiEdge> edges = voronoi_edges(pts, t.triangles, area);
        std::set<std::pair<int, int>> crossed;
        for (const VoronoiEdge& e : edges) {
            const Triangle& l = t.triangles[e.left];
            const Centre cl = circumcentre(pts[l[0]], pts[l[1]], pts[l[2]]);
            // Exact equality of doubles: the edge must carry the very value circumcentre gives for
            // the triangle's corners in their stored order.
            EXPECT_EQ(cl.x, e.from.x);
            EXPECT_EQ(cl.y, e.from.y);
            const auto has = [](const Triangle& tri, int i) { return std::count(tri.begin(), tri.end(), i) == 1; };
            EXPECT_TRUE(has(l, e.p) && has(l, e.q));
            EXPECT_TRUE(crossed.insert({std::min(e.p, e.q), std::max(e.p, e.q)}).second) << "an edge crossed twice";
            const double ex = pts[e.q].x - pts[e.p].x, ey = pts[e.q].y - pts[e.p].y;
            const double vx = e.to.x - e.from.x, vy = e.to.y - e.from.y;
            // Perpendicular to the Delaunay edge it crosses.
            EXPECT_LE(std::abs(ex * vx + ey * vy), 1e-6 * (std::hypot(ex, ey) * std::hypot(vx, vy) + 1));
            if (e.right >= 0) {
                const Triangle& r = t.triangles[e.right];
                EXPECT_TRUE(has(r, e.p) && has(r, e.q));
                const Centre cr = circumcentre(pts[r[0]], pts[r[1]], pts[r[2]]);
                EXPECT_EQ(cr.x, e.to.x);
                EXPECT_EQ(cr.y, e.to.y);
            } else if (e.from.x >= area.x0 && e.from.x <= area.x1 && e.from.y >= area.y0 && e.from.y <= area.y1) {
                // A ray ends on the area's edge, on the side away from its triangle.
                const bool on_edge = std::abs(e.to.x - area.x0) < 1e-6 || std::abs(e.to.x - area.x1) < 1e-6 ||
                                     std::abs(e.to.y - area.y0) < 1e-6 || std::abs(e.to.y - area.y1) < 1e-6;
                EXPECT_TRUE(on_edge);
                // The left triangle lies to the left of p to q, so the ray must go right. With p =
                // (0, 0), q = (10, 0) and the triangle above, a ray (0, -1) gives 10 * -1 - 0 =
                // -10.
                EXPECT_LE(ex * vy - ey * vx, 1e-9) << "a ray pointing into its triangle's side";
            }
        }
        // Every edge of the triangulation is crossed once.
        std::set<std::pair<int, int>> edges_of_triangles;
        for (const Triangle& tri : t.triangles)
            for (int k = 0; k < 3; ++k)
                edges_of_triangles.insert({std::min(tri[k], tri[(k + 1) % 3]), std::max(tri[k], tri[(k + 1) % 3])});
        EXPECT_EQ(crossed, edges_of_triangles);
    }
}

}  // namespace
