// The predicates, the double triangle and the fatal ends of degenerate sets.
#include <sys/resource.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "hull_fixture.h"
#include "support/sanitizer.h"

namespace {

using DoubleTriangleTest = HullTest;

TEST_F(DoubleTriangleTest, CollinearTable) {
    struct Case {
        Point a, b, c;
        Bool want;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 2, 3}, {2, 4, 6}, TRUE},     // on one line
        {{5, 5, 5}, {5, 5, 5}, {9, 1, 0}, TRUE},     // two coincide
        {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}, TRUE},     // all coincide
        {{0, 0, 0}, {50, 0, 0}, {0, 50, 0}, FALSE},  // only z of the cross product
        {{0, 0, 0}, {0, 50, 0}, {0, 0, 50}, FALSE},  // only x
        {{0, 0, 0}, {50, 0, 0}, {0, 0, 50}, FALSE},  // only y
        {{0, 0, 0}, {50, 50, 50}, {50, 50, 49}, FALSE},
    };
    for (const Case& c : cases) {
        std::vector<tVertex> v = MakePoints({c.a, c.b, c.c});
        EXPECT_EQ(Collinear(v[0], v[1], v[2]), c.want);
        EXPECT_EQ(Collinear(v[2], v[0], v[1]), c.want);
        FreeHull();
    }
}

TEST_F(DoubleTriangleTest, VolumeSignSidesAndSwap) {
    // Counter-clockwise seen from +z: the normal points up.
    std::vector<tVertex> v =
        MakePoints({{0, 0, 0}, {50, 0, 0}, {0, 50, 0}, {10, 10, 1}, {10, 10, -1}, {40, 40, 0}, {49, 49, 50}});
    tsFace f{}, g{};
    f.vertex[0] = v[0], f.vertex[1] = v[1], f.vertex[2] = v[2];
    g.vertex[0] = v[1], g.vertex[1] = v[0], g.vertex[2] = v[2];
    EXPECT_EQ(VolumeSign(&f, v[3]), -1);  // above: sees it
    EXPECT_EQ(VolumeSign(&f, v[4]), 1);
    EXPECT_EQ(VolumeSign(&f, v[5]), 0);  // in the plane, outside the triangle
    for (int i = 0; i < 3; ++i) EXPECT_EQ(VolumeSign(&f, v[i]), 0);
    for (int i = 3; i < 7; ++i) EXPECT_EQ(VolumeSign(&g, v[i]), -VolumeSign(&f, v[i]));
}

TEST_F(DoubleTriangleTest, CubeTrianglesAndHead) {
    ReadVertices(0);
    std::vector<tVertex> v = ListOf(vertices);
    DoubleTriangle();

    EXPECT_EQ(vertices, v[4]);
    EXPECT_EQ(VertexNumbers(), (std::vector<int>{4, 5, 6, 7, 0, 1, 2, 3}));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(v[i]->mark, i < 3 ? TRUE : FALSE);

    std::vector<tFace> fs = ListOf(faces);
    ASSERT_EQ(fs.size(), 2u);
    tFace f0 = fs[0], f1 = fs[1];
    EXPECT_EQ(FaceCorners(), (std::vector<std::array<int, 3>>{{0, 1, 2}, {2, 1, 0}}));
    EXPECT_EQ(VolumeSign(f0, v[4]), 1);
    EXPECT_EQ(VolumeSign(f1, v[4]), -1);

    // Ea = (v0, v2), Eb = (v1, v0), Ec = (v2, v1); f1 holds them reversed;
    // every edge borders f1 in slot 0 and f0 in slot 1.
    std::vector<tEdge> es = ListOf(edges);
    ASSERT_EQ(es.size(), 3u);
    const int ends[3][2] = {{0, 2}, {1, 0}, {2, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(es[i]->endpts[0], v[ends[i][0]]);
        EXPECT_EQ(es[i]->endpts[1], v[ends[i][1]]);
        EXPECT_EQ(es[i]->adjface[0], f1);
        EXPECT_EQ(es[i]->adjface[1], f0);
        EXPECT_EQ(f0->edge[i], es[i]);
        EXPECT_EQ(f1->edge[i], es[2 - i]);
    }
}

// Vertices 0, 1, 2 collinear, 1, 2, 3 not: the triangle stands on 1, 2, 3
// and the fourth point is the first off their plane from vertex 4 on.
TEST_F(DoubleTriangleTest, SecondTripleWhenFirstIsCollinear) {
    std::vector<tVertex> v = MakePoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {5, 5, 0}, {3, 3, 3}, {1, 1, 1}});
    DoubleTriangle();
    EXPECT_EQ(vertices, v[5]);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(v[i]->mark, (i >= 1 && i <= 3) ? TRUE : FALSE);
    EXPECT_EQ(FaceCorners(), (std::vector<std::array<int, 3>>{{1, 2, 3}, {3, 2, 1}}));
}

