// The construction against a plain one that walks every face for every point
// and sweeps all three lists in every clean-up: the engine's shortcuts (the
// box inside the hull, the clean-up of a point that saw nothing, the removal
// candidates) must leave exactly the same lists, in the same order.
#include <algorithm>
#include <random>

#include "hull/nodes.h"
#include "hull/profile.h"
#include "hull/steps.h"
#include "hull_fixture.h"
#include "support/point_families.h"

namespace {

template <typename T, typename Pred> void SweepRemove(T*& head, Pred gone) {
    while (head && gone(head)) ListRemove(head, head);
    if (!head) return;
    for (T* r = head->next; r != head;) {
        T* next = r->next;
        if (gone(r)) ListRemove(head, r);
        r = next;
    }
}

template <typename T, typename Fn> void Walk(T* head, Fn fn) {
    T* r = head;
    do {
        T* next = r->next;
        fn(r);
        r = next;
    } while (r != head);
}

void PlainAddOne(tVertex p) {
    bool vis = false;
    Walk(faces, [&](tFace f) {
        if (VolumeSign(f, p) < 0) f->visible = TRUE, vis = true;
    });
    if (!vis) {
        p->onhull = FALSE;
        return;
    }
    Walk(edges, [p](tEdge e) {
        bool a = e->adjface[0]->visible, b = e->adjface[1]->visible;
        if (a && b)
            e->delete_ = TRUE;
        else if (a || b)
            e->newface = MakeConeFace(e, p);
    });
}

void PlainCleanUp() {
    Walk(edges, [](tEdge e) {
        if (!e->newface) return;
        e->adjface[e->adjface[0]->visible ? 0 : 1] = e->newface;
        e->newface = nullptr;
    });
    SweepRemove(edges, [](tEdge e) { return e->delete_ == TRUE; });
    SweepRemove(faces, [](tFace f) { return f->visible == TRUE; });
    Walk(edges, [](tEdge e) { e->endpts[0]->onhull = e->endpts[1]->onhull = TRUE; });
    SweepRemove(vertices, [](tVertex v) { return v->mark && !v->onhull; });
    Walk(vertices, [](tVertex v) {
        v->duplicate = nullptr;
        v->onhull = FALSE;
    });
}

// Adds the points in list order from the head; after each addition the walk
// goes on with the first vertex after the one just handled that is still in
// the list, and stops at the head of that moment. Needs unique vnums 0..n-1.
void PlainConstructHull() {
    std::vector<tVertex> order = ListOf(vertices);
    std::vector<std::size_t> at(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) at[static_cast<std::size_t>(order[i]->vnum)] = i;
    std::vector<char> alive(order.size(), 1);

    std::size_t i = 0;
    do {
        tVertex v = order[i];
        if (!v->mark) {
            v->mark = TRUE;
            PlainAddOne(v);
            PlainCleanUp();
            std::fill(alive.begin(), alive.end(), 0);
            Walk(vertices, [&](tVertex w) { alive[at[static_cast<std::size_t>(w->vnum)]] = 1; });
        }
        do i = (i + 1) % order.size();
        while (!alive[i]);
    } while (order[i] != vertices);
}

// The lists the engine left for pts against the plain construction's.
void ExpectPlainConstructionGives(const std::vector<Point>& pts, const Lists& engine) {
    FreeHull();
    MakePoints(pts);
    DoubleTriangle();
    PlainConstructHull();
    EXPECT_TRUE(Snapshot() == engine);
}

// The engine's lists for pts, checked against the plain construction's;
// returns what the engine's search did.
FindingStats ExpectListsOfThePlainAlgorithm(const std::vector<Point>& pts) {
    BuildHull(pts);
    ExpectSoundHull(pts);
    const FindingStats stats = CurrentFindingStats();
    ExpectPlainConstructionGives(pts, Snapshot());
    return stats;
}

std::vector<Point> Reversed(std::vector<Point> pts) {
    std::reverse(pts.begin(), pts.end());
    return pts;
}

std::vector<Point> Sorted(std::vector<Point> pts) {
    std::sort(pts.begin(), pts.end());
    return pts;
}

// In loop order, without repeats: the double triangle looks for three points
// off a line among consecutive ones, which a run of equal points hides.
std::vector<Point> SortedUnique(std::vector<Point> pts) {
    pts = Sorted(pts);
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    return pts;
}

using PlainConstructionTest = HullTest;

TEST_F(PlainConstructionTest, SameListsAsThePlainAlgorithm) {
    struct Case {
        const char* name;
        int count;
        int lo, hi;          // coordinate range of the first `count` points
        int later, wide_hi;  // then `later` points in 0..wide_hi
    };
    const Case cases[] = {
        {"spread", 3000, 0, 49, 0, 0},
        // Nearly every point lies on the hull's surface, on an inner box's
        // boundary or on a hull vertex.
        {"narrow range", 1500, 0, 4, 0, 0},
        {"three values per axis", 600, 0, 2, 0, 0},
        // A box found inside the small early hull must stay right while the
        // hull grows around it.
        {"small core, then spread", 400, 20, 29, 1500, 49},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            std::mt19937 gen(seed);
            std::uniform_int_distribution<int> first(c.lo, c.hi), second(0, c.wide_hi);
            std::vector<Point> pts;
            for (int i = 0; i < c.count; ++i) pts.push_back({first(gen), first(gen), first(gen)});
            for (int i = 0; i < c.later; ++i) pts.push_back({second(gen), second(gen), second(gen)});
            ExpectListsOfThePlainAlgorithm(pts);
        }
    }
}

