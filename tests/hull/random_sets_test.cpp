// The kinds of random point set behind the chooser's random button.
#include <cmath>
#include <functional>
#include <set>

#include "hull/random_sets.h"
#include "hull_fixture.h"

namespace {

// The second that TestClock reports; a test changes it to get another seed.
long test_seconds = 0;
// Has the shape of the standard time(): the value is returned, and also stored through timer
// unless that is null.
long TestClock(long* timer) {
    if (timer != nullptr) *timer = test_seconds;
    return test_seconds;
}

class RandomSetsTest : public HullTest {
protected:
    void SetUp() override {
        // Set afresh for each test, so that no test depends on the second an earlier one left
        // behind.
        test_seconds = 1000000000;
        Reset();
    }
    void TearDown() override {
        // random_set is a global that outlives the test; left on another kind, it would change
        // what later tests get from ReadVertices.
        random_set = RandomSet::Cube;
        HullTest::TearDown();
    }
    // Empty lists, with the test's clock.
    static void Reset() {
        // The base reset runs first and the clock is installed after it, so TestClock is the one
        // in force when points are drawn. This function hides the base's, so a plain Reset() in
        // these tests keeps the clock.
        HullTest::Reset();
        SetCalendarClock(TestClock);
    }
    // Copies the coordinates out, so the result stays usable after the lists are reset or the hull
    // is built.
    static std::vector<Point> Points() {
        std::vector<Point> out;
        for (tVertex v : ListOf(vertices)) out.push_back({v->v[0], v->v[1], v->v[2]});
        return out;
    }
};

int Square(int d) { return d * d; }
// The shapes are centred on (25, 25, 25). For coordinates in 0..49 the sum is at most 3 * 625 =
// 1875, well within int.
double Distance(const Point& p) { return std::sqrt(Square(p[0] - 25) + Square(p[1] - 25) + Square(p[2] - 25)); }

struct KindCase {
    RandomSet kind;
    std::function<bool(const Point&)> holds;  // what every point of the kind satisfies
    // Points lie on the integer lattice, so draws can coincide. The surfaces hold far fewer
    // lattice points than the solid shapes, hence their lower bound of 300 against 390.
    std::size_t min_distinct;                 // of 400 points, at least this many differ
};

// The ball is tested on squared distance in whole numbers, 576 being 24 * 24, so it allows no
// rounding past the radius. The sphere's tolerance is about 0.87, which accepts distances from
// about 23.13 to 24.87.
const KindCase KINDS[] = {
    {RandomSet::Cube,
     [](const Point& p) { return p[0] >= 0 && p[0] <= 49 && p[1] >= 0 && p[1] <= 49 && p[2] >= 0 && p[2] <= 49; }, 390},
    {RandomSet::Ball, [](const Point& p) { return Square(p[0] - 25) + Square(p[1] - 25) + Square(p[2] - 25) <= 576; },
     390},
    // Rounding moves each coordinate by half a unit at most.
    {RandomSet::Sphere, [](const Point& p) { return std::abs(Distance(p) - 24) <= std::sqrt(3.0) / 2; }, 300},
    {RandomSet::Paraboloid,
     [](const Point& p) {
         // The height follows from x and y by integer division, which rounds down: the centre
         // gives 0, and the corner (0, 0) gives 1250 / 26 = 48, the largest height, so z also
         // stays within 0..49.
         return p[0] >= 0 && p[0] <= 49 && p[1] >= 0 && p[1] <= 49 &&
                p[2] == (Square(p[0] - 25) + Square(p[1] - 25)) / 26;
     },
     300},
};

TEST_F(RandomSetsTest, EveryKindKeepsItsShapeNumberingAndFlag) {
    for (const KindCase& c : KINDS) {
        // Without emptying the lists for each kind, the count of 400 would include the points of
        // the kinds before.
        Reset();
        random_set = c.kind;
        ReadVertices(400);
        const char* name = random_set_name(c.kind);
        EXPECT_EQ(points_were_generated, 1) << name;
        std::vector<Point> pts = Points();
        ASSERT_EQ(pts.size(), 400u) << name;
        for (const Point& p : pts) ASSERT_TRUE(c.holds(p)) << name << ": " << p[0] << " " << p[1] << " " << p[2];
        EXPECT_EQ(VertexNumbers().back(), 399) << name;
        EXPECT_GE(std::set<Point>(pts.begin(), pts.end()).size(), c.min_distinct) << name;
    }
}

// Points spread over the whole shape: the ball reaches its rim and its
// centre, the sphere both poles' neighbourhoods, every octant is populated.
TEST_F(RandomSetsTest, KindsFillTheirWholeShape) {
    for (RandomSet kind : {RandomSet::Ball, RandomSet::Sphere}) {
        Reset();
        random_set = kind;
        ReadVertices(2000);
        std::set<int> octants;
        // Both start beyond what a point can give: no point in the 0..49 box is farther than about
        // 43.3 from the centre.
        double nearest = 99, farthest = 0;
        for (const Point& p : Points()) {
            // Each comparison supplies one bit, so (30, 10, 40) gives 1 + 0 + 4 = 5. A coordinate
            // of exactly 25 counts as the low side.
            octants.insert((p[0] > 25) + 2 * (p[1] > 25) + 4 * (p[2] > 25));
            nearest = std::min(nearest, Distance(p));
            farthest = std::max(farthest, Distance(p));
        }
        EXPECT_EQ(octants.size(), 8u) << random_set_name(kind);
        EXPECT_GT(farthest, 23.5) << random_set_name(kind);
        // Only the ball has points near the centre; the sphere's stay about 24 away.
        if (kind == RandomSet::Ball) {
            EXPECT_LT(nearest, 6);
        }
    }
}

// Most sphere points end on the hull; few ball points do.
TEST_F(RandomSetsTest, SpherePointsMostlyOnTheHull) {
    for (RandomSet kind : {RandomSet::Sphere, RandomSet::Ball}) {
        Reset();
        random_set = kind;
        ReadVertices(300);
        // Taken before the hull is built, because the construction removes the points that are not
        // hull vertices from this same list.
        std::vector<Point> pts = Points();
        // The share is measured against distinct points, since of several equal points at most one
        // can be a hull vertex.
        const std::size_t distinct = std::set<Point>(pts.begin(), pts.end()).size();
        DoubleTriangle();
        ConstructHull();
        ExpectSoundHull(pts);
        const double share = static_cast<double>(ListOf(vertices).size()) / static_cast<double>(distinct);
        if (kind == RandomSet::Sphere)
            EXPECT_GT(share, 0.6);
        else
            EXPECT_LT(share, 0.5);
    }
}

// Seeded from the clock: the same second gives the same points, another
// second others.
TEST_F(RandomSetsTest, SameClockSameSet) {
    for (const KindCase& c : KINDS) {
        random_set = c.kind;
        Reset();
        ReadVertices(50);
        const std::vector<Point> first = Points();
        Reset();
        ReadVertices(50);
        EXPECT_EQ(Points(), first) << random_set_name(c.kind);
        // One second is enough for another seed. It is taken back below so that each kind starts
        // from the same second, and as the checks between are EXPECTs, a failing one does not skip
        // that.
        test_seconds += 1;
        Reset();
        ReadVertices(50);
        EXPECT_NE(Points(), first) << random_set_name(c.kind);
        test_seconds -= 1;
    }
}

TEST_F(RandomSetsTest, NamesAndNoPointsForNegativeCounts) {
    EXPECT_EQ(random_set_choices(), "cube|ball|sphere|paraboloid");
    for (const KindCase& c : KINDS) {
        RandomSet k = RandomSet::Cube;
        EXPECT_TRUE(random_set_from_name(random_set_name(c.kind), k));
        EXPECT_EQ(k, c.kind);
        random_set = c.kind;
        // No reset is needed between kinds: a negative count adds nothing, so the list stays empty
        // throughout.
        ReadVertices(-3);
        EXPECT_EQ(vertices, nullptr);
    }
    // Starts on a kind that none of the bad names may select, to show that a refused name leaves
    // the output as it was. The names are near misses: empty, wrong case, a plural and a trailing
    // space.
    RandomSet k = RandomSet::Ball;
    for (const char* bad : {"", "Ball", "spheres", "cube "}) {
        EXPECT_FALSE(random_set_from_name(bad, k)) << bad;
        EXPECT_EQ(k, RandomSet::Ball);
    }
}

}  // namespace
