// The incremental construction and its clean-up: the cube step by step,
// points that see nothing, enclosed vertices of the double triangle, and
// random and degenerate sets checked for soundness and against a brute force.
#include <algorithm>
#include <numeric>
#include <random>
#include <tuple>

#include "hull/profile.h"
#include "hull_fixture.h"
#include "support/point_families.h"

namespace {

using ConstructTest = HullTest;

std::vector<Point> Coordinates(const std::vector<tVertex>& vs) {
    std::vector<Point> out;
    for (tVertex v : vs) out.push_back({v->v[0], v->v[1], v->v[2]});
    return out;
}

int CountVisible() {
    int n = 0;
    for (tFace f : ListOf(faces)) n += f->visible;
    return n;
}

TEST_F(ConstructTest, CubeStepByStep) {
    ReadVertices(0);
    std::vector<tVertex> v = ListOf(vertices);
    DoubleTriangle();

    struct Step {
        int vertex, sees, faces, edges;
    };
    const Step steps[] = {{4, 1, 4, 6}, {5, 1, 6, 9}, {6, 1, 8, 12}, {7, 2, 10, 15}, {3, 1, 12, 18}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.vertex);
        tVertex p = v[s.vertex];
        p->mark = TRUE;
        EXPECT_EQ(AddOne(p), TRUE);
        EXPECT_EQ(CountVisible(), s.sees);
        if (s.vertex == 7) {
            // The two faces of the diagonal square 0, 2, 6, 4 (plane x = y).
            for (tFace f : ListOf(faces)) {
                if (!f->visible) continue;
                for (tVertex c : f->vertex) EXPECT_TRUE(c == v[0] || c == v[2] || c == v[4] || c == v[6]);
            }
        }
        if (s.vertex == 4) {
            // The first addition removes no edge, one triangle, and gives each
            // old edge the new cone face in place of the removed one.
            std::vector<tEdge> old = ListOf(edges);
            old.resize(3);
            tFace seen = ListOf(faces)[1];
            tFace kept = ListOf(faces)[0];
            for (tEdge e : old) EXPECT_EQ(e->delete_, FALSE);
            CleanUp();
            for (tEdge e : old) {
                EXPECT_TRUE(e->adjface[0] != seen && e->adjface[1] != seen);
                EXPECT_TRUE(e->adjface[0] == kept || e->adjface[1] == kept);
                tFace cone = e->adjface[0] == kept ? e->adjface[1] : e->adjface[0];
                EXPECT_EQ(cone->vertex[2], p);
            }
        } else {
            CleanUp();
        }
        EXPECT_EQ(ListOf(faces).size(), static_cast<std::size_t>(s.faces));
        EXPECT_EQ(ListOf(edges).size(), static_cast<std::size_t>(s.edges));
    }
}

const std::vector<std::array<int, 3>> kCubeFaces = {
    {0, 1, 2}, {1, 0, 4}, {2, 1, 5}, {1, 4, 5}, {2, 5, 6}, {5, 4, 6},
    {4, 0, 7}, {2, 6, 7}, {6, 4, 7}, {0, 2, 3}, {7, 0, 3}, {2, 7, 3},
};

TEST_F(ConstructTest, CubeFinalLists) {
    ReadVertices(0);
    std::vector<Point> input = Coordinates(ListOf(vertices));
    DoubleTriangle();
    ConstructHull();
    EXPECT_EQ(VertexNumbers(), (std::vector<int>{4, 5, 6, 7, 0, 1, 2, 3}));
    EXPECT_EQ(FaceCorners(), kCubeFaces);
    ExpectSoundHull(input);
}

