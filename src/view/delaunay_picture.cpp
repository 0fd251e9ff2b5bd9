/*
 * Draws a step of a triangulation in two panels: the points lifted into space and turned by the
 * user, and the same triangles flat in the plane. Both panels clear their rectangle, clip to it,
 * paint from the back to the front and return the legend entries for what they drew. Later strokes
 * cover earlier ones, so the order of the loops decides which colour a shared edge keeps. The
 * lifted view works out its own scale from the points, while the plane view takes its fit from the
 * caller.
 */
#include "view/delaunay_picture.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics.h"

namespace {

constexpr int POINT_COLOUR = LIGHTGRAY;
constexpr int STEP_POINT_COLOUR = WHITE;
constexpr int LABEL_COLOUR = DARKGRAY;
// Above this count the plane panel draws single pixels: 400 points are still dots, 401 are not.
constexpr std::size_t MANY_POINTS = 400;

int part_colour(StepTriangle::Part part) {
    return part == StepTriangle::Made ? MADE_COLOUR : part == StepTriangle::Going ? GOING_COLOUR : LOWER_FACE_COLOUR;
}

void segment(int x1, int y1, int x2, int y2, int colour) {
    setcolor(colour);
    line(x1, y1, x2, y2);
}

// A square of 3 by 3 pixels centred on the point.
void dot(int x, int y, int colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) putpixel(x + dx, y + dy, colour);
}

// The lifted points in the unit cube about their centre, turned.
struct LiftProjection {
    double cx = 0, cy = 0, cz = 0, r = 1, rz = 1;
    double cos_yaw = 1, sin_yaw = 0, cos_tilt = 1, sin_tilt = 0;
    double scale = 1;
    int ox = 0, oy = 0;

    // Reads points[0] to start the bounds, so the list must not be empty; draw_lift_panel returns
    // before this when it is.
    LiftProjection(const std::vector<PlanePoint>& points, const LiftTurn& turn, const ScreenRect& rect) {
        double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0, z0 = lift(points[0])[2], z1 = z0;
        for (const PlanePoint& p : points) {
            const double z = lift(p)[2];
            x0 = std::min(x0, double(p.x)), x1 = std::max(x1, double(p.x));
            y0 = std::min(y0, double(p.y)), y1 = std::max(y1, double(p.y));
            z0 = std::min(z0, z), z1 = std::max(z1, z);
        }
        cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, cz = (z0 + z1) / 2;
        // x and y share one radius, which keeps the proportions of the plane, while the height has
        // its own because it can span a far larger range. The floor of 1 avoids a division by zero
        // when all points coincide or have equal height.
        r = std::max({(x1 - x0) / 2, (y1 - y0) / 2, 1.0});
        rz = std::max((z1 - z0) / 2, 1.0);
        cos_yaw = std::cos(turn.yaw), sin_yaw = std::sin(turn.yaw);
        cos_tilt = std::cos(turn.tilt), sin_tilt = std::sin(turn.tilt);
        // The turned cube's corners stay within sqrt(3) of the centre.
        scale = std::min(rect.x2 - rect.x1, rect.y2 - rect.y1) / 2.0 / 1.75;
        ox = (rect.x1 + rect.x2) / 2, oy = (rect.y1 + rect.y2) / 2;
    }
    // The tilt turns about the screen's horizontal axis, so only the yaw enters here.
    int x(const PlanePoint& p) const {
        const double u = (p.x - cx) / r, v = (p.y - cy) / r;
        return ox + int(std::lround(scale * (u * cos_yaw - v * sin_yaw)));
    }
    // At tilt 0 the height alone sets the row, a view from the side; at a quarter turn only the
    // depth does, a view from above. The result is subtracted because screen rows grow downwards.
    int y(const PlanePoint& p) const {
        const double u = (p.x - cx) / r, v = (p.y - cy) / r, w = (lift(p)[2] - cz) / rz;
        const double depth = u * sin_yaw + v * cos_yaw;
        return oy - int(std::lround(scale * (w * cos_tilt + depth * sin_tilt)));
    }
};

