// The Delaunay screen (--delaunay): a 3-D algorithm's steps on the lifted
// points, shown side by side as the lifted hull (turned by a drag, or keys
// ',' '.' and Up, Down) and as the triangulation in the plane. Its state is
// a local object; nothing lasts from one call to the next.
#pragma once

#include <string>
#include <vector>

#include "delaunay/delaunay.h"
#include "hull/construction_record.h"
#include "layout/layout.h"

// The two panels side by side in the drawing area, under two rows of words
// and above the legend: the lifted hull left, the plane right.
inline constexpr int DELAUNAY_PANELS_Y1 = DRAWING_AREA.y1 + 34, DELAUNAY_PANELS_Y2 = DRAWING_AREA.y2 - 26;
inline constexpr int DELAUNAY_MIDDLE = (DRAWING_AREA.x1 + DRAWING_AREA.x2) / 2;
inline constexpr ScreenRect DELAUNAY_LIFT_PANEL{DRAWING_AREA.x1 + 1, DELAUNAY_PANELS_Y1, DELAUNAY_MIDDLE - 1,
                                                DELAUNAY_PANELS_Y2};
inline constexpr ScreenRect DELAUNAY_PLANE_PANEL{DELAUNAY_MIDDLE + 1, DELAUNAY_PANELS_Y1, DRAWING_AREA.x2,
                                                 DELAUNAY_PANELS_Y2};

struct DelaunayRun {
    const std::vector<PlanePoint>& points;  // on the lift's grid, numbered as given
    const LiftFit& fit;                     // how the given points came onto it (for a pick)
    const Triangulation& triangulation;     // the finished triangulation
    const ConstructionRecord* record;       // the lifted construction's steps; nullptr: none
    std::string algorithm;                  // the title's name of the algorithm
    bool incremental = false;               // the engine's own construction: its steps are edge flips
};

// Steps through the run until Go on or Enter, with the plane step screen's
// buttons (plane_screen_buttons) and keys (Right, Left, Home, End, PageUp, PageDown, Space, S, F,
// L, Enter); V shows or hides the Voronoi diagram; a click on a triangle in
// the plane (a script's pick X Y) draws its circumcircle and says whether a
// point lies inside. After the last step, the finished triangulation. A
// script's voronoi NAME writes the finished diagram as NAME.tsv.
void run_delaunay_screen(const DelaunayRun& run);

// The words for a pick of triangle t, exact: "no point inside its circle",
// or which point lies inside.
std::string pick_words(const std::vector<PlanePoint>& points, const Triangle& t);
