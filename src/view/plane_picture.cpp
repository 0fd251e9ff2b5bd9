// One step of a plane algorithm, drawn into its rectangle.
#include "view/plane_picture.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/graphics.h"

namespace {

constexpr int MARGIN = 14;  // room for a label beside a point at the edge

// The colours of the picture; the legend names them as drawn.
constexpr int POINT_COLOUR = LIGHTGRAY;
constexpr int CHAIN_COLOUR = LIGHTCYAN;
constexpr int PAIR_COLOUR = YELLOW;
constexpr int POINT_OF_STEP_COLOUR = LIGHTRED;
constexpr int HULL_COLOUR = PLANE_HULL_COLOUR;
constexpr int GROUP_COLOUR = MAGENTA;
constexpr int LABEL_COLOUR = DARKGRAY;

// Step names whose chain gets a side from its last point back to its first; the chain of another
// step, such as "sorted", stays open.
bool closed_chain(std::string_view what) {
    return what == "hull" || what == "merged" || what == "group" || what == "halves" || what == "triangle" ||
           what == "add" || what == "inside" || what == "furthest" || what == "discard";
}

// Fills a square of 2 * half + 1 pixels a side: half 1 gives 3 x 3, half 2 gives 5 x 5. The depth
// of 0 keeps bar3d flat.
void dot(int x, int y, int colour, int half) {
    setcolor(colour);
    setfillstyle(SOLID_FILL, colour);
    bar3d(x - half, y - half, x + half, y + half, 0, 0);
}

void polyline(const std::vector<PlanePoint>& points, const std::vector<int>& chain, const PlaneFit& fit, bool closed,
              int colour);

// Each of the chains between breaks on its own.
void polylines(const std::vector<PlanePoint>& points, const std::vector<int>& chains, const PlaneFit& fit, bool closed,
               int colour) {
    std::vector<int> one;
    for (std::size_t i = 0; i <= chains.size(); ++i) {
        if (i < chains.size() && chains[i] != PLANE_CHAIN_BREAK) {
            one.push_back(chains[i]);
            continue;
        }
        polyline(points, one, fit, closed, colour);
        one.clear();
    }
}

void polyline(const std::vector<PlanePoint>& points, const std::vector<int>& chain, const PlaneFit& fit, bool closed,
              int colour) {
    setcolor(colour);
    // Written as i + 1 < size because size - 1 would wrap round on an empty chain.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const PlanePoint& a = points[std::size_t(chain[i])];
        const PlanePoint& b = points[std::size_t(chain[i + 1])];
        line(fit.x(a), fit.y(a), fit.x(b), fit.y(b));
    }
    // With two points the closing side would only retrace the one line.
    if (closed && chain.size() > 2) {
        const PlanePoint& a = points[std::size_t(chain.back())];
        const PlanePoint& b = points[std::size_t(chain.front())];
        line(fit.x(a), fit.y(a), fit.x(b), fit.y(b));
    }
}

// The last step up to s whose chain is a stack or chain, not a pair.
const PlaneStep* chain_before(const PlaneHull& hull, std::size_t s) {
    // The test comes before the decrement, so the unsigned index goes from s down to 0 and stops
    // there. Step s itself counts when it is no pair, and s must be a valid step.
    for (std::size_t t = s + 1; t-- > 0;)
        if (!plane_step_is_pair(hull.steps[t]) && !hull.steps[t].chain.empty()) return &hull.steps[t];
    return nullptr;
}

}  // namespace

int PlaneFit::x(const PlanePoint& p) const {
    return int(std::lround((area.x1 + area.x2) / 2.0 + (p.x - centre_x) * scale));
}

// Subtracts because rows grow downwards while the plane's y grows upwards.
int PlaneFit::y(const PlanePoint& p) const {
    return int(std::lround((area.y1 + area.y2) / 2.0 - (p.y - centre_y) * scale));
}

// One scale serves both axes, so the shape isn't distorted. Without points the fit keeps its
// defaults and only the area is set.
PlaneFit fit_plane_points(const std::vector<PlanePoint>& points, const ScreenRect& area) {
    PlaneFit fit;
    fit.area = area;
    if (points.empty()) return fit;
    // Held in 64 bits, so that the span of far apart 32-bit coordinates can't overflow.
    int64_t lo_x = points[0].x, hi_x = lo_x, lo_y = points[0].y, hi_y = lo_y;
    for (const PlanePoint& p : points) {
        lo_x = std::min<int64_t>(lo_x, p.x), hi_x = std::max<int64_t>(hi_x, p.x);
        lo_y = std::min<int64_t>(lo_y, p.y), hi_y = std::max<int64_t>(hi_y, p.y);
    }
    fit.centre_x = (double(lo_x) + double(hi_x)) / 2;
    fit.centre_y = (double(lo_y) + double(hi_y)) / 2;
    const double w = double(area.x2 - area.x1 - 2 * MARGIN), h = double(area.y2 - area.y1 - 2 * MARGIN);
    const double sx = hi_x > lo_x ? w / double(hi_x - lo_x) : 1, sy = hi_y > lo_y ? h / double(hi_y - lo_y) : 1;
    // The smaller scale wins, so both spans fit: 200 x 100 free pixels and a span of 50 x 10 give
    // 4 and 10, hence 4. An axis without extent takes the other's scale, which avoids a division
    // by zero; a single point ends up with 1.
    fit.scale = std::min(hi_x > lo_x ? sx : sy, hi_y > lo_y ? sy : sx);
    return fit;
}