// No three consecutive vertices off a line (every point written twice in a
// row, a sorted file with runs of duplicates): the triangle stands on the
// first three vertices off a line, and the fourth point is the first off
// their plane after the third.
TEST_F(DoubleTriangleTest, NoConsecutiveTripleFallsBackToTheFirstTriangleAnywhere) {
    struct Case {
        const char* name;
        std::vector<Point> pts;
        int head;
        std::array<int, 3> triangle;
    };
    const Case cases[] = {
        {"every point twice",
         {{0, 0, 0}, {0, 0, 0}, {9, 0, 0}, {9, 0, 0}, {0, 9, 0}, {0, 9, 0}, {0, 0, 9}, {0, 0, 9}},
         6,
         {0, 2, 4}},
        {"runs of three, a point on the first line",
         {{1, 1, 1},
          {1, 1, 1},
          {1, 1, 1},
          {5, 1, 1},
          {5, 1, 1},
          {9, 1, 1},
          {9, 1, 1},
          {1, 7, 1},
          {1, 7, 1},
          {3, 3, 1},
          {3, 3, 1},
          {2, 2, 8},
          {2, 2, 8}},
         11,
         {0, 3, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeHull();
        std::vector<tVertex> v = MakePoints(c.pts);
        DoubleTriangle();
        EXPECT_EQ(vertices, v[c.head]);
        for (int i = 0; i < static_cast<int>(v.size()); ++i)
            EXPECT_EQ(v[i]->mark, (i == c.triangle[0] || i == c.triangle[1] || i == c.triangle[2]) ? TRUE : FALSE) << i;
        const auto [a, b, d] = c.triangle;
        EXPECT_EQ(FaceCorners(), (std::vector<std::array<int, 3>>{{a, b, d}, {d, b, a}}));
    }
}

TEST_F(DoubleTriangleTest, DegenerateSetsAreReportedToTheCaller) {
    struct Case {
        const char* name;
        std::vector<Point> pts;
        Degeneracy found;
    };
    const Case cases[] = {
        {"empty list", {}, Degeneracy::Collinear},
        {"one point", {{3, 4, 5}}, Degeneracy::Collinear},
        {"two points", {{3, 4, 5}, {6, 1, 0}}, Degeneracy::Collinear},
        {"three points", {{0, 0, 0}, {9, 0, 0}, {0, 9, 9}}, Degeneracy::Coplanar},
        {"all equal", {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}, {7, 7, 7}, {7, 7, 7}}, Degeneracy::Collinear},
        {"all collinear", {{0, 0, 0}, {1, 2, 3}, {4, 8, 12}, {2, 4, 6}, {3, 6, 9}, {1, 2, 3}}, Degeneracy::Collinear},
        {"all coplanar", {{0, 0, 5}, {9, 0, 5}, {0, 9, 5}, {4, 4, 5}, {40, 1, 5}, {0, 0, 5}}, Degeneracy::Coplanar},
        // The second triple stands on 1, 2, 3; the search runs past the last
        // vertex to vertex 0 and finds nothing off the plane.
        {"second triple, coplanar", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {5, 5, 0}}, Degeneracy::Coplanar},
        {"a start", {{0, 0, 0}, {9, 0, 0}, {0, 9, 0}, {0, 0, 9}}, Degeneracy::None},
        {"every point twice, on a line",
         {{0, 0, 0}, {0, 0, 0}, {2, 2, 2}, {2, 2, 2}, {5, 5, 5}, {5, 5, 5}},
         Degeneracy::Collinear},
        {"every point twice, in a plane",
         {{0, 0, 3}, {0, 0, 3}, {9, 0, 3}, {9, 0, 3}, {0, 9, 3}, {0, 9, 3}, {4, 4, 3}, {4, 4, 3}},
         Degeneracy::Coplanar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        MakePoints(c.pts);
        EXPECT_EQ(DoubleTriangle(), c.found);
    }
}

TEST_F(DoubleTriangleTest, EachDegeneracyHasTheProgramsLine) {
    EXPECT_STREQ(DegeneracyMessage(Degeneracy::Collinear), "All points are Collinear!\n");
    EXPECT_STREQ(DegeneracyMessage(Degeneracy::Coplanar), "All points are coplanar!\n");
    EXPECT_STREQ(DegeneracyMessage(Degeneracy::None), "");
}

TEST_F(DoubleTriangleTest, TooFewRandomPointsAreDegenerate) {
    for (int16_t n : {1, 2}) {
        Reset();
        ReadVertices(n);
        EXPECT_EQ(DoubleTriangle(), Degeneracy::Collinear) << n;
    }
    Reset();
    ReadVertices(3);
    EXPECT_NE(DoubleTriangle(), Degeneracy::None);
}

TEST_F(DoubleTriangleTest, ExhaustedHeapEndsWithMessage) {
    // The address-space limit would also starve the sanitizer's shadow memory.
    if (kUnderAddressSanitizer) GTEST_SKIP() << "address-space limit under the sanitizer";
    ChildResult r = RunInChild([] {
        rlimit lim{};
        getrlimit(RLIMIT_AS, &lim);
        lim.rlim_cur = 256u << 20;
        if (setrlimit(RLIMIT_AS, &lim) != 0) _exit(98);
        for (;;) ReadVertices(0);
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Memorie insuficienta!\n");
}

TEST_F(DoubleTriangleTest, AnAllocationFailingAnywhereEndsWithTheEnginesMessage) {
    // The program's new-handler: whatever asks for the memory, even an exit
    // handler while the program ends, the end is the engine's message once
    // and status 1.
    if (kUnderAddressSanitizer) GTEST_SKIP() << "the sanitizer's allocator reports failed allocations itself";
    auto limit_heap = [] {
        rlimit lim{};
        getrlimit(RLIMIT_AS, &lim);
        lim.rlim_cur = 256u << 20;
        if (setrlimit(RLIMIT_AS, &lim) != 0) _exit(98);
    };
    struct Case {
        const char* what;
        std::function<void()> body;
    } cases[] = {
        {"one huge array",
         [] {
             char* volatile p = new char[size_t(1) << 42];
             (void)p;
         }},
        {"a vector that outgrows the heap",
         [&] {
             limit_heap();
             std::vector<std::vector<char>> blocks;
             for (;;) blocks.emplace_back(1 << 20, 'x');
         }},
        {"an exit handler",
         [] {
             std::atexit([] {
                 char* volatile p = new char[size_t(1) << 42];
                 (void)p;
             });
             std::exit(0);
         }},
        {"the engine's own records",
         [&] {
             limit_heap();
             for (;;) ReadVertices(0);
         }},
    };
    for (const Case& c : cases) {
        ChildResult r = RunInChild([&] {
            std::set_new_handler(OutOfMemory);
            c.body();
        });
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.out, "Memorie insuficienta!\n") << c.what;
    }
}

}  // namespace
