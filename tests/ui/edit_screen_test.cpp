// The edit screen driven by a scripted user: a click on empty ground adds a
// point where it was clicked, a drag moves the point under the pointer and
// is one change to undo, a right-click or Delete removes the point under the
// pointer, hovering lights the faces a point there sees; a set with no hull
// is shown and not left.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ui/edit.h"
#include "ui/edit_points.h"
#include "ui/ui.h"
#include "ui/steps.h"
#include "ui_fixture.h"
#include "view/step_picture.h"

namespace {

using EditScreenTest = UiTest;

const std::vector<GridPoint> TETRAHEDRON = {{0, 0, 0}, {40, 0, 0}, {0, 40, 0}, {0, 0, 40}};

std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\n"; }
std::string key(const char* k) { return std::string("key ") + k + "\nwait 20\n"; }
const std::string CLICK = "click\nwait 20\n";
const std::string RIGHT_CLICK = "click right\nwait 20\n";
const std::string ENTER = "key Enter\nwait 20\n";

// The points the screen goes on with after script, or none when the
// script ran out first.
std::optional<std::vector<GridPoint>> edited(const std::vector<GridPoint>& points, const std::string& script) {
    std::vector<GridPoint> out;
    if (!UiTest::run("wait 100\n" + script, [&] { out = run_edit_screen(points); })) return std::nullopt;
    return out;
}

// Where point p lands in the screen's first picture of points.
PicturePixel pixel_of(const std::vector<GridPoint>& points, const GridPoint& p) {
    const ConstructionRecord r = edit_record(std::vector<GridPoint>{p}, false, {}, std::nullopt);
    return picture_pixel(r, 0, edit_fitted_view(points, PROJ_OBLIQUE_OXY), STEP_PICTURE);
}

TEST_F(EditScreenTest, AClickOnEmptyGroundAddsAPointWhereItWasClicked) {
    const auto out = edited(TETRAHEDRON, at(300, 400) + CLICK + ENTER);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), 5u);
    EXPECT_TRUE(std::equal(TETRAHEDRON.begin(), TETRAHEDRON.end(), out->begin()));
    const PicturePixel p = pixel_of(TETRAHEDRON, out->back());
    // Rounded to the grid: within a unit's pixels of the click.
    EXPECT_LE(std::abs(p.x - 300), 3);
    EXPECT_LE(std::abs(p.y - 400), 3);
}

TEST_F(EditScreenTest, ADragMovesThePointUnderThePointerInOneChange) {
    const PicturePixel from = pixel_of(TETRAHEDRON, TETRAHEDRON[1]);
    // Grabbed a few pixels off, within reach.
    const std::string drag = at(from.x + 3, from.y - 2) + "press\nwait 20\n" + at(from.x + 30, from.y + 10) +
                             at(from.x + 60, from.y + 20) + "release\nwait 20\n";
    const auto out = edited(TETRAHEDRON, drag + ENTER);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), 4u);
    EXPECT_NE((*out)[1], TETRAHEDRON[1]);
    const PicturePixel to = pixel_of(TETRAHEDRON, (*out)[1]);
    EXPECT_LE(std::abs(to.x - (from.x + 60)), 3);
    EXPECT_LE(std::abs(to.y - (from.y + 20)), 3);
    // The drag is one change: one undo puts the point back, one redo again.
    EXPECT_EQ(edited(TETRAHEDRON, drag + key("Ctrl+Z") + ENTER), TETRAHEDRON);
    EXPECT_EQ(edited(TETRAHEDRON, drag + key("Ctrl+Z") + key("Ctrl+Y") + ENTER), out);
}

TEST_F(EditScreenTest, ADragOnEmptyGroundTurnsThePictureAndAddsNothing) {
    const auto out =
        edited(TETRAHEDRON, at(300, 400) + "press\nwait 20\n" + at(340, 420) + "release\nwait 20\n" + ENTER);
    EXPECT_EQ(out, TETRAHEDRON);
}

TEST_F(EditScreenTest, ARightClickOrDeleteRemovesThePointUnderThePointer) {
    std::vector<GridPoint> five = TETRAHEDRON;
    five.push_back({40, 40, 40});
    const PicturePixel p = pixel_of(five, five[4]);
    for (const std::string& how : {RIGHT_CLICK, key("Delete")}) {
        EXPECT_EQ(edited(five, at(p.x + 2, p.y + 2) + how + ENTER), TETRAHEDRON) << how;
        // Nowhere near a point, nothing goes.
        EXPECT_EQ(edited(five, at(260, 440) + how + ENTER), five) << how;
    }
}