// Steps whose chain is a pair of points to be drawn over the chain so far. chain_before skips
// them, so the last real chain stays on screen while they are shown.
bool plane_step_is_pair(const PlaneStep& step) {
    const std::string_view w = step.what;
    return w == "candidate" || w == "walk lower" || w == "walk upper" || w == "lower tangent" || w == "upper tangent" ||
           w == "visible" || w == "tangents" || w == "tangent" || w == "extremes";
}

// Paints in layers, later ones over earlier ones: groups, chain or hull, pair, dots, labels. An s
// at or past the number of steps shows the finished hull from hull.corners instead of a step.
std::vector<PlaneLegendEntry> draw_plane_step(const std::vector<PlanePoint>& points, const PlaneHull& hull,
                                              std::size_t s, const PlaneFit& fit, bool labels) {
    std::vector<PlaneLegendEntry> legend;
    // Adds each name and colour once, so the legend lists what was drawn in the order it first
    // appeared.
    auto drawn = [&](const std::string& name, int colour) {
        const PlaneLegendEntry e{name, colour};
        if (std::find(legend.begin(), legend.end(), e) == legend.end()) legend.push_back(e);
    };
    // Stays in force until the reset at the end, so a return added in between would have to reset
    // it too.
    set_clip_rect(fit.area.x1, fit.area.y1, fit.area.x2, fit.area.y2);
    const bool finished = s >= hull.steps.size();
    const PlaneStep* step = finished ? nullptr : &hull.steps[s];

    // Chan's groups of the guess in force, their hulls under the march.
    if (!finished) {
        std::vector<const PlaneStep*> groups;
        for (std::size_t t = 0; t <= s; ++t) {
            const std::string_view w = hull.steps[t].what;
            // A new guess drops the groups of the one before: after guess, group, group, guess,
            // group only the last group is drawn.
            if (w.substr(0, 6) == "guess ") groups.clear();
            if (w == "group") groups.push_back(&hull.steps[t]);
        }
        for (const PlaneStep* g : groups) polyline(points, g->chain, fit, true, GROUP_COLOUR);
        if (!groups.empty()) drawn("groups", GROUP_COLOUR);
    }
    // The stack or chain so far, or the hull.
    if (finished) {
        polyline(points, hull.corners, fit, true, HULL_COLOUR);
        drawn("hull", HULL_COLOUR);
    } else if (const PlaneStep* chain = chain_before(hull, s)) {
        const bool is_hull = chain->what == "hull";
        polylines(points, chain->chain, fit, closed_chain(chain->what), is_hull ? HULL_COLOUR : CHAIN_COLOUR);
        drawn(is_hull ? "hull" : chain->what == "sorted" ? "order" : "chain", is_hull ? HULL_COLOUR : CHAIN_COLOUR);
    }
    // A pair: the line tested, the tangent, the edge seen.
    if (step != nullptr && plane_step_is_pair(*step) && step->chain.size() == 2) {
        std::vector<int> pair = step->chain;
        // Bends the line through the step's point: chain {4, 9} with point 6 is drawn as 4-6-9.
        if (step->what == "tangents" && step->point >= 0) pair = {step->chain[0], step->point, step->chain[1]};
        polyline(points, pair, fit, false, PAIR_COLOUR);
        drawn(step->what, PAIR_COLOUR);
    }
    // The points, their numbers, and the step's own point.
    for (std::size_t i = 0; i < points.size(); ++i) dot(fit.x(points[i]), fit.y(points[i]), POINT_COLOUR, 1);
    drawn("points", POINT_COLOUR);
    if (finished)
        for (int c : hull.corners) dot(fit.x(points[std::size_t(c)]), fit.y(points[std::size_t(c)]), HULL_COLOUR, 2);
    // A negative point means the step has none; its larger dot covers the plain one drawn above.
    if (step != nullptr && step->point >= 0) {
        const PlanePoint& p = points[std::size_t(step->point)];
        dot(fit.x(p), fit.y(p), POINT_OF_STEP_COLOUR, 2);
        drawn("point", POINT_OF_STEP_COLOUR);
    }
    if (labels) {
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        setcolor(LABEL_COLOUR);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::string n = std::to_string(i);
            // The label is the point's index in the input, set right of and above its dot so as
            // not to cover it.
            outtextxy(fit.x(points[i]) + 4, fit.y(points[i]) - 10, n.c_str());
        }
    }
    reset_clip_rect();
    return legend;
}