TEST_F(ConstructTest, PointThatSeesNothingIsRemovedAlone) {
    // Inside, on a face, and equal to a corner of the tetrahedron.
    const Point probes[] = {{5, 5, 5}, {10, 10, 0}, {0, 0, 0}};
    for (const Point& q : probes) {
        FreeHull();
        std::vector<tVertex> v = MakePoints({{0, 0, 0}, {40, 0, 0}, {0, 40, 0}, {0, 0, 40}, q});
        DoubleTriangle();
        v[3]->mark = TRUE;
        AddOne(v[3]);
        CleanUp();
        std::vector<tEdge> es = ListOf(edges);
        std::vector<tFace> fs = ListOf(faces);
        std::vector<std::array<int, 3>> corners = FaceCorners();
        std::vector<std::tuple<tVertex, tVertex, tFace, tFace>> links;
        for (tEdge e : es) links.emplace_back(e->endpts[0], e->endpts[1], e->adjface[0], e->adjface[1]);

        v[4]->mark = TRUE;
        EXPECT_EQ(AddOne(v[4]), FALSE);
        CleanUp();
        EXPECT_EQ(ListOf(edges), es);
        EXPECT_EQ(ListOf(faces), fs);
        EXPECT_EQ(FaceCorners(), corners);
        for (std::size_t i = 0; i < es.size(); ++i)
            EXPECT_EQ(std::make_tuple(es[i]->endpts[0], es[i]->endpts[1], es[i]->adjface[0], es[i]->adjface[1]),
                      links[i]);
        EXPECT_EQ(VertexNumbers(), (std::vector<int>{3, 0, 1, 2}));
    }
}

// A later point encloses vertices the walk has already passed or is about
// to take as its successor: a vertex of the double triangle, and the head
// itself on the last addition (vertex 3, coplanar with the triangle, comes
// last, and its successor is the head 4, which it encloses).
TEST_F(ConstructTest, EnclosedSuccessorsAndHead) {
    struct Case {
        const char* name;
        std::vector<Point> pts;
        std::vector<int> left;
    };
    const Case cases[] = {
        {"head enclosed by the last point",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {20, 20, 0}, {5, 5, 1}, {5, 5, 10}},
         {5, 0, 1, 2, 3}},
        {"triangle vertices enclosed",
         {{10, 10, 10},
          {11, 10, 10},
          {10, 11, 10},
          {10, 10, 11},
          {0, 0, 0},
          {40, 0, 0},
          {0, 40, 0},
          {0, 0, 40},
          {30, 30, 30}},
         {4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildHull(c.pts);
        EXPECT_EQ(VertexNumbers(), c.left);
        ExpectSoundHull(c.pts);
    }
}

// A plane through three input points, as integers a x + b y + c z = d
// reduced by their gcd, with all points on the side a x + b y + c z <= d.
using Plane = std::array<long, 4>;

bool SupportingPlane(const Point& p, const Point& q, const Point& r, const std::vector<Point>& all, Plane& out) {
    long u[3], w[3];
    for (int k = 0; k < 3; ++k) u[k] = q[k] - p[k], w[k] = r[k] - p[k];
    long n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    if (!n[0] && !n[1] && !n[2]) return false;
    long d = n[0] * p[0] + n[1] * p[1] + n[2] * p[2];
    int above = 0, below = 0;
    for (const Point& s : all) {
        long t = n[0] * s[0] + n[1] * s[1] + n[2] * s[2] - d;
        above += t > 0;
        below += t < 0;
    }
    if (above && below) return false;
    long sign = above ? -1 : 1;
    long g = std::gcd(std::gcd(std::gcd(n[0], n[1]), n[2]), d);
    out = {sign * n[0] / g, sign * n[1] / g, sign * n[2] / g, sign * d / g};
    return true;
}

std::set<Plane> BruteForcePlanes(const std::vector<Point>& pts) {
    std::set<Plane> planes;
    for (std::size_t i = 0; i < pts.size(); ++i)
        for (std::size_t j = i + 1; j < pts.size(); ++j)
            for (std::size_t k = j + 1; k < pts.size(); ++k) {
                Plane pl;
                if (SupportingPlane(pts[i], pts[j], pts[k], pts, pl)) planes.insert(pl);
            }
    return planes;
}

std::set<Plane> FacePlanes(const std::vector<Point>& pts) {
    std::set<Plane> planes;
    for (tFace f : ListOf(faces)) {
        Point c[3];
        for (int i = 0; i < 3; ++i) c[i] = {f->vertex[i]->v[0], f->vertex[i]->v[1], f->vertex[i]->v[2]};
        Plane pl;
        EXPECT_TRUE(SupportingPlane(c[0], c[1], c[2], pts, pl));
        // The right-hand normal of the corner order points outwards.
        long u[3], w[3];
        for (int k = 0; k < 3; ++k) u[k] = c[1][k] - c[0][k], w[k] = c[2][k] - c[0][k];
        long n0 = u[1] * w[2] - u[2] * w[1], n1 = u[2] * w[0] - u[0] * w[2], n2 = u[0] * w[1] - u[1] * w[0];
        EXPECT_GT(n0 * pl[0] + n1 * pl[1] + n2 * pl[2], 0) << "face turned inwards";
        planes.insert(pl);
    }
    return planes;
}

// Small sets from a few generators that provoke duplicates and coplanar and
// collinear points; each set is hulled in a child only when it is not flat.
struct Family {
    const char* name;
    int count;
    std::function<Point(std::mt19937&)> draw;
};

std::vector<Family> Families() {
    auto uni = [](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi); };
    return {
        {"spread", 12,
         [=](std::mt19937& g) mutable {
             return Point{uni(0, 49)(g), uni(0, 49)(g), uni(0, 49)(g)};
         }},
        {"tiny grid, many duplicates", 14,
         [=](std::mt19937& g) mutable {
             return Point{uni(0, 2)(g), uni(0, 2)(g), uni(0, 2)(g)};
         }},
        {"on the faces of a box", 14,
         [=](std::mt19937& g) mutable {
             Point p{uni(0, 6)(g), uni(0, 6)(g), uni(0, 6)(g)};
             p[uni(0, 2)(g)] = uni(0, 1)(g) * 6;
             return p;
         }},
        {"two planes", 12,
         [=](std::mt19937& g) mutable {
             return Point{uni(0, 9)(g), uni(0, 9)(g), uni(0, 1)(g) * 9};
         }},
    };
}

