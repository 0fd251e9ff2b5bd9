// Views of points that do not fit the drawing area at one pixel per unit:
// which sets are fitted, nothing drawn outside the drawing area in any view,
// and golden pictures of a fitted perspective and rotation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/layout.h"
#include "points/point_file.h"
#include "support/golden.h"
#include "view/fit.h"
#include "view/view.h"
#include "view_fixture.h"

namespace {

class FitTest : public ::testing::Test {
protected:
    void SetUp() override { fresh_program(); }
    void TearDown() override { fresh_program(); }

    // The hull of a file's points, and the decision whether to fit its views.
    static void BuildFrom(const PointFile& file)
    {
        ASSERT_EQ(file.error, "");
        ReadPointList(file.points);
        DoubleTriangle();
        ConstructHull();
        fit_view_to_points();
    }
    static PointFile Example(const char* name)
    {
        return read_point_file(std::string(HULLDEMO_SOURCE_DIR) + "/examples/" + name);
    }
};

bool outside_drawing_area(int x, int y)
{
    return x < DRAWING_AREA.x1 || x > DRAWING_AREA.x2 || y < DRAWING_AREA.y1 || y > DRAWING_AREA.y2;
}

// The pixels outside the drawing area that differ from before.
int changed_outside(const std::vector<uint8_t>& before)
{
    const std::vector<uint8_t> now = snapshot();
    int n = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            n += outside_drawing_area(x, y) && now[y * SCREEN_WIDTH + x] != before[y * SCREEN_WIDTH + x];
    return n;
}

struct FitCase {
    const char* what;
    std::string text;
    bool fitted;
};

TEST_F(FitTest, OnlySetsThatDoNotFitAreFitted)
{
    const FitCase cases[] = {
        {"the cube", "0 0 0\n0 50 0\n50 50 0\n50 0 0\n0 0 50\n0 50 50\n50 50 50\n50 0 50\n", false},
        {"large, but inside every projection", "-150 -100 -100\n0 180 -100\n0 -100 180\n50 0 0\n", false},
        {"beyond the top of the area", "0 0 0\n10 0 0\n0 10 0\n0 0 190\n", true},
        {"left of the area, on OXY", "-210 0 0\n10 0 0\n0 10 0\n0 0 10\n", true},
        {"at the perspective eye's plane", "250 0 0\n0 10 0\n0 0 10\n0 0 0\n", true},
        {"decimals mapped onto the grid", "0 0 0\n0.5 0 0\n0 0.5 0\n0 0 0.5\n", true},
    };
    for (const FitCase& c : cases) {
        fresh_program();
        BuildFrom(parse_point_text(c.text, "in.txt"));
        EXPECT_EQ(view_fit.active, c.fitted) << c.what;
        if (c.fitted) {
            EXPECT_LE(view_fit.scale, 1) << c.what;
        }
    }
}

// Every view of each file, over a screen painted all over: the pixels outside
// the drawing area stay as they were.
TEST_F(FitTest, NothingIsDrawnOutsideTheDrawingArea)
{
    std::string model;  // a wide flat set of decimals, mapped onto the grid
    for (int i = 0; i < 60; ++i)
        model += std::to_string(-3 + 0.1 * i) + " " + std::to_string((i * 37 % 60) * 0.05) + " " +
                 std::to_string((i * i % 13) * 0.01) + "\n";
    const PointFile files[] = {Example("coplanar.txt"), Example("all-on-hull.txt"), parse_point_text(model, "model")};
    for (const PointFile& file : files) {
        fresh_program();
        BuildFrom(file);
        ASSERT_TRUE(view_fit.active);
        setfillstyle(SOLID_FILL, YELLOW);
        bar3d(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 0, 0);
        const std::vector<uint8_t> before = snapshot();
        for (int p : {PROJ_PERSPECTIVE, PROJ_OXY, PROJ_OBLIQUE_OXY, PROJ_OYZ}) {
            draw_hull_wireframe(p);
            EXPECT_EQ(changed_outside(before), 0) << "projection " << p;
        }
        build_matrices();
        for (int step = 0; step < 12; ++step) {
            rotate_step(step * 7 % 3);
            draw_matrix_wireframe();
            EXPECT_EQ(changed_outside(before), 0) << "rotation step " << step;
            fill_visible_faces(step % 2 == 0 ? MAPPING_A : MAPPING_B);
            EXPECT_EQ(changed_outside(before), 0) << "filled faces, step " << step;
        }
    }
}

// Clipping keeps a drawing that does run off the area to it.
TEST_F(FitTest, DrawingsAreClippedToTheArea)
{
    BuildFrom(Example("coplanar.txt"));
    const std::vector<uint8_t> before = snapshot();
    view_fit.scale *= 40;  // far too large: the picture runs off every side
    draw_hull_wireframe(PROJ_OXY);
    build_matrices();
    fill_visible_faces(MAPPING_A);
    EXPECT_EQ(changed_outside(before), 0);
    EXPECT_NE(snapshot(), before);
}

TEST_F(FitTest, GoldenPerspectiveAndRotationOfASetThatDoesNotFit)
{
    BuildFrom(Example("all-on-hull.txt"));
    show_projection_banner(BANNER_PERSPECTIVE);
    draw_hull_wireframe(PROJ_PERSPECTIVE);
    expect_golden("fitted-perspective");
    clear_drawing_area();
    build_matrices();
    rotate_step(AXIS_OX);
    show_rotation_banner(BANNER_OX);
    draw_matrix_wireframe();
    expect_golden("fitted-rotation-ox");
}

}  // namespace
