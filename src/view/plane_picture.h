// The plane's points fitted into a rectangle of the screen, and one step of
// a plane algorithm drawn there: the points, the stack or chain the step
// left, what it concerns, and the legend of what was drawn.
#pragma once

#include <string>
#include <vector>

#include "layout/layout.h"
#include "plane/plane.h"

// The colour of a hull in the plane, on every plane picture.
inline constexpr int PLANE_HULL_COLOUR = 10;  // LIGHTGREEN

// How points map into a rectangle: one scale for x and y (y up), centred.
struct PlaneFit {
    ScreenRect area{};
    double scale = 1;
    double centre_x = 0, centre_y = 0;
    int x(const PlanePoint& p) const;
    int y(const PlanePoint& p) const;
};

// The points' bounding box fitted into area, a margin inside it for labels.
PlaneFit fit_plane_points(const std::vector<PlanePoint>& points, const ScreenRect& area);

struct PlaneLegendEntry {
    std::string name;
    int colour;
    friend bool operator==(const PlaneLegendEntry&, const PlaneLegendEntry&) = default;
};

// Step s of hull.steps (0-based) over the points, or the finished hull when
// s is steps.size(); labels numbers each point with its index. Returns the
// legend: one entry for each kind of thing drawn, in the order drawn.
std::vector<PlaneLegendEntry> draw_plane_step(const std::vector<PlanePoint>& points, const PlaneHull& hull,
                                              std::size_t s, const PlaneFit& fit, bool labels);

// Steps whose chain is a pair of points (a line tested, a tangent, an edge
// seen) rather than a stack or a chain of the hull.
bool plane_step_is_pair(const PlaneStep& step);