// No three points off a line with a fourth off their plane.
bool Flat(const std::vector<Point>& pts) {
    for (std::size_t i = 0; i < pts.size(); ++i)
        for (std::size_t j = i + 1; j < pts.size(); ++j)
            for (std::size_t k = j + 1; k < pts.size(); ++k)
                for (const Point& s : pts) {
                    Plane pl;
                    if (!SupportingPlane(pts[i], pts[j], pts[k], {s}, pl)) break;  // collinear
                    if (pl[0] * s[0] + pl[1] * s[1] + pl[2] * s[2] != pl[3]) return false;
                }
    return true;
}

TEST_F(ConstructTest, SmallSetsMatchBruteForce) {
    for (const Family& fam : Families()) {
        for (unsigned seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(std::string(fam.name) + ", seed " + std::to_string(seed));
            std::mt19937 gen(seed);
            std::vector<Point> pts;
            for (int i = 0; i < fam.count; ++i) pts.push_back(fam.draw(gen));
            if (Flat(pts)) continue;
            FreeHull();
            MakePoints(pts);
            DoubleTriangle();
            ConstructHull();
            ExpectSoundHull(pts);
            EXPECT_EQ(FacePlanes(pts), BruteForcePlanes(pts));
            if (HasFatalFailure()) return;
        }
    }
}

