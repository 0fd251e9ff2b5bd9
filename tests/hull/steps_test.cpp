// The construction one addition at a time: the marks at each stop, the cube
// step by step, the same lists as ConstructHull, and building again to go
// back.
#include <random>

#include "hull/steps.h"
#include "hull_fixture.h"
#include "support/point_families.h"

namespace {

using StepsTest = HullTest;

// At a stop between AddOne and CleanUp: the step's lists are exactly the
// records that carry the addition's marks.
void ExpectMarksOfStep(const HullStep& s) {
    std::vector<tFace> fs = ListOf(faces);
    std::vector<tEdge> es = ListOf(edges);
    std::vector<tFace> visible, cone_tail;
    std::vector<tEdge> with_newface;
    for (tFace f : fs)
        if (f->visible) visible.push_back(f);
    for (tEdge e : es)
        if (e->newface) with_newface.push_back(e);
    EXPECT_EQ(s.point->mark, TRUE);
    EXPECT_EQ(s.seen, visible.empty() ? FALSE : TRUE);
    EXPECT_EQ(std::vector<tFace>(s.seen_faces.begin(), s.seen_faces.end()), visible);
    EXPECT_EQ(std::vector<tEdge>(s.horizon.begin(), s.horizon.end()), with_newface);
    ASSERT_EQ(s.cone.size(), s.horizon.size());
    ASSERT_LE(s.cone.size(), fs.size());
    // The cone faces were made last, in horizon order, on the new point.
    cone_tail.assign(fs.end() - static_cast<long>(s.cone.size()), fs.end());
    EXPECT_EQ(std::vector<tFace>(s.cone.begin(), s.cone.end()), cone_tail);
    for (std::size_t i = 0; i < s.cone.size(); ++i) {
        EXPECT_EQ(s.horizon[i]->newface, s.cone[i]);
        EXPECT_EQ(s.cone[i]->vertex[2], s.point);
        EXPECT_EQ(s.cone[i]->visible, FALSE);
    }
    for (tEdge e : es) {
        bool a = e->adjface[0]->visible, b = e->adjface[1]->visible;
        EXPECT_EQ(e->delete_, a && b ? TRUE : FALSE);
        EXPECT_EQ(e->newface != nullptr, a != b);
    }
    // Each horizon vertex holds its one edge to the new point.
    for (tEdge e : s.horizon)
        for (tVertex v : e->endpts) {
            ASSERT_NE(v->duplicate, nullptr);
            EXPECT_EQ(v->duplicate->endpts[0], v);
            EXPECT_EQ(v->duplicate->endpts[1], s.point);
        }
}

TEST_F(StepsTest, CubeStepByStep) {
    ReadVertices(0);
    std::vector<tVertex> v = ListOf(vertices);
    DoubleTriangle();
    struct Want {
        int vnum, sees, vertices, edges, faces;  // the counts after the clean-up
    };
    const Want want[] = {{4, 1, 4, 6, 4}, {5, 1, 5, 9, 6}, {6, 1, 6, 12, 8}, {7, 2, 7, 15, 10}, {3, 1, 8, 18, 12}};
    BeginSteps();
    HullStep s{};
    for (long k = 1; k <= 5; ++k) {
        const Want& w = want[k - 1];
        SCOPED_TRACE(w.vnum);
        ASSERT_TRUE(NextStep(&s));
        EXPECT_EQ(s.k, k);
        EXPECT_EQ(s.point, v[static_cast<std::size_t>(w.vnum)]);
        EXPECT_EQ(s.seen_faces.size(), static_cast<std::size_t>(w.sees));
        ExpectMarksOfStep(s);
        if (w.vnum == 7) {
            // The two faces of the diagonal square 0, 2, 6, 4 (plane x = y).
            for (tFace f : s.seen_faces)
                for (tVertex c : f->vertex) EXPECT_TRUE(c == v[0] || c == v[2] || c == v[4] || c == v[6]);
        }
        FinishStep();
        FinishStep();  // a second call has nothing left to do
        std::size_t hull_vertices = 0;
        for (tVertex u : ListOf(vertices)) hull_vertices += u->mark;
        EXPECT_EQ(hull_vertices, static_cast<std::size_t>(w.vertices));
        EXPECT_EQ(ListOf(edges).size(), static_cast<std::size_t>(w.edges));
        EXPECT_EQ(ListOf(faces).size(), static_cast<std::size_t>(w.faces));
    }
    EXPECT_FALSE(NextStep(&s));
    EXPECT_FALSE(NextStep(&s));
    EXPECT_EQ(VertexNumbers(), (std::vector<int>{4, 5, 6, 7, 0, 1, 2, 3}));
}

TEST_F(StepsTest, ObservedConstructionGivesTheListsOfConstructHull) {
    struct Case {
        const char* name;
        std::vector<Point> pts;
    };
    std::vector<Point> core_then_spread = families::InCube(100, 20, 29, 3);
    for (const Point& p : families::InCube(300, 0, 49, 4)) core_then_spread.push_back(p);
    const Case cases[] = {
        {"spread", families::InCube(400, 0, 49, 1)},
        {"narrow range", families::InCube(300, 0, 4, 2)},
        {"small core, then spread", core_then_spread},
        // Nearly every addition sees faces and the front is rebuilt each time.
        {"lattice points on a cube's faces in loop order", families::CubeSurface(8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildHull(c.pts);
        const Lists plain = Snapshot();

        FreeHull();
        MakePoints(c.pts);
        DoubleTriangle();
        long visits = 0, inside = 0;
        ConstructHullObserved([&](const HullStep& s) {
            EXPECT_EQ(s.k, ++visits);
            inside += !s.seen;
            ExpectMarksOfStep(s);
        });
        EXPECT_EQ(visits, static_cast<long>(c.pts.size()) - 3);
        EXPECT_GT(inside, 0);
        EXPECT_TRUE(Snapshot() == plain);
        if (HasFailure()) return;
    }
}

// A long construction reports its progress: after every `every` points and
// at the end, with the lists a closed hull at each report, and it leaves the
// lists of ConstructHull.
TEST_F(StepsTest, ProgressIsReportedBetweenAdditions) {
    const std::vector<Point> pts = families::InCube(1000, 0, 49, 5);
    BuildHull(pts);
    const Lists plain = Snapshot();
    const struct {
        long every;
        std::vector<long> done;  // what the reports say, in order
    } cases[] = {
        {400, {400, 800, 997}},
        {997, {997, 997}},
        {5000, {997}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.every);
        FreeHull();
        MakePoints(pts);
        DoubleTriangle();
        std::vector<long> done;
        ConstructHullWithProgress(
            [&](long d, long total) {
                EXPECT_EQ(total, 997);
                done.push_back(d);
                // Cleaned up: a closed surface with no marks left.
                const std::vector<tFace> fs = ListOf(faces);
                const std::vector<tEdge> es = ListOf(edges);
                EXPECT_EQ(2 * es.size(), 3 * fs.size());
                for (tFace f : fs) EXPECT_EQ(f->visible, FALSE);
                for (tEdge e : es) EXPECT_TRUE(!e->delete_ && !e->newface);
            },
            c.every);
        EXPECT_EQ(done, c.done);
        EXPECT_TRUE(Snapshot() == plain);
    }
}

// Going back k steps is building again from a copy of the points; stopping
// in the middle of an addition and starting again leaks nothing and leaves
// no mark behind.
TEST_F(StepsTest, BuildingAgainReachesTheSameStep) {
    MakePoints(families::InCube(300, 0, 49, 5));
    const std::vector<tPoint> copy = CopyPoints();
    DoubleTriangle();
    BeginSteps();
    std::vector<Lists> after;  // the lists after each clean-up
    HullStep s{};
    while (NextStep(&s)) {
        FinishStep();
        after.push_back(Snapshot());
    }
    const Lists final_lists = Snapshot();
    ASSERT_GT(after.size(), 20u);

    for (std::size_t k : {std::size_t{1}, std::size_t{7}, after.size() / 2, after.size()}) {
        SCOPED_TRACE(k);
        FreeHull();
        RestorePoints(copy);
        DoubleTriangle();
        BeginSteps();
        for (std::size_t i = 0; i < k; ++i) ASSERT_TRUE(NextStep(&s));
        EXPECT_EQ(s.k, static_cast<long>(k));
        FinishStep();
        EXPECT_TRUE(Snapshot() == after[k - 1]);
    }

    FreeHull();
    RestorePoints(copy);
    DoubleTriangle();
    BeginSteps();
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(NextStep(&s));
    FreeHull();  // with the twelfth addition's marks still set
    RestorePoints(copy);
    DoubleTriangle();
    ConstructHull();
    EXPECT_TRUE(Snapshot() == final_lists);
}

TEST_F(StepsTest, CopyAndRestoreKeepOrderAndNumbers) {
    MakePoints({{1, 2, 3}, {-4, 5, 32767}, {0, 0, -32768}});
    vertices = vertices->next;  // the copy starts at the head
    std::vector<tPoint> copy = CopyPoints();
    FreeHull();
    EXPECT_TRUE(CopyPoints().empty());
    RestorePoints(copy);
    EXPECT_EQ(VertexNumbers(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(vertices->v[2], 32767);
    EXPECT_EQ(vertices->next->v[2], -32768);
}

}  // namespace