TEST_F(EditScreenTest, UndoAndRedoOfAnAddedPoint) {
    const std::string add = at(300, 400) + CLICK;
    EXPECT_EQ(edited(TETRAHEDRON, add + key("Ctrl+Z") + ENTER), TETRAHEDRON);
    EXPECT_EQ(edited(TETRAHEDRON, add + key("Ctrl+Z") + key("Ctrl+Y") + ENTER)->size(), 5u);
    // Undo with nothing done changes nothing.
    EXPECT_EQ(edited(TETRAHEDRON, key("Ctrl+Z") + ENTER), TETRAHEDRON);
    // The picture after the undo is the tetrahedron's again, its hull and
    // the pointer's point as before the click.
    edited(TETRAHEDRON, at(300, 400));
    const std::vector<int> before = region(STEP_PICTURE);
    edited(TETRAHEDRON, add + key("Ctrl+Z"));
    EXPECT_EQ(region(STEP_PICTURE), before);
}

// Faces lit in the step picture's colour of seen faces while a point at the
// pointer sees them; none for a point inside.
TEST_F(EditScreenTest, HoveringLightsTheFacesAPointThereSees) {
    std::vector<GridPoint> cube;
    for (int c = 0; c < 8; ++c)
        cube.push_back({int16_t(c & 1 ? 40 : 0), int16_t(c & 2 ? 40 : 0), int16_t(c & 4 ? 40 : 0)});
    const PicturePixel middle = pixel_of(cube, {20, 20, 20});
    auto lit_after = [&](const std::string& script) {
        edited(cube, script);
        return count(STEP_PICTURE.x1, STEP_PICTURE.y1, STEP_PICTURE.x2, STEP_PICTURE.y2, role_colour(Role::Seen));
    };
    EXPECT_EQ(lit_after(at(middle.x, middle.y)), 0);
    EXPECT_GT(lit_after(at(STEP_PICTURE.x1 + 10, STEP_PICTURE.y1 + 10)), 0);
}

TEST_F(EditScreenTest, ASetWithNoHullIsShownAndNotLeft) {
    const std::vector<GridPoint> three(TETRAHEDRON.begin(), TETRAHEDRON.begin() + 3);
    EXPECT_FALSE(edited(three, ENTER));
    const auto out = edited(three, at(300, 400) + CLICK + ENTER);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->size(), 4u);
    EXPECT_FALSE(edited({}, ENTER));
}

// The point drawn at a pixel, on a plane through a given point facing the
// viewer, is drawn at that pixel, in every projection and turned. The
// points span thousands of units, so the grid's rounding stays below a
// pixel.
TEST(PictureGround, ThePointFoundIsDrawnAtThePixel) {
    const std::vector<GridPoint> wide = {
        {-3000, -3000, -3000}, {3000, -3000, -3000}, {-3000, 3000, -3000}, {-3000, -3000, 3000}};
    ConstructionRecord record = edit_record(wide, false, {}, std::nullopt);
    for (int kind : {PROJ_OXY, PROJ_PERSPECTIVE, PROJ_OYZ, PROJ_OBLIQUE_OXY})
        for (bool turned : {false, true}) {
            StepView view = edit_fitted_view(wide, kind);
            if (turned) turn_view(view, 70, -40);
            for (const auto& [x, y] : {std::pair{300, 200}, {500, 420}, {230, 120}}) {
                const double through[3] = {3000, -3000, -3000};
                double p[3];
                ASSERT_TRUE(picture_ground(record, view, STEP_PICTURE, x, y, through, p)) << kind;
                record.points.push_back(
                    {{int16_t(std::lround(p[0])), int16_t(std::lround(p[1])), int16_t(std::lround(p[2]))}, 9, 0});
                const PicturePixel at =
                    picture_pixel(record, static_cast<int>(record.points.size()) - 1, view, STEP_PICTURE);
                record.points.pop_back();
                EXPECT_LE(std::abs(at.x - x), 1) << "kind " << kind << " turned " << turned;
                EXPECT_LE(std::abs(at.y - y), 1) << "kind " << kind << " turned " << turned;
            }
        }
}

}  // namespace

namespace {

// E leaves the step screen for the edit screen, any other key stays.
TEST_F(EditScreenTest, TheStepScreenIsLeftWithE) {
    for (const auto& [typed, asked] : {std::pair{"e", true}, {"E", true}, {"x", false}}) {
        FreeHull();
        build_cube();
        FreeHull();
        ReadVertices(0);
        ASSERT_EQ(DoubleTriangle(), Degeneracy::None);
        bool left_for_edit = false;
        const bool returned = run(std::string(OFF_BUTTONS) + key(typed), [&] { left_for_edit = run_step_screen(); });
        EXPECT_EQ(returned, asked) << typed;
        EXPECT_EQ(left_for_edit, asked) << typed;
    }
}

}  // namespace
