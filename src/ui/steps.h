// The construction watched step by step: the titles, words and screens of
// the steps of a recorded construction, in the screen's layout.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "hull/construction_record.h"
#include "layout/layout.h"
#include "ui/step_player.h"
#include "view/step_picture.h"
#include "view/view.h"

// Where the step screen draws in the drawing area: three rows of words at
// the top, the picture, the legend in two rows at the bottom.
inline constexpr int STEP_WORDS_X = DRAWING_AREA.x1 + 4, STEP_WORDS_Y = DRAWING_AREA.y1 + 3;
inline constexpr ScreenRect STEP_PICTURE{DRAWING_AREA.x1, DRAWING_AREA.y1 + 34, DRAWING_AREA.x2, DRAWING_AREA.y2 - 24};
inline constexpr int STEP_LEGEND_Y = DRAWING_AREA.y2 - 21;
// Below the menu column: the status line, with the play speed and the zoom.
inline constexpr ScreenRect STEP_STATUS{0, 462, 210, 479};

// On the step and compare screens, keys 1-4 pick the projections in the
// order of the main menu's buttons.
inline constexpr ProjectionKind KEY_KINDS[4] = {PROJ_OXY, PROJ_PERSPECTIVE, PROJ_OYZ, PROJ_OBLIQUE_OXY};

// The visit of step s: the number, from 1, of the last point visited (seen
// from the hull or found inside) at or before it; 0 before the first.
int step_visit(const ConstructionRecord& record, int s);
// The number of step s among the steps shown (finer: the finer steps too),
// from 1 (the shown steps at or before it), and how many are shown.
std::pair<int, int> step_ordinal(const ConstructionRecord& record, int s, bool finer);

// The title strip's text for step s, e.g. "*** Point 17: sees 3 faces ***",
// the point by its number in the input.
std::string step_title(const ConstructionRecord& record, int s);

// The words above the picture: "step k of K" and the hull's V, E, F after
// the step (finer: whether the finer steps are counted), then the point's
// number and coordinates ("" for a step without a point).
std::string step_words(const ConstructionRecord& record, int s, bool finer);
std::string step_point(const ConstructionRecord& record, int s);
// The step's own words after their first "; ", the counts the title leaves
// out (the title strip shows what comes before); "" when none.
std::string step_detail(const ConstructionRecord& record, int s);

// The title strip with text centred in the banners' colour and font, at
// size 3, or 2 when it would not fit the strip.
void draw_title(const std::string& text);
// The title strip with step s's title.
void draw_step_title(const ConstructionRecord& record, int s);

// Clears the drawing area and writes the title strip, then draws step s:
// the words, the picture under view, the legend.
void draw_step(const ConstructionRecord& record, int s, const StepView& view, bool finer);

// The help screen's lines for the step screen's own keys (beside
// player_key_help()).
std::span<const KeyHelp> step_screen_key_help();

// The last screen, after the last step: what was built.
void draw_last_screen(const ConstructionRecord& record);
// Its lines, e.g. "points 30", "hull vertices 12", ...
std::vector<std::string> last_screen_lines(const ConstructionRecord& record);
