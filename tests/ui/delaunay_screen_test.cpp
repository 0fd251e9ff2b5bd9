// The Delaunay screen: a pick (click or a script's pick) draws the picked
// triangle's circumcircle where it lies, V shows and hides the Voronoi
// diagram, the steps move as counted, a drag turns the lifted panel alone.
#include "delaunay/voronoi.h"
#include "platform/lists_source.h"
#include "ui/delaunay.h"
#include "ui_fixture.h"
#include "view/delaunay_picture.h"

namespace {

// The wait lets the screen act on the key before the script's next step.
std::string key(const char* k) { return std::string("key ") + k + "\nwait 20\n"; }
const std::string AWAY = UiTest::OFF_BUTTONS;

class DelaunayScreenTest : public UiTest {
protected:
    // Must stay declared ahead of fit and plane, whose initialisers read it: members are
    // initialised in the order of their declaration.
    const std::vector<PlanePoint> points = {{0, 0},   {100, 0}, {100, 100}, {0, 100},
                                            {50, 50}, {20, 70}, {80, 30},   {35, 10}};
    LiftFit fit = fit_to_lift(points);
    Triangulation finished;
    ConstructionRecord record;
    // The plane panel's own mapping from points to pixels, used to work out where circles and
    // clicks should fall.
    PlaneFit plane = fit_plane_points(points, DELAUNAY_PLANE_PANEL);

