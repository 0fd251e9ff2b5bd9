// The step screen of a file whose points do not fit the drawing area at one
// pixel per unit: every step keeps to the drawing area (its title to the
// strip), as the other views do.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "points/point_file.h"
#include "hull/construction_record.h"
#include "ui/steps.h"
#include "ui_fixture.h"
#include "view/fit.h"
#include "view/step_picture.h"

namespace {

using FittedStepsTest = UiTest;

bool outside(int x, int y, const ScreenRect& r) { return !contains(r, x, y); }

TEST_F(FittedStepsTest, EveryStepKeepsToTheDrawingArea) {
    const PointFile file = read_point_file(std::string(HULLDEMO_SOURCE_DIR) + "/examples/coplanar.txt");
    ASSERT_EQ(file.error, "");
    ReadPointList(file.points);
    fit_view_to_points();
    ASSERT_TRUE(view_fit.active);
    ASSERT_EQ(DoubleTriangle(), Degeneracy::None);
    const ConstructionRecord record = record_construction();
    setcolor(BLUE);  // bar3d's outline
    setfillstyle(SOLID_FILL, BLUE);
    bar3d(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 0, 0);
    int steps = 0;
    for (int kind : {PROJ_PERSPECTIVE, PROJ_OBLIQUE_OXY}) {
        for (int s = 0; s < static_cast<int>(record.steps.size()); ++s) {
            draw_step(record, s, fitted_view(kind), true);
            ++steps;
            // The frame buffer read directly: a step's check costs one pass
            // over it rather than a call a pixel.
            const uint8_t* screen = framebuffer();
            int changed = 0;
            for (int y = 0; y < SCREEN_HEIGHT; ++y)
                for (int x = 0; x < SCREEN_WIDTH; ++x)
                    changed += screen[y * SCREEN_WIDTH + x] != BLUE && outside(x, y, DRAWING_AREA) &&
                               outside(x, y, TITLE_STRIP);
            EXPECT_EQ(changed, 0) << "projection " << kind << ", step " << s;
        }
    }
    EXPECT_GT(steps, 100);
}

// The fitted picture of the points spans at least 90 % of the picture's
// width or height, whichever binds, whatever the points' range.
TEST_F(FittedStepsTest, ThePictureSpansMostOfTheDrawingArea) {
    const std::vector<std::array<tCoord, 3>> wide = {
        {-1000, -900, -800}, {1000, 900, 800}, {1000, -900, 0}, {-1000, 900, 800}, {0, 0, -800}};
    struct Case {
        const char* name;
        int random;  // points made by the program, 0 for the cube, -1 for the wide list
    };
    for (const Case& c : {Case{"cube", 0}, Case{"30 random points", 30}, Case{"large range", -1}}) {
        if (c.random >= 0)
            ReadVertices(static_cast<int16_t>(c.random));
        else
            ReadPointList(wide);
        ASSERT_EQ(DoubleTriangle(), Degeneracy::None) << c.name;
        const ConstructionRecord made = record_construction();
        FreeHull();
        // The same points, every one still to come, so that each shows in
        // one colour.
        ConstructionRecord record;
        for (RecordedInput in : made.points) record.points.push_back({in.point, in.vnum, 1});
        begin_step(record, "start");
        for (int kind : {PROJ_PERSPECTIVE, PROJ_OXY, PROJ_OBLIQUE_OXY, PROJ_OYZ}) {
            cleardevice();
            draw_step_picture(record, 0, fitted_view(kind), STEP_PICTURE);
            int left = SCREEN_WIDTH, right = -1, top = SCREEN_HEIGHT, bottom = -1;
            for (int y = 0; y < SCREEN_HEIGHT; ++y)
                for (int x = 0; x < SCREEN_WIDTH; ++x)
                    if (getpixel(x, y) == TO_COME_COLOUR)
                        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                        bottom = std::max(bottom, y);
            ASSERT_LE(left, right) << c.name;
            const double across = (right - left + 1.0) / (STEP_PICTURE.x2 - STEP_PICTURE.x1 + 1);
            const double down = (bottom - top + 1.0) / (STEP_PICTURE.y2 - STEP_PICTURE.y1 + 1);
            EXPECT_GE(std::max(across, down), 0.9) << c.name << ", projection " << kind;
        }
    }
}

}  // namespace