// Cuts the segment to rect (Liang-Barsky); false when none of it is inside.
// Far ends (a Voronoi vertex of a thin triangle) never reach the pixels.
bool clip(double& x1, double& y1, double& x2, double& y2, const ScreenRect& rect) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - rect.x1, rect.x2 - x1, y1 - rect.y1, rect.y2 - y1};
    for (int k = 0; k < 4; ++k) {
        // Parallel to this edge: there is no crossing to compute, and the segment is either wholly
        // outside it or not limited by it.
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        // A negative p means the segment enters across this edge, a positive one that it leaves.
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    // The old start is kept because both new ends are computed from it, and x1 and y1 are
    // overwritten first.
    const double ax = x1, ay = y1;
    x1 = ax + t0 * dx, y1 = ay + t0 * dy, x2 = ax + t1 * dx, y2 = ay + t1 * dy;
    return true;
}

// bar3d outlines the bar in the drawing colour, so that is set to black as well as the fill.
void clear(const ScreenRect& rect) {
    setcolor(BLACK);
    setfillstyle(SOLID_FILL, BLACK);
    bar3d(rect.x1, rect.y1, rect.x2, rect.y2, 0, 0);
}

struct Legend {
    std::vector<PlaneLegendEntry> entries;
    // Repeated entries are dropped and the first order is kept, so callers may add one for each
    // triangle they meet.
    void add(const char* name, int colour) {
        const PlaneLegendEntry e{name, colour};
        if (std::find(entries.begin(), entries.end(), e) == entries.end()) entries.push_back(e);
    }
};

// Two loops rather than one, so that "new" stands before "goes" whatever the order of the
// triangles.
void add_parts(Legend& legend, const std::vector<StepTriangle>& shown) {
    for (const StepTriangle& t : shown)
        if (t.part == StepTriangle::Made) legend.add("new", MADE_COLOUR);
    for (const StepTriangle& t : shown)
        if (t.part == StepTriangle::Going) legend.add("goes", GOING_COLOUR);
}

}  // namespace

// One unit of movement turns by 0.01 radian. The yaw may run on without limit, but the tilt stops
// at the side view and the top view: 1.5 moved by 20 would be 1.7 and is held at about 1.571.
void turn_lift(LiftTurn& turn, int dx, int dy) {
    turn.yaw += dx * 0.01;
    turn.tilt = std::clamp(turn.tilt + dy * 0.01, 0.0, M_PI / 2);
}

std::vector<PlaneLegendEntry> draw_lift_panel(const LiftPicture& pic, const LiftTurn& turn, const ScreenRect& rect) {
    Legend legend;
    clear(rect);
    if (pic.points.empty()) return {};
    set_clip_rect(rect.x1, rect.y1, rect.x2, rect.y2);
    const LiftProjection at(pic.points, turn, rect);
    const auto edges = [&](const std::array<int, 3>& c, int colour) {
        for (int k = 0; k < 3; ++k) {
            const PlanePoint &a = pic.points[c[k]], &b = pic.points[c[(k + 1) % 3]];
            segment(at.x(a), at.y(a), at.x(b), at.y(b), colour);
        }
    };
    // The upper faces alive at this step go first, so that the triangles are drawn over them.
    if (pic.record) {
        bool upper = false;
        for (int i = 0; i < int(pic.record->faces.size()); ++i)
            if (alive(pic.record->faces[i], pic.step) && !lower_record_face(pic.points, *pic.record, i)) {
                edges(face_points(*pic.record, i), UPPER_FACE_COLOUR);
                upper = true;
            }
        if (upper) legend.add("upper", UPPER_FACE_COLOUR);
    }
    // Kept triangles are drawn in the first pass and the others in the second, so an edge shared
    // with a new or going triangle ends in that triangle's colour.
    for (int pass = 0; pass < 2; ++pass)
        for (const StepTriangle& t : pic.shown)
            if ((t.part == StepTriangle::Kept) == (pass == 0)) edges(t.corners, part_colour(t.part));
    if (!pic.shown.empty()) legend.add("triangles", LOWER_FACE_COLOUR);
    add_parts(legend, pic.shown);
    for (const PlanePoint& p : pic.points) putpixel(at.x(p), at.y(p), POINT_COLOUR);
    if (pic.point >= 0) dot(at.x(pic.points[pic.point]), at.y(pic.points[pic.point]), STEP_POINT_COLOUR);
    reset_clip_rect();
    return legend.entries;
}