// Sets on which most points are on the hull when they come, so that most
// additions see faces, the conflict graph passes many points on and the
// clean-up removes much: shuffled, and in loop order, where each addition
// rebuilds the front of the hull. Smaller than the benchmark's, since the
// plain construction walks every face and edge for every point.
TEST_F(PlainConstructionTest, SameListsOnSetsMostlyOnTheHull) {
    using families::Shuffled;
    // At the ends of the coordinate range the plane arithmetic is at its
    // widest (terms near 2^50).
    auto wide = [](int n, bool on_faces) {
        std::mt19937 gen(7);
        std::vector<Point> pts;
        for (int i = 0; i < n; ++i) {
            Point p{int(gen() % 65536) - 32768, int(gen() % 65536) - 32768, int(gen() % 65536) - 32768};
            if (on_faces) p[gen() % 3] = gen() % 2 ? 32767 : -32768;
            pts.push_back(p);
        }
        return pts;
    };
    const struct {
        const char* name;
        std::vector<Point> pts;
    } cases[] = {
        {"on the cube's faces", families::OnCubeFaces(3000, 49)},
        {"extreme lattice points of a ball of radius 49", Shuffled(families::BallCorners(49))},
        {"lattice shell 14.5 <= r < 15.5", Shuffled(families::Shell(211, 240))},
        {"lattice shell in loop order", families::Shell(211, 240)},
        {"lattice shell 10 <= r < 11 in reverse loop order", Reversed(families::Shell(100, 120))},
        {"lattice points on a cube's faces in loop order", families::CubeSurface(12)},
        {"lattice points on a cube's faces in reverse loop order", Reversed(families::CubeSurface(12))},
        {"spread over the 16-bit range", wide(2000, false)},
        {"on the faces of the 16-bit cube", wide(2000, true)},
        // On a file's finest grid, +-2^19: planes in 64 bits alone, the
        // walk in 128.
        {"on a sphere of radius 2^19", families::OnSphere(2000, 524288)},
        {"on a sphere of radius 2^19 in loop order", Sorted(families::OnSphere(2000, 524288))},
        {"on a torus to the ends of the finest grid in reverse loop order",
         Reversed(Sorted(families::OnTorus(2000, 349525, 174762)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectListsOfThePlainAlgorithm(c.pts);
        if (HasFatalFailure()) return;
    }
}

// With the conflict graph given up at once, every point is found by the
// walk towards it, as points that come in loop order are: from the first
// solid (the walk on the smallest hulls), and after the plane table's walk
// over all planes up to 32 faces.
// The walk itself must find every answer, with no plane table to fall back on.
TEST_F(PlainConstructionTest, SameListsWhenWalking) {
    std::mt19937 gen(5);
    auto random = [&](int n, int lo, int hi) { return families::InCube(gen, n, lo, hi); };
    const std::vector<Point> spread = random(1000, 0, 49), narrow = random(300, 0, 5),
                             wide = random(800, -32768, 32767);
    const struct {
        const char* name;
        std::vector<Point> pts;
    } cases[] = {
        {"spread", spread},
        {"spread in loop order", Sorted(spread)},
        {"spread in reverse loop order", Reversed(Sorted(spread))},
        {"six values per axis, in loop order", SortedUnique(narrow)},
        {"16-bit range in loop order", Sorted(wide)},
        {"16-bit range in reverse loop order", Reversed(Sorted(wide))},
        {"lattice shell in loop order", families::Shell(101, 121)},
        {"lattice points on a cube's faces in reverse loop order", Reversed(families::CubeSurface(10))},
        {"on a sphere of radius 2^19 in loop order", Sorted(families::OnSphere(1500, 524288))},
    };
    const Scoped keep(search_policy);
    for (std::size_t from : {4, 32}) {
        search_policy = SearchPolicy{from, 0, 0};
        search_policy.postpone_inside = 0;  // built at once, to be given up
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", walking from " + std::to_string(from) + " faces");
            const FindingStats stats = ExpectListsOfThePlainAlgorithm(c.pts);
            EXPECT_TRUE(stats.graph_given_up);
            EXPECT_GT(stats.walks, 0u);
            EXPECT_EQ(stats.walk_fallbacks, 0u);
            if (HasFailure()) break;
        }
    }
}

// Points that lie mostly outside the hull as it reaches the graph's size
// wait for a larger hull, and are then placed through the direction grid:
// at that size, once most points fall inside, or never when few are left.
// Points in loop order see the cone of the last addition meanwhile, and are
// then found by the walk, with no graph.
TEST_F(PlainConstructionTest, SameListsWhenTheGraphWaits) {
    using families::Shuffled;
    const struct {
        const char* name;
        std::vector<Point> pts;
        bool built, walked;
    } cases[] = {
        {"extreme lattice points of a ball of radius 30", Shuffled(families::BallCorners(30)), true, false},
        {"lattice shell 14.5 <= r < 15.5", Shuffled(families::Shell(211, 240)), true, false},
        {"the shell at the ends of the 16-bit range", Shuffled(families::Scaled(families::Shell(211, 240), 2100)), true,
         false},
        {"extreme lattice points of a ball of radius 10: few left", Shuffled(families::BallCorners(10)), false, false},
        {"lattice shell in loop order", families::Shell(211, 240), false, true},
        {"lattice shell in reverse loop order", Reversed(families::Shell(211, 240)), false, true},
    };
    const Scoped keep(search_policy);
    search_policy.graph_faces = 32;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FindingStats stats = ExpectListsOfThePlainAlgorithm(c.pts);
        EXPECT_TRUE(stats.graph_postponed);
        EXPECT_EQ(stats.graph_faces > 0, c.built);
        EXPECT_EQ(stats.walks > 0, c.walked);
        EXPECT_EQ(stats.walk_fallbacks, 0u);
        if (HasFatalFailure()) break;
    }
}

