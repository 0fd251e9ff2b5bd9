// The Delaunay screen's two pictures: the lifted points and their hull at a
// step, turned by a yaw and a tilt (lower faces in one colour, upper in
// another), and the plane with the triangles so far, the points' 2-D hull,
// a picked triangle's circumcircle and the Voronoi diagram.
#pragma once

#include <vector>

#include "delaunay/lift_steps.h"
#include "delaunay/voronoi.h"
#include "layout/layout.h"
#include "view/plane_picture.h"

inline constexpr int LOWER_FACE_COLOUR = 3;  // CYAN
inline constexpr int UPPER_FACE_COLOUR = 8;  // DARKGRAY
inline constexpr int MADE_COLOUR = 14;       // YELLOW
inline constexpr int GOING_COLOUR = 12;      // LIGHTRED
inline constexpr int CIRCLE_COLOUR = 15;     // WHITE
inline constexpr int VORONOI_COLOUR = 13;    // LIGHTMAGENTA

// How the lifted picture is turned: about the vertical by yaw, then tilted
// towards the viewer by tilt (0 looks from the side, pi/2 from above).
struct LiftTurn {
    double yaw = 0.5, tilt = 0.45;
};
// A drag of (dx, dy) pixels turns it: right turns the yaw, down tilts it
// towards a view from above (held within 0 .. pi/2).
void turn_lift(LiftTurn& turn, int dx, int dy);

struct LiftPicture {
    const std::vector<PlanePoint>& points;
    const ConstructionRecord* record;  // nullptr: only the finished triangulation
    int step;                          // the record's step shown (its last for the end)
    std::vector<StepTriangle> shown;   // the plane's triangles at the step
    int point = -1;                    // the step's point (input number), or -1
};

struct PlaneMarks {
    const std::vector<int>* corners = nullptr;          // the 2-D hull, drawn when given
    const Triangle* picked = nullptr;                   // with its circumcircle
    const std::vector<VoronoiEdge>* voronoi = nullptr;  // drawn when given
    bool labels = false;
};

// Draws the lifted panel into rect. Returns its legend.
std::vector<PlaneLegendEntry> draw_lift_panel(const LiftPicture& picture, const LiftTurn& turn, const ScreenRect& rect);
// Draws the plane panel into rect with fit. Returns its legend.
std::vector<PlaneLegendEntry> draw_plane_panel(const LiftPicture& picture, const PlaneMarks& marks, const PlaneFit& fit,
                                               const ScreenRect& rect);
