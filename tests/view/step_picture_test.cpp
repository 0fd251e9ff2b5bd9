// The picture of a step in a rectangle: the fit of every point, the turn
// and zoom, the dotted far side, the marks, and nothing outside the
// rectangle.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "hull/construction_record.h"
#include "view/step_picture.h"
#include "view/view.h"
#include "view_fixture.h"

namespace {

constexpr ScreenRect AREA{215, 109, 639, 465};

// A record of the points alone, every one still to come after step 0.
ConstructionRecord points_only(const std::vector<std::array<int, 3>>& pts) {
    ConstructionRecord rec;
    for (size_t i = 0; i < pts.size(); ++i)
        rec.points.push_back(
            {{static_cast<int16_t>(pts[i][0]), static_cast<int16_t>(pts[i][1]), static_cast<int16_t>(pts[i][2])},
             static_cast<int16_t>(i),
             1});
    begin_step(rec, "start");
    return rec;
}

// The cube's corners as a record with its twelve faces on the hull, in
// the engine's orientation (counter-clockwise from outside).
ConstructionRecord cube_hull() {
    ReadVertices(0);
    DoubleTriangle();
    ConstructionRecord rec = record_construction();
    FreeHull();
    return rec;
}

class StepPictureTest : public ::testing::Test {
protected:
    void SetUp() override { fresh_program(); }
    void TearDown() override { FreeHull(); }
};

Box box_of_colour(int c) {
    return pixels_where([c](int p) { return p == c; });
}

TEST_F(StepPictureTest, ThePointsFillTheRectangleWhateverTheirRange) {
    const std::vector<std::vector<std::array<int, 3>>> sets = {
        {{0, 0, 0}, {49, 0, 0}, {0, 49, 0}, {0, 0, 49}, {49, 49, 49}},  // the chooser's range
        {{-1000, -1000, -1000}, {1000, 1000, 1000}, {1000, -1000, 0}},  // a file's
        {{3, 3, 3}, {4, 3, 3}, {3, 4, 4}},                              // a tiny one
        {{0, 0, 0}, {10, 10, 0}, {20, 20, 0}},                          // on a line
    };
    for (const ScreenRect& rect : {AREA, ScreenRect{215, 109, 426, 465}})
        for (int kind : {0, 1, 2, 3})
            for (const auto& pts : sets) {
                cleardevice();
                const ConstructionRecord rec = points_only(pts);
                draw_step_picture(rec, 0, fitted_view(kind), rect);
                const Box b = box_of_colour(TO_COME_COLOUR);
                const double w = rect.x2 - rect.x1 + 1, h = rect.y2 - rect.y1 + 1;
                ASSERT_FALSE(b.empty());
                const double spans = std::max((b.right - b.left + 1) / w, (b.bottom - b.top + 1) / h);
                EXPECT_GE(spans, 0.85) << "kind " << kind << ", " << pts.size() << " points";
                EXPECT_GE(b.left, rect.x1);
                EXPECT_LE(b.right, rect.x2);
                EXPECT_GE(b.top, rect.y1);
                EXPECT_LE(b.bottom, rect.y2);
                // Centred on the rectangle, within a dot.
                EXPECT_NEAR((b.left + b.right) / 2.0, (rect.x1 + rect.x2) / 2.0, 2.0);
                EXPECT_NEAR((b.top + b.bottom) / 2.0, (rect.y1 + rect.y2) / 2.0, 2.0);
            }
}

// Points of a file, mapped to about -30000 .. 30000, lie on both sides of
// the wireframe's perspective eye (x = 250): the perspective sees them from
// an eye beyond them all, so that none is mirrored, the near side shows
// larger than the far one, and they fill the rectangle.
TEST_F(StepPictureTest, APerspectiveOfPointsBeyondTheEyeShowsThemAllFromTheFront) {
    // A pawn standing on z: rings of eight points, wide at the foot,
    // narrow at the neck, and the centre of its box.
    const double ring[] = {12000, 11000, 8000, 5000, 4000, 4500, 6000, 8000, 7000, 4000, 0};
    std::vector<std::array<int, 3>> pts;
    for (int level = 0; level < 11; ++level)
        for (int a = 0; a < 8; ++a) {
            const double angle = a * std::numbers::pi / 4;
            pts.push_back({static_cast<int>(std::lround(ring[level] * std::cos(angle))),
                           static_cast<int>(std::lround(ring[level] * std::sin(angle))), -30000 + 6000 * level});
        }
    pts.push_back({0, 0, 0});
    const ConstructionRecord rec = points_only(pts);
    const int centre = static_cast<int>(pts.size()) - 1;
    for (const ScreenRect& rect : {AREA, ScreenRect{215, 109, 426, 465}}) {
        const StepView view = fitted_view(PROJ_PERSPECTIVE);
        cleardevice();
        draw_step_picture(rec, 0, view, rect);
        const Box b = box_of_colour(TO_COME_COLOUR);
        ASSERT_FALSE(b.empty());
        EXPECT_GE(b.left, rect.x1);
        EXPECT_LE(b.right, rect.x2);
        EXPECT_GE(b.top, rect.y1);
        EXPECT_LE(b.bottom, rect.y2);
        const double w = rect.x2 - rect.x1 + 1, h = rect.y2 - rect.y1 + 1;
        EXPECT_GE(std::max((b.right - b.left + 1) / w, (b.bottom - b.top + 1) / h), 0.85);
        // Seen from +x: y to the right, z up, on the sides they are on.
        const PicturePixel c = picture_pixel(rec, centre, view, rect);
        for (int i = 0; i < centre; ++i) {
            const PicturePixel p = picture_pixel(rec, i, view, rect);
            const int right = (p.x > c.x) - (p.x < c.x), up = (p.y < c.y) - (p.y > c.y);
            EXPECT_EQ(right, (pts[i][1] > 0) - (pts[i][1] < 0)) << i;
            EXPECT_EQ(up, (pts[i][2] > 0) - (pts[i][2] < 0)) << i;
        }
        // The foot's ring: the near point at 45 degrees (x > 0) lies farther
        // right than the far one at 135 degrees (x < 0), at the same y: by
        // 14 % with the eye four radii from the centre.
        const int near = picture_pixel(rec, 1, view, rect).x - c.x, far = picture_pixel(rec, 3, view, rect).x - c.x;
        EXPECT_GT(far, 0);
        EXPECT_GT(near, 1.1 * far);
    }
}

// Points all short of the wireframe's eye (x = 250) that turns about their
// centre carry past it: the perspective sees them from beyond any turn, so
// a slow turn moves every point's picture smoothly, never mirrored through
// the eye or blown up beside it.
TEST_F(StepPictureTest, APerspectiveTurnedPastTheEyeMovesSmoothly) {
    std::vector<std::array<int, 3>> pts;
    for (int c = 0; c < 8; ++c) pts.push_back({c & 4 ? 249 : 150, c & 2 ? 99 : 0, c & 1 ? 99 : 0});
    const ConstructionRecord rec = points_only(pts);
    StepView view = fitted_view(PROJ_PERSPECTIVE);
    std::vector<PicturePixel> last;
    for (size_t i = 0; i < pts.size(); ++i) last.push_back(picture_pixel(rec, static_cast<int>(i), view, AREA));
    for (int turn = 1; turn <= 400; ++turn) {  // 2 pixels right, 1 down: about 0.02 radians a turn
        turn_view(view, 2, 1);
        for (size_t i = 0; i < pts.size(); ++i) {
            const PicturePixel p = picture_pixel(rec, static_cast<int>(i), view, AREA);
            ASSERT_LE(std::abs(p.x - last[i].x) + std::abs(p.y - last[i].y), 40)
                << "turn " << turn << ", point " << i << " from " << last[i].x << ", " << last[i].y << " to " << p.x
                << ", " << p.y;
            last[i] = p;
        }
    }
}

TEST_F(StepPictureTest, NothingIsDrawnOutsideTheRectangle) {
    const ConstructionRecord rec = cube_hull();
    const ScreenRect left{215, 109, 426, 465};
    for (setcolor(YELLOW); const double zoom : {1.0, 8.0}) {
        cleardevice();
        StepView view = fitted_view(2);
        zoom_view(view, zoom);
        turn_view(view, 50, 20);
        draw_step_picture(rec, static_cast<int>(rec.steps.size()) - 1, view, left);
        const Box ink = pixels_where([](int p) { return p != BLACK; });
        EXPECT_GE(ink.left, left.x1);
        EXPECT_LE(ink.right, left.x2);
        EXPECT_GE(ink.top, left.y1);
        EXPECT_LE(ink.bottom, left.y2);
        EXPECT_EQ(getcolor(), YELLOW) << "the colour in force is kept";
    }
}

TEST_F(StepPictureTest, ADragTurnsTheNearSideTowardsThePointer) {
    const ConstructionRecord rec = cube_hull();
    // In the projection on OXY the viewer looks down the z axis: corner
    // (0, 0, 50) is near, (0, 0, 0) far, one on the other on the screen.
    int near = -1, far = -1;
    for (size_t i = 0; i < rec.points.size(); ++i) {
        const RecordedPoint& p = rec.points[i].point;
        if (p.x == 0 && p.y == 0) (p.z == 50 ? near : far) = static_cast<int>(i);
    }
    const StepView still = fitted_view(PROJ_OXY);
    EXPECT_EQ(picture_pixel(rec, near, still, AREA).x, picture_pixel(rec, far, still, AREA).x);
    const struct { int dx, dy; } drags[] = {{40, 0}, {-40, 0}, {0, 40}, {0, -40}};
    for (const auto& d : drags) {
        StepView view = still;
        turn_view(view, d.dx, d.dy);
        const PicturePixel n = picture_pixel(rec, near, view, AREA), f = picture_pixel(rec, far, view, AREA);
        EXPECT_EQ(n.x > f.x, d.dx > 0) << d.dx << ", " << d.dy;
        EXPECT_EQ(n.x < f.x, d.dx < 0) << d.dx << ", " << d.dy;
        EXPECT_EQ(n.y > f.y, d.dy > 0) << d.dx << ", " << d.dy;
        EXPECT_EQ(n.y < f.y, d.dy < 0) << d.dx << ", " << d.dy;
    }
    // A turn and its way back leave the view as it was.
    StepView there = still;
    turn_view(there, 30, 0);
    turn_view(there, -30, 0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(there.turn[i][j], i == j ? 1 : 0, 1e-12);
}

TEST_F(StepPictureTest, ZoomStaysBetweenAQuarterAndEightTimesTheFit) {
    StepView view = fitted_view(2);
    const struct {
        double factor, zoom;
    } cases[] = {{2, 2}, {2, 4}, {4, 8}, {2, 8}, {1.0 / 64, 0.25}, {0.5, 0.25}, {4, 1}};
    for (const auto& c : cases) {
        zoom_view(view, c.factor);
        EXPECT_DOUBLE_EQ(view.zoom, c.zoom) << c.factor;
    }
    // Zooming keeps the centre where it is and scales the distances to it.
    const ConstructionRecord rec = points_only({{0, 0, 0}, {40, 40, 40}});
    StepView twice = fitted_view(2);
    zoom_view(twice, 2);
    const PicturePixel a1 = picture_pixel(rec, 0, fitted_view(2), AREA),
                       b1 = picture_pixel(rec, 1, fitted_view(2), AREA);
    const PicturePixel a2 = picture_pixel(rec, 0, twice, AREA), b2 = picture_pixel(rec, 1, twice, AREA);
    EXPECT_NEAR(b2.x - a2.x, 2 * (b1.x - a1.x), 2);
    EXPECT_NEAR(b2.y - a2.y, 2 * (b1.y - a1.y), 2);
}

TEST_F(StepPictureTest, TheFarSideIsDottedAndTheNearSideSolid) {
    const ConstructionRecord rec = cube_hull();
    const int last = static_cast<int>(rec.steps.size()) - 1;
    // On OXY the near square z = 50 and the far one z = 0 fall on the same
    // outline, so turn a little (near side right and up, showing the sides
    // x = 0 and y = 0) to part them, then look along an edge between two
    // near faces and one between two far ones, both away from the last
    // point's cone (drawn in its own colour).
    StepView view = fitted_view(PROJ_OXY);
    turn_view(view, 25, -25);
    cleardevice();
    draw_step_picture(rec, last, view, AREA);
    auto index = [&](int x, int y, int z) {
        for (size_t i = 0; i < rec.points.size(); ++i)
            if (rec.points[i].point.x == x && rec.points[i].point.y == y && rec.points[i].point.z == z)
                return static_cast<int>(i);
        return -1;
    };
    // Along a line's middle, a solid one lights every pixel, a dotted one
    // every other.
    auto pixels_along = [&](int a, int b) {
        const PicturePixel p = picture_pixel(rec, a, view, AREA), q = picture_pixel(rec, b, view, AREA);
        const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
        int on = 0;
        for (int y = std::min(p.y, q.y) - 1; y <= std::max(p.y, q.y) + 1; ++y)
            for (int x = std::min(p.x, q.x) - 1; x <= std::max(p.x, q.x) + 1; ++x) {
                const double t = ((x - p.x) * dx + (y - p.y) * dy) / (length * length);
                const double off = std::abs((x - p.x) * dy - (y - p.y) * dx) / length;
                on += t > 0.1 && t < 0.9 && off < 0.75 && getpixel(x, y) == HULL_COLOUR;
            }
        return on / (0.8 * std::max(std::abs(dx), std::abs(dy)));
    };
    EXPECT_GT(pixels_along(index(0, 0, 50), index(0, 50, 50)), 0.9) << "near edge";
    const double far = pixels_along(index(0, 50, 0), index(50, 50, 0));
    EXPECT_LT(far, 0.7) << "far edge";
    EXPECT_GT(far, 0.3) << "far edge";
}

TEST_F(StepPictureTest, MarksOfTheStepsPoints) {
    // One face, its first corner the step's point, its second one inside.
    ConstructionRecord rec = points_only({{0, 0, 0}, {40, 0, 0}, {0, 40, 0}, {10, 10, 40}});
    rec.faces.push_back({{0, 1, 2}, 0, ConstructionRecord::NEVER});
    for (RecordedInput& p : rec.points) p.comes = 0;
    rec.point_marks = {{3, Role::Current}};
    begin_step(rec, "next", 1);
    rec.point_marks.push_back({3, Role::Inside});
    for (int s : {0, 1}) {
        cleardevice();
        draw_step_picture(rec, s, fitted_view(PROJ_OXY), AREA);
        const PicturePixel c = picture_pixel(rec, 3, fitted_view(PROJ_OXY), AREA);
        const int colour = s == 0 ? LIGHTRED : LIGHTGREEN;
        // A cross 7 pixels wide on a black edge.
        for (int d = -3; d <= 3; ++d) {
            EXPECT_EQ(getpixel(c.x + d, c.y), colour) << d;
            EXPECT_EQ(getpixel(c.x, c.y + d), colour) << d;
        }
        for (int d : {-4, 4}) {
            EXPECT_EQ(getpixel(c.x + d, c.y), BLACK);
            EXPECT_EQ(getpixel(c.x, c.y + d), BLACK);
        }
        EXPECT_EQ(getpixel(c.x + 1, c.y + 1), BLACK);
        EXPECT_EQ(getpixel(c.x + 2, c.y + 2), BLACK) << "nothing between the arms";
    }
}

}  // namespace
