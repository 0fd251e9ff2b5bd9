// Two algorithms side by side on the same points (--compare A B).
#pragma once

#include <string>
#include <vector>

#include "algorithms/algorithms.h"
#include "layout/layout.h"
#include "view/step_picture.h"

// The two panels of the drawing area, under three rows of counters each,
// above two rows of legend (the roles of both steps).
inline constexpr int COMPARE_WORDS_Y = DRAWING_AREA.y1 + 3;
inline constexpr int COMPARE_LEGEND_Y = DRAWING_AREA.y2 - 21;
inline constexpr ScreenRect COMPARE_PANELS[2] = {
    {DRAWING_AREA.x1, DRAWING_AREA.y1 + 34, (DRAWING_AREA.x1 + DRAWING_AREA.x2) / 2 - 1, COMPARE_LEGEND_Y - 3},
    {(DRAWING_AREA.x1 + DRAWING_AREA.x2) / 2 + 1, DRAWING_AREA.y1 + 34, DRAWING_AREA.x2, COMPARE_LEGEND_Y - 3},
};

// Shows the comparison until the user goes on. The lists are left as they
// are (with the first algorithm's hull).
void run_compare_screen(const Comparison& comparison);

// The final table: a header row (empty, then the two names), then one row
// per count: its name and the two values.
std::vector<std::vector<std::string>> compare_table(const Comparison& comparison);