    // The lifted points go through the global hull, so the order counts: the old hull is freed,
    // the points are read, DoubleTriangle makes the starting hull, and only then can the
    // construction be recorded.
    void SetUp() override {
        UiTest::SetUp();
        initmouse();
        finished = delaunay_triangulate(points);
        FreeHull();
        ReadPointList(lifted_points(points));
        DoubleTriangle();
        record = record_construction();
    }
    // Gives true when the screen was left and false when the script ran out first. Each call opens
    // the screen anew, so no step or Voronoi setting carries over from one call to the next.
    bool Run(const std::string& script) {
        const DelaunayRun r{points, fit, finished, &record, "incremental", true};
        return run(AWAY + script, [&] { run_delaunay_screen(r); });
    }
    std::vector<int> Panel(const ScreenRect& p) { return region(p.x1, p.y1, p.x2, p.y2); }
    // Of 24 places on the circle (centre, radius) within the panel, those
    // with a pixel of colour c within a pixel: {found, places}.
    std::pair<int, int> OnCircle(Centre o, double r, int c) {
        int hits = 0, places = 0;
        for (int k = 0; k < 24; ++k) {
            const double a = 2 * M_PI * k / 24;
            // Offsets from the fit's centre are scaled and added to the middle of the panel. The y
            // offset is subtracted because screen rows grow downwards.
            const double x =
                (plane.area.x1 + plane.area.x2) / 2.0 + (o.x + r * std::cos(a) - plane.centre_x) * plane.scale;
            const double y =
                (plane.area.y1 + plane.area.y2) / 2.0 - (o.y + r * std::sin(a) - plane.centre_y) * plane.scale;
            const int px = int(std::lround(x)), py = int(std::lround(y));
            // A flat triangle's circle reaches far outside: (0,0), (100,0), (35,10) has its centre
            // at (50, -108.75) and a radius of about 120. Places off the panel are left out of
            // both counts.
            if (px < DELAUNAY_PLANE_PANEL.x1 || px > DELAUNAY_PLANE_PANEL.x2 || py < DELAUNAY_PLANE_PANEL.y1 ||
                py > DELAUNAY_PLANE_PANEL.y2)
                continue;
            ++places;
            // The 3 by 3 box allows for a pixel of rounding between this sum and the drawn circle.
            hits += count(px - 1, py - 1, px + 1, py + 1, c) > 0;
        }
        return {hits, places};
    }
};

TEST_F(DelaunayScreenTest, APickDrawsThePickedTrianglesCircumcircle) {
    for (const Triangle& t : finished.triangles) {
        const PlanePoint a = points[t[0]], b = points[t[1]], c = points[t[2]];
        // The centroid, cut to whole numbers: (0,0), (100,0), (35,10) gives (45, 3). The cut could
        // move it out of a thin triangle, so the next line checks that it still finds this one.
        const int x = (a.x + b.x + c.x) / 3, y = (a.y + b.y + c.y) / 3;
        ASSERT_EQ(triangle_at(points, finished.triangles, x, y), &t - finished.triangles.data());
        const Centre o = circumcentre(a, b, c);
        const double r = std::hypot(a.x - o.x, a.y - o.y);
        // A run without a pick shows how many places already have the circle's colour; the pick
        // must raise that to all of them.
        Run(key("End"));
        const auto [before, places] = OnCircle(o, r, CIRCLE_COLOUR);
        ASSERT_GE(places, 3);
        Run(key("End") + "pick " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\n");
        const std::vector<int> picked = Panel(DELAUNAY_PLANE_PANEL);
        EXPECT_EQ(OnCircle(o, r, CIRCLE_COLOUR).first, places) << "no circle drawn";
        EXPECT_LT(before, places);
        // A click in the plane panel picks as a script's pick does.
        const int cx = plane.x({x, y}), cy = plane.y({x, y});
        Run(key("End") + "move " + std::to_string(cx) + " " + std::to_string(cy) + "\nwait 20\nclick\nwait 20\n");
        EXPECT_EQ(Panel(DELAUNAY_PLANE_PANEL), picked);
        // No point inside the circle is the Delaunay property, so it must hold for every triangle
        // of the finished set.
        EXPECT_NE(pick_words(points, t).find(": no point inside its circle"), std::string::npos);
    }
}

// The screen's offers to a script hold its state: gone once it is left,
// by Go on or by the script running out.
TEST_F(DelaunayScreenTest, ItsOffersToAScriptGoWithIt) {
    EXPECT_TRUE(Run(key("Enter")));
    EXPECT_FALSE(platform::voronoi_source() || platform::pick_target());
    EXPECT_FALSE(Run(key("End")));
    EXPECT_FALSE(platform::voronoi_source() || platform::pick_target());
}

TEST_F(DelaunayScreenTest, VShowsAndHidesTheVoronoiDiagram) {
    const ScreenRect p = DELAUNAY_PLANE_PANEL;
    Run(key("End"));
    EXPECT_EQ(count(p.x1, p.y1, p.x2, p.y2, VORONOI_COLOUR), 0);
    Run(key("End") + key("v"));
    EXPECT_GT(count(p.x1, p.y1, p.x2, p.y2, VORONOI_COLOUR), 100);
    // Both cases of the letter work the same switch, so v and then V end with the diagram hidden.
    Run(key("End") + key("v") + key("V"));
    EXPECT_EQ(count(p.x1, p.y1, p.x2, p.y2, VORONOI_COLOUR), 0);
}

TEST_F(DelaunayScreenTest, StepsMoveAsCountedAndEnterLeaves) {
    int shown = 0;
    // Counts the moves from the first step to the last. The loop below presses Right once more
    // than that, and the extra press must stay on the last step.
    for (int s = first_step(record, false); s != last_step(record, false); s = next_step(record, s, false)) ++shown;
    std::string rights;
    for (int i = 0; i <= shown; ++i) rights += key("Right");
    Run(key("End"));
    const std::vector<int> end = picture();
    Run(rights);
    EXPECT_EQ(picture(), end);
    Run(key("Right"));
    const std::vector<int> second = picture();
    EXPECT_NE(second, end);
    // Equal pictures here also show that the screen opens on the step Home goes to.
    Run(key("End") + key("Home") + key("Right"));
    EXPECT_EQ(picture(), second);
    EXPECT_TRUE(Run(key("Enter")));
}

TEST_F(DelaunayScreenTest, ADragTurnsTheLiftedPanelAlone) {
    const ScreenRect l = DELAUNAY_LIFT_PANEL;
    const int x = (l.x1 + l.x2) / 2, y = (l.y1 + l.y2) / 2;
    Run(key("End"));
    const std::vector<int> lift = Panel(l), plane_panel = Panel(DELAUNAY_PLANE_PANEL);
    // The press falls in the middle of the lifted panel, and the pointer moves 40 right and 10
    // down before the release. Both runs stand at the last step, so only the drag can make a
    // difference.
    Run(key("End") + "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\npress\nmove " +
        std::to_string(x + 40) + " " + std::to_string(y + 10) + "\nwait 20\nrelease\nwait 20\n");
    EXPECT_NE(Panel(l), lift);
    EXPECT_EQ(Panel(DELAUNAY_PLANE_PANEL), plane_panel);
}

}  // namespace
