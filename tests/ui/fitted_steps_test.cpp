// The step screen of a file whose points do not fit the drawing area at one
// pixel per unit: every step keeps to the drawing area (its title to the
// strip), as the other views do.
#include <string>

#include "points/point_file.h"
#include "ui/construction_record.h"
#include "ui/steps.h"
#include "ui_fixture.h"
#include "view/fit.h"

namespace {

using FittedStepsTest = UiTest;

bool outside(int x, int y, const ScreenRect& r) { return x < r.x1 || x > r.x2 || y < r.y1 || y > r.y2; }

TEST_F(FittedStepsTest, EveryStepKeepsToTheDrawingArea)
{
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
        Step s{0, StepPhase::Sees};
        do {
            draw_step(record, s, kind);
            ++steps;
            int changed = 0;
            for (int y = 0; y < SCREEN_HEIGHT; ++y)
                for (int x = 0; x < SCREEN_WIDTH; ++x)
                    changed += outside(x, y, DRAWING_AREA) && outside(x, y, TITLE_STRIP) && getpixel(x, y) != BLUE;
            EXPECT_EQ(changed, 0) << "projection " << kind << ", visit " << s.visit;
        } while (next_step(record, s));
    }
    EXPECT_GT(steps, 100);
}

}  // namespace