// Sets with no three consecutive points off a line (each point written twice
// in a row; sorted, with runs of duplicates) start on the first triangle
// anywhere and still give the whole hull.
TEST_F(ConstructTest, SetsWithoutAConsecutiveTripleMatchBruteForce) {
    for (const Family& fam : Families()) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::string(fam.name) + ", seed " + std::to_string(seed));
            std::mt19937 gen(seed);
            std::vector<Point> pts;
            for (int i = 0; i < fam.count; ++i) pts.push_back(fam.draw(gen));
            if (Flat(pts)) continue;
            std::vector<Point> sorted_runs = pts;
            for (const Point& p : pts) sorted_runs.push_back(p);
            std::sort(sorted_runs.begin(), sorted_runs.end());
            std::vector<Point> twice;
            for (const Point& p : pts) twice.insert(twice.end(), {p, p});
            for (const std::vector<Point>* set : {&twice, &sorted_runs}) {
                FreeHull();
                MakePoints(*set);
                DoubleTriangle();
                ConstructHull();
                ExpectSoundHull(*set);
                EXPECT_EQ(FacePlanes(*set), BruteForcePlanes(*set));
                if (HasFatalFailure()) return;
            }
        }
    }
}

TEST_F(ConstructTest, LargerRandomSetsAreSound) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 gen(seed);
        // Half of the sets in a narrow range: heavy duplication and many
        // points on the box faces.
        const std::vector<Point> pts = families::InCube(gen, 400, 0, seed % 2 ? 49 : 4);
        FreeHull();
        MakePoints(pts);
        DoubleTriangle();
        ConstructHull();
        ExpectSoundHull(pts);
        if (HasFatalFailure()) return;
    }
}

// More points than 16 bits can number: every vertex keeps its own number,
// and the hull is sound, in a shuffled order and sorted.
TEST_F(ConstructTest, PointsBeyondSixteenBitNumbers) {
    std::mt19937 gen(9);
    std::vector<Point> pts;
    for (int i = 0; i < 40000; ++i)
        pts.push_back({int(gen() % 2001) - 1000, int(gen() % 2001) - 1000, int(gen() % 2001) - 1000});
    // A few extreme points among the last ones, so that numbers past 32 767
    // end on the hull.
    for (int i = 0; i < 6; ++i) {
        Point p{0, 0, 0};
        p[i / 2] = i % 2 ? 1500 : -1500;
        pts.push_back(p);
    }
    for (bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted" : "shuffled");
        std::vector<Point> set = pts;
        if (sorted) std::sort(set.begin(), set.end());
        BuildHull(set);
        ExpectSoundHull(set);
        int beyond = 0;
        for (tVertex v : ListOf(vertices, set.size())) {
            ASSERT_GE(v->vnum, 0);
            ASSERT_LT(static_cast<std::size_t>(v->vnum), set.size());
            EXPECT_EQ((Point{v->v[0], v->v[1], v->v[2]}), set[static_cast<std::size_t>(v->vnum)]);
            beyond += v->vnum > 32767;
        }
        EXPECT_GT(beyond, 0);
    }
}

TEST_F(ConstructTest, RandomPointSetOfTheProgram) {
    ReadVertices(2000);
    std::vector<Point> input = Coordinates(ListOf(vertices));
    DoubleTriangle();
    ConstructHull();
    ExpectSoundHull(input);
}

// The finder's choices on sets large enough for the conflict graph: kept to
// the end where the points come shuffled, however many corners the hull has
// (the give-up rule weighs recent additions, not totals that grow with the
// set); given up for the walk where they come sorted and every addition
// rebuilds the front the points to come all hold.
TEST_F(ConstructTest, ConflictGraphKeptWhereItPaysGivenUpWhereItDoesNot) {
    const struct {
        const char* name;
        std::vector<families::P> pts;
        bool given_up;
    } cases[] = {
        {"a sphere of radius 30 000, shuffled", families::OnSphere(20000, 30000), false},
        {"a torus, shuffled", families::OnTorus(20000, 20000, 8000), false},
        {"points on a cube's faces in loop order",
         [] {
             auto pts = families::OnCubeFaces(32767, 49);
             std::sort(pts.begin(), pts.end());
             return pts;
         }(),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildHull(c.pts);
        const FindingStats stats = CurrentFindingStats();
        EXPECT_GT(stats.graph_faces, 0u) << "the graph was built";
        EXPECT_EQ(stats.graph_given_up, c.given_up);
        EXPECT_EQ(stats.walks > 0, c.given_up);
    }
}

}  // namespace