std::vector<PlaneLegendEntry> draw_plane_panel(const LiftPicture& pic, const PlaneMarks& marks, const PlaneFit& fit,
                                               const ScreenRect& rect) {
    Legend legend;
    clear(rect);
    set_clip_rect(rect.x1, rect.y1, rect.x2, rect.y2);
    const auto at = [&](const PlanePoint& p) { return std::pair{fit.x(p), fit.y(p)}; };
    // Maps by the fit in doubles and rounds only after clipping, since a far end might not fit an
    // int.
    const auto plane_segment = [&](Centre a, Centre b, int colour) {
        const double cx = (fit.area.x1 + fit.area.x2) / 2.0, cy = (fit.area.y1 + fit.area.y2) / 2.0;
        double x1 = cx + (a.x - fit.centre_x) * fit.scale, y1 = cy - (a.y - fit.centre_y) * fit.scale;
        double x2 = cx + (b.x - fit.centre_x) * fit.scale, y2 = cy - (b.y - fit.centre_y) * fit.scale;
        if (clip(x1, y1, x2, y2, rect))
            segment(int(std::lround(x1)), int(std::lround(y1)), int(std::lround(x2)), int(std::lround(y2)), colour);
    };
    if (marks.voronoi) {
        for (const VoronoiEdge& e : *marks.voronoi) plane_segment(e.from, e.to, VORONOI_COLOUR);
        legend.add("Voronoi", VORONOI_COLOUR);
    }
    for (int pass = 0; pass < 2; ++pass)
        for (const StepTriangle& t : pic.shown) {
            if ((t.part == StepTriangle::Kept) != (pass == 0)) continue;
            for (int k = 0; k < 3; ++k) {
                const auto [x1, y1] = at(pic.points[t.corners[k]]);
                const auto [x2, y2] = at(pic.points[t.corners[(k + 1) % 3]]);
                segment(x1, y1, x2, y2, part_colour(t.part));
            }
        }
    if (!pic.shown.empty()) legend.add("triangles", LOWER_FACE_COLOUR);
    add_parts(legend, pic.shown);
    // The modulo joins the last corner to the first. A single corner has no edge to draw, so it
    // adds no legend entry either.
    if (marks.corners && marks.corners->size() > 1) {
        const std::vector<int>& c = *marks.corners;
        for (std::size_t k = 0; k < c.size(); ++k) {
            const auto [x1, y1] = at(pic.points[c[k]]);
            const auto [x2, y2] = at(pic.points[c[(k + 1) % c.size()]]);
            segment(x1, y1, x2, y2, PLANE_HULL_COLOUR);
        }
        legend.add("hull", PLANE_HULL_COLOUR);
    }
    if (marks.picked) {
        const Triangle& t = *marks.picked;
        const PlanePoint a = pic.points[t[0]], b = pic.points[t[1]], c = pic.points[t[2]];
        const Centre o = circumcentre(a, b, c);
        const double radius = std::hypot(a.x - o.x, a.y - o.y);
        // The circle is drawn as 96 chords of 3.75 degrees, the last ending where the first began.
        // Each goes through plane_segment, so a circle much larger than the panel is cut chord by
        // chord.
        constexpr int SIDES = 96;
        for (int k = 0; k < SIDES; ++k) {
            const double u = 2 * M_PI * k / SIDES, w = 2 * M_PI * (k + 1) / SIDES;
            plane_segment({o.x + radius * std::cos(u), o.y + radius * std::sin(u)},
                          {o.x + radius * std::cos(w), o.y + radius * std::sin(w)}, CIRCLE_COLOUR);
        }
        for (int k = 0; k < 3; ++k) {
            const auto [x1, y1] = at(pic.points[t[k]]);
            const auto [x2, y2] = at(pic.points[t[(k + 1) % 3]]);
            segment(x1, y1, x2, y2, CIRCLE_COLOUR);
        }
        legend.add("circle", CIRCLE_COLOUR);
    }
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    // Many points are single pixels, so that the triangles between them show.
    const bool small = pic.points.size() > MANY_POINTS;
    // Points come after the lines so that no edge covers them. A label is the point's index in the
    // list, counted from 0, and starts 3 pixels right and down, clear of the dot, which reaches 1
    // pixel from its centre.
    for (std::size_t i = 0; i < pic.points.size(); ++i) {
        const auto [x, y] = at(pic.points[i]);
        if (small)
            putpixel(x, y, POINT_COLOUR);
        else
            dot(x, y, POINT_COLOUR);
        if (marks.labels) {
            setcolor(LABEL_COLOUR);
            outtextxy(x + 3, y + 3, std::to_string(i).c_str());
        }
    }
    // Drawn last, and as a dot even when the others are single pixels, so that the step's point
    // stands out.
    if (pic.point >= 0) {
        const auto [x, y] = at(pic.points[pic.point]);
        dot(x, y, STEP_POINT_COLOUR);
    }
    reset_clip_rect();
    return legend.entries;
}