// A clean-up with no addition before it sweeps the whole lists, as after
// records changed behind the engine's back, and the engine then works out
// the plane table, the faces' neighbours and the conflict graph again from
// the lists as they are: the construction goes on to the same lists.
TEST_F(PlainConstructionTest, SameListsWhenWorkedOutAgainMidway) {
    const std::vector<Point> pts = families::Shuffled(families::BallCorners(40));
    const Scoped keep(search_policy);
    search_policy.graph_faces = 32;
    const FindingStats once = ExpectListsOfThePlainAlgorithm(pts);

    FreeHull();
    MakePoints(pts);
    DoubleTriangle();
    BeginSteps();
    for (int k = 0; k < 200; ++k) ASSERT_TRUE(NextStep(nullptr));
    FinishStep();
    CleanUp();
    while (NextStep(nullptr)) {}
    ExpectSoundHull(pts);
    const FindingStats again = CurrentFindingStats();
    EXPECT_FALSE(again.graph_given_up);
    EXPECT_GT(again.placed, once.placed);  // the graph was built twice
    ExpectPlainConstructionGives(pts, Snapshot());
}

// The plane walk in the narrow lanes every processor has (and the web page
// uses), in floats and in doubles.
TEST_F(PlainConstructionTest, SameListsWithNarrowLanes) {
    const Scoped keep(planes.wide_lanes);
    planes.wide_lanes = false;
    std::mt19937 gen(11);
    std::vector<Point> small, large;
    for (int i = 0; i < 2000; ++i) small.push_back({int(gen() % 50), int(gen() % 50), int(gen() % 50)});
    for (int i = 0; i < 2000; ++i) large.push_back({int(gen() % 2000) - 1000, int(gen() % 50), int(gen() % 50)});
    for (const auto* pts : {&small, &large}) ExpectListsOfThePlainAlgorithm(*pts);
}

}  // namespace
