#include "view/step_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "platform/graphics.h"
#include "view/fit.h"
#include "view/view.h"

namespace {

// The fitted box of the points' projections spans this much of the
// rectangle's width or height, whichever binds.
constexpr double FIT = 0.95;

struct Real {
    double x, y;
};

// The mapping of one picture: the turn about the points' centre, the
// projection, then scale and offset into the rectangle.
struct Mapping {
    double centre[3] = {0, 0, 0};
    double turn[3][3];
    int kind;
    // The perspective's eye, from the centre along x, for points that reach
    // the wireframe's own eye (as the main views' fit places it); 0: the
    // wireframe's projection.
    double eye = 0;
    double scale = 1;
    Real from{0, 0};  // the fitted box's centre in projected units
    Real to{0, 0};    // the rectangle's centre in pixels

    Real through(double x, double y, double z) const {
        if (eye > 0) {
            const FittedOffset o = fitted_projection(x - centre[0], y - centre[1], z - centre[2], kind, eye);
            return {o.u, o.w};
        }
        return {projected_x(x, y, z, kind), projected_y(x, y, z, kind)};
    }
    Real project(const RecordedPoint& p) const {
        const double d[3] = {p.x - centre[0], p.y - centre[1], p.z - centre[2]};
        double q[3];
        for (int i = 0; i < 3; ++i) q[i] = centre[i] + turn[i][0] * d[0] + turn[i][1] * d[1] + turn[i][2] * d[2];
        return through(q[0], q[1], q[2]);
    }
    Real pixel(Real r) const { return {to.x + (r.x - from.x) * scale, to.y - (r.y - from.y) * scale}; }
};

Mapping mapping_of(const ConstructionRecord& record, const StepView& view, ScreenRect rect) {
    Mapping m;
    m.kind = view.kind;
    std::copy(&view.turn[0][0], &view.turn[0][0] + 9, &m.turn[0][0]);
    // What is fitted: the points, or the view's box by its eight corners.
    std::vector<std::array<double, 3>> fitted;
    if (view.boxed) {
        for (int c = 0; c < 8; ++c)
            fitted.push_back({c & 1 ? view.box_hi[0] : view.box_lo[0], c & 2 ? view.box_hi[1] : view.box_lo[1],
                              c & 4 ? view.box_hi[2] : view.box_lo[2]});
    } else {
        fitted.reserve(record.points.size());
        for (const RecordedInput& in : record.points)
            fitted.push_back({double(in.point.x), double(in.point.y), double(in.point.z)});
    }
    if (fitted.empty()) return m;
    double lo[3] = {fitted[0][0], fitted[0][1], fitted[0][2]};
    double hi[3] = {lo[0], lo[1], lo[2]};
    for (const auto& c : fitted)
        for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], c[i]), hi[i] = std::max(hi[i], c[i]);
    for (int i = 0; i < 3; ++i) m.centre[i] = (lo[i] + hi[i]) / 2;
    // Points at or behind the wireframe's eye would be mirrored or blown
    // up: when any turn about the centre can bring one there, the
    // perspective is taken about the centre, with the eye EYE_RADII radii
    // from it, which no turn brings a point to.
    if (view.kind == PROJ_PERSPECTIVE) {
        double radius = 0;
        for (const auto& c : fitted) {
            const double d[3] = {c[0] - m.centre[0], c[1] - m.centre[1], c[2] - m.centre[2]};
            radius = std::max(radius, std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
        }
        if (reaches_perspective_eye(m.centre[0] + radius)) m.eye = fitted_eye_distance(radius);
    }

    // The fit is that of the projection without a turn, so that turning
    // keeps the scale, as every step does.
    Real plo{INFINITY, INFINITY}, phi{-INFINITY, -INFINITY};
    for (const auto& c : fitted) {
        const Real r = m.through(c[0], c[1], c[2]);
        if (!std::isfinite(r.x) || !std::isfinite(r.y)) continue;
        plo = {std::min(plo.x, r.x), std::min(plo.y, r.y)};
        phi = {std::max(phi.x, r.x), std::max(phi.y, r.y)};
    }
    const double width = rect.x2 - rect.x1, height = rect.y2 - rect.y1;
    m.to = {rect.x1 + width / 2, rect.y1 + height / 2};
    if (!(plo.x <= phi.x)) return m;
    const double bw = phi.x - plo.x, bh = phi.y - plo.y;
    double scale = 1;
    if (bw > 0 && bh > 0)
        scale = std::min(width / bw, height / bh);
    else if (bw > 0)
        scale = width / bw;
    else if (bh > 0)
        scale = height / bh;
    m.scale = FIT * scale * view.zoom;
    m.from = {(plo.x + phi.x) / 2, (plo.y + phi.y) / 2};
    return m;
}

// Lines clipped to the picture's rectangle, solid or dotted (every other
// pixel).
struct Pen {
    ScreenRect rect;

    void dot(int x, int y, int colour) const {
        if (x >= rect.x1 && x <= rect.x2 && y >= rect.y1 && y <= rect.y2) putpixel(x, y, colour);
    }

    void box(int x, int y, int half, int colour) const {
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) dot(x + dx, y + dy, colour);
    }

    void segment(Real a, Real b, int colour, bool dotted) const {
        // Always from the same end, so that an edge drawn by both of its
        // faces, one each way, lights the same pixels: from opposite ends
        // the dots of an even count of pixels would fill each other's gaps.
        if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
        // Liang-Barsky against the rectangle, in real pixels.
        double t0 = 0, t1 = 1;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x - rect.x1, rect.x2 - a.x, a.y - rect.y1, rect.y2 - a.y};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) return;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        if (!(t0 <= t1)) return;
        int x0 = static_cast<int>(std::lround(a.x + t0 * dx)), y0 = static_cast<int>(std::lround(a.y + t0 * dy));
        const int x1 = static_cast<int>(std::lround(a.x + t1 * dx)), y1 = static_cast<int>(std::lround(a.y + t1 * dy));
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        const int ex = std::abs(x1 - x0), ey = -std::abs(y1 - y0);
        int err = ex + ey;
        for (int n = 0;; ++n) {
            if (!dotted || n % 2 == 0) dot(x0, y0, colour);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= ey) err += ey, x0 += sx;
            if (e2 <= ex) err += ex, y0 += sy;
        }
    }

    // A cross of arms `arm` pixels long in colour, on a black edge one
    // pixel wide.
    void cross(Real c, int arm, int colour) const {
        const int x = static_cast<int>(std::lround(c.x)), y = static_cast<int>(std::lround(c.y));
        for (int d = -arm - 1; d <= arm + 1; ++d)
            for (int w = -1; w <= 1; ++w) {
                dot(x + d, y + w, BLACK);
                dot(x + w, y + d, BLACK);
            }
        for (int d = -arm; d <= arm; ++d) {
            dot(x + d, y, colour);
            dot(x, y + d, colour);
        }
    }
};

bool on_screen(Real r) { return std::isfinite(r.x) && std::isfinite(r.y); }

// Faces are counter-clockwise seen from outside: one that turns clockwise
// on the screen (rows grow downwards) shows its inner side.
bool faces_viewer(const Real (&c)[3]) {
    return (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (c[1].y - c[0].y) < 0;
}

// The screen's right and up directions and the direction towards the
// viewer, in the turned model's coordinates, from the projection's linear
// part; unit vectors, each square to the others.
struct ScreenAxes {
    double right[3], up[3], toward[3];
};

void normalise(double (&v)[3]) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n > 0)
        for (double& c : v) c /= n;
}

ScreenAxes screen_axes(int kind) {
    ScreenAxes a;
    double up[3];
    for (int i = 0; i < 3; ++i) {
        double e[3] = {0, 0, 0};
        e[i] = 1;
        a.right[i] = projected_x(e[0], e[1], e[2], kind) - projected_x(0, 0, 0, kind);
        up[i] = projected_y(e[0], e[1], e[2], kind) - projected_y(0, 0, 0, kind);
    }
    normalise(a.right);
    a.toward[0] = a.right[1] * up[2] - a.right[2] * up[1];
    a.toward[1] = a.right[2] * up[0] - a.right[0] * up[2];
    a.toward[2] = a.right[0] * up[1] - a.right[1] * up[0];
    normalise(a.toward);
    a.up[0] = a.toward[1] * a.right[2] - a.toward[2] * a.right[1];
    a.up[1] = a.toward[2] * a.right[0] - a.toward[0] * a.right[2];
    a.up[2] = a.toward[0] * a.right[1] - a.toward[1] * a.right[0];
    normalise(a.up);
    return a;
}

uint64_t edge_key(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

}  // namespace

StepView fitted_view(int kind) {
    StepView v;
    v.kind = kind;
    return v;
}

void turn_view(StepView& view, int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    const ScreenAxes a = screen_axes(view.kind);
    // A drag right turns about the up direction, a drag down about the
    // right one, so that the near side follows the pointer.
    constexpr double RADIANS_PER_PIXEL = 0.01;
    double axis[3];
    for (int i = 0; i < 3; ++i) axis[i] = dx * a.up[i] + dy * a.right[i];
    normalise(axis);
    const double angle = RADIANS_PER_PIXEL * std::sqrt(double(dx) * dx + double(dy) * dy);
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    const double x = axis[0], y = axis[1], z = axis[2];
    const double r[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    double out[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = r[i][0] * view.turn[0][j] + r[i][1] * view.turn[1][j] + r[i][2] * view.turn[2][j];
    std::copy(&out[0][0], &out[0][0] + 9, &view.turn[0][0]);
}

void zoom_view(StepView& view, double factor) { view.zoom = std::clamp(view.zoom * factor, MIN_ZOOM, MAX_ZOOM); }

int role_colour(Role role) {
    switch (role) {
        case Role::Seen: return YELLOW;
        case Role::Horizon: return WHITE;
        case Role::New: return LIGHTRED;
        case Role::Deleted: return RED;
        case Role::HalfA: return LIGHTBLUE;
        case Role::HalfB: return LIGHTMAGENTA;
        case Role::Candidate: return BROWN;
        case Role::Winner: return LIGHTGREEN;
        case Role::Current: return LIGHTRED;
        case Role::Inside: return LIGHTGREEN;
    }
    return WHITE;
}

const char* role_word(Role role) {
    switch (role) {
        case Role::Seen: return "seen";
        case Role::Horizon: return "horizon";
        case Role::New: return "new";
        case Role::Deleted: return "goes";
        case Role::HalfA: return "half A";
        case Role::HalfB: return "half B";
        case Role::Candidate: return "candidate";
        case Role::Winner: return "winner";
        case Role::Current: return "worked on";
        case Role::Inside: return "inside";
    }
    return "";
}

namespace {

// A point the step names: the point it adds or tries (a cross), found
// inside (a cross), a candidate or the winner (a box).
const char* point_word(Role role) {
    switch (role) {
        case Role::Current: return "point";
        case Role::Inside: return "found inside";
        case Role::Candidate: return "tried";
        case Role::Winner: return "winner";
        default: return role_word(role);
    }
}

bool crossed(Role role) { return role == Role::Current || role == Role::Inside; }

}  // namespace

LegendEntry legend_entry(int mark) {
    if (mark >= LINE_MARK && mark < LINE_MARK + ROLE_COUNT) {
        const Role r = static_cast<Role>(mark - LINE_MARK);
        return {Swatch::Block, role_colour(r), role_word(r)};
    }
    if (mark >= POINT_MARK && mark < POINT_MARK + ROLE_COUNT) {
        const Role r = static_cast<Role>(mark - POINT_MARK);
        return {crossed(r) ? Swatch::Cross : Swatch::Box, role_colour(r), point_word(r)};
    }
    switch (mark) {
        case HULL_MARK: return {Swatch::Block, HULL_COLOUR, "hull"};
        case FAR_SIDE_MARK: return {Swatch::Dotted, NO_COLOUR, "far side"};
        case FILLED_MARK: return {Swatch::Block, BLUE, "near faces filled"};
        case LINK_MARK: return {Swatch::Dotted, LINK_COLOUR, "sees face"};
        case VERTEX_MARK: return {Swatch::Cross, VERTEX_COLOUR, "on hull"};
        case DROPPED_MARK: return {Swatch::Dot, DROPPED_COLOUR, "inside"};
        case WAITING_MARK: return {Swatch::Dot, WAITING_COLOUR, "waiting"};
        case TO_COME_MARK: return {Swatch::Dot, TO_COME_COLOUR, "to come"};
        case POINTED_MARK: return {Swatch::Box, WHITE, "pointed at"};
        default: return {Swatch::Block, BLACK, ""};
    }
}

PicturePixel picture_pixel(const ConstructionRecord& record, int i, const StepView& view, ScreenRect rect) {
    const Mapping m = mapping_of(record, view, rect);
    const Real r = m.pixel(m.project(record.points[i].point));
    if (!on_screen(r)) return {-(1 << 30), -(1 << 30)};
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y))};
}

std::vector<PicturePixel> picture_pixels(const ConstructionRecord& record, const StepView& view, ScreenRect rect) {
    const Mapping m = mapping_of(record, view, rect);
    std::vector<PicturePixel> out(record.points.size(), {-(1 << 30), -(1 << 30)});
    for (size_t i = 0; i < out.size(); ++i) {
        const Real r = m.pixel(m.project(record.points[i].point));
        if (on_screen(r)) out[i] = {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y))};
    }
    return out;
}

// Solved by Newton's method over the plane's two screen directions, with
// the pixel's derivatives taken numerically: the projections on a plane are
// linear, so one step lands there; the perspective takes a few.
bool picture_ground(const ConstructionRecord& record, const StepView& view, ScreenRect rect, int x, int y,
                    const double (&through)[3], double (&out)[3]) {
    const Mapping m = mapping_of(record, view, rect);
    const ScreenAxes axes = screen_axes(view.kind);
    // The plane's origin in the turned model; the turn is a rotation, so its
    // transpose turns back.
    double origin[3];
    const double d0[3] = {through[0] - m.centre[0], through[1] - m.centre[1], through[2] - m.centre[2]};
    for (int i = 0; i < 3; ++i)
        origin[i] = m.centre[i] + m.turn[i][0] * d0[0] + m.turn[i][1] * d0[1] + m.turn[i][2] * d0[2];
    auto turned_at = [&](double a, double b, double(&q)[3]) {
        for (int i = 0; i < 3; ++i) q[i] = origin[i] + a * axes.right[i] + b * axes.up[i];
    };
    auto pixel_at = [&](double a, double b) {
        double q[3];
        turned_at(a, b, q);
        return m.pixel(m.through(q[0], q[1], q[2]));
    };
    // One model unit at this scale, as the step of the derivatives.
    const double h = 1 / std::max(m.scale, 1e-9);
    double a = 0, b = 0;
    for (int iteration = 0; iteration < 20; ++iteration) {
        const Real p = pixel_at(a, b);
        if (!on_screen(p)) return false;
        const double fx = p.x - x, fy = p.y - y;
        if (std::abs(fx) < 1e-6 && std::abs(fy) < 1e-6) break;
        const Real pa = pixel_at(a + h, b), pb = pixel_at(a, b + h);
        const double j00 = (pa.x - p.x) / h, j10 = (pa.y - p.y) / h, j01 = (pb.x - p.x) / h, j11 = (pb.y - p.y) / h;
        const double det = j00 * j11 - j01 * j10;
        if (!std::isfinite(det) || det == 0) return false;
        a -= (j11 * fx - j01 * fy) / det;
        b -= (-j10 * fx + j00 * fy) / det;
    }
    const Real p = pixel_at(a, b);
    if (!on_screen(p) || std::abs(p.x - x) > 0.5 || std::abs(p.y - y) > 0.5) return false;
    double q[3];
    turned_at(a, b, q);
    const double d[3] = {q[0] - m.centre[0], q[1] - m.centre[1], q[2] - m.centre[2]};
    for (int i = 0; i < 3; ++i) out[i] = m.centre[i] + m.turn[0][i] * d[0] + m.turn[1][i] * d[1] + m.turn[2][i] * d[2];
    return true;
}

int point_at(const ConstructionRecord& record, const StepView& view, ScreenRect rect, int x, int y, int radius) {
    const std::vector<PicturePixel> at = picture_pixels(record, view, rect);
    int best = -1;
    long best_d = long(radius) * radius;
    for (size_t i = 0; i < at.size(); ++i) {
        const long dx = at[i].x - x, dy = at[i].y - y;
        if (dx * dx + dy * dy <= best_d) best = static_cast<int>(i), best_d = dx * dx + dy * dy;
    }
    return best;
}

namespace {

// A triangle filled by rows, each row from its left to its right crossing.
void fill_triangle(const Pen& pen, const Real (&c)[3], int colour) {
    const double top = std::min({c[0].y, c[1].y, c[2].y}), bottom = std::max({c[0].y, c[1].y, c[2].y});
    const int y1 = std::max(pen.rect.y1, static_cast<int>(std::ceil(top))),
              y2 = std::min(pen.rect.y2, static_cast<int>(std::floor(bottom)));
    for (int y = y1; y <= y2; ++y) {
        double lo = INFINITY, hi = -INFINITY;
        for (int i = 0; i < 3; ++i) {
            const Real a = c[i], b = c[(i + 1) % 3];
            if ((a.y > y) == (b.y > y) && a.y != y) continue;
            if (a.y == b.y) {
                lo = std::min({lo, a.x, b.x});
                hi = std::max({hi, a.x, b.x});
                continue;
            }
            const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        if (!(lo <= hi)) continue;
        const int x1 = std::max(pen.rect.x1, static_cast<int>(std::ceil(lo))),
                  x2 = std::min(pen.rect.x2, static_cast<int>(std::floor(hi)));
        for (int x = x1; x <= x2; ++x) putpixel(x, y, colour);
    }
}

// The role of every point not named by the step: still to come, on the
// hull so far, or neither: found inside where the points come one at a
// time (and at the end), else waiting for its turn.
int point_state(const ConstructionRecord& record, int i, int s, bool vertex, bool one_at_a_time) {
    if (record.points[i].comes > s) return TO_COME_MARK;
    if (vertex) return VERTEX_MARK;
    const bool end = s + 1 == static_cast<int>(record.steps.size());
    return one_at_a_time || end ? DROPPED_MARK : WAITING_MARK;
}

// The points a step names are labelled with their number, unless so many
// that the labels would hide the picture.
constexpr std::size_t MAX_LABELS = 20;

// Each point the step names, and the ends of the edge it works on, carry their number
// in the input beside them, in the colour of their mark.
void draw_labels(const ConstructionRecord& record, int s, const std::vector<Real>& at, const Pen& pen) {
    std::vector<std::pair<int, int>> named;  // point, colour
    auto name = [&](int p, int c) {
        for (const auto& n : named)
            if (n.first == p) return;
        named.push_back({p, c});
    };
    for (const PointMark& pm : point_marks(record, s)) name(pm.point, role_colour(pm.role));
    for (const EdgeMark& e : edge_marks(record, s))
        if (e.role == Role::Current) name(e.a, role_colour(e.role)), name(e.b, role_colour(e.role));
    if (named.size() > MAX_LABELS) return;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    set_clip_rect(pen.rect.x1, pen.rect.y1, pen.rect.x2, pen.rect.y2);
    for (const auto& [p, c] : named) {
        // A point not from the input (one about to be added) has no number.
        if (!on_screen(at[p]) || record.points[p].vnum < 0) continue;
        setcolor(c);
        const std::string number = std::to_string(record.points[p].vnum);
        outtextxy(static_cast<int>(std::lround(at[p].x)) + 5, static_cast<int>(std::lround(at[p].y)) - 10,
                  number.c_str());
    }
    reset_clip_rect();
}

}  // namespace

PictureMarks draw_step_picture(const ConstructionRecord& record, int s, const StepView& view, ScreenRect rect) {
    const int colour = getcolor();
    for (int y = rect.y1; y <= rect.y2; ++y)
        for (int x = rect.x1; x <= rect.x2; ++x) putpixel(x, y, BLACK);
    const Pen pen{rect};
    PictureMarks marks;
    if (s < 0 || s >= static_cast<int>(record.steps.size())) {
        setcolor(colour);
        return marks;
    }
    const Mapping m = mapping_of(record, view, rect);
    std::vector<Real> at(record.points.size());
    for (size_t i = 0; i < at.size(); ++i) at[i] = m.pixel(m.project(record.points[i].point));

    // Each face's colour: its role's in this step, else the hull's.
    std::unordered_map<int, Role> role_of;
    for (const FaceMark& fm : face_marks(record, s)) role_of[fm.face] = fm.role;
    auto corners = [&](const RecordedFace& f) {
        return std::array<Real, 3>{at[f.corner[0]], at[f.corner[1]], at[f.corner[2]]};
    };
    auto front = [&](const RecordedFace& f) {
        const auto c = corners(f);
        const Real r[3] = {c[0], c[1], c[2]};
        return faces_viewer(r);
    };
    auto face_colour = [&](int i) {
        const auto it = role_of.find(i);
        return it == role_of.end() ? HULL_COLOUR : role_colour(it->second);
    };
    auto note_face = [&](int i) {
        const auto it = role_of.find(i);
        marks.set(it == role_of.end() ? HULL_MARK : LINE_MARK + static_cast<int>(it->second));
    };

    // Filled: the front faces first, the lines over them.
    if (view.filled) {
        auto fill = [&](int i) {
            const RecordedFace& f = record.faces[i];
            if (!front(f)) return;
            const auto c = corners(f);
            const Real r[3] = {c[0], c[1], c[2]};
            fill_triangle(pen, r, face_colour(i) == HULL_COLOUR ? BLUE : face_colour(i));
            marks.set(FILLED_MARK);
            note_face(i);
        };
        for (size_t i = 0; i < record.faces.size(); ++i)
            if (alive(record.faces[i], s) && !role_of.count(static_cast<int>(i))) fill(static_cast<int>(i));
        for (const FaceMark& fm : face_marks(record, s)) fill(fm.face);
    }

    auto outline = [&](const RecordedFace& f, int c) {
        const auto corner = corners(f);
        const Real r[3] = {corner[0], corner[1], corner[2]};
        const bool dotted = !faces_viewer(r);
        if (dotted) marks.set(FAR_SIDE_MARK);
        for (int i = 0; i < 3; ++i) pen.segment(corner[i], corner[(i + 1) % 3], c, dotted);
    };
    // Far sides first, so that an edge shared with a near face stays solid;
    // within each, the hull, then the faces of the step.
    std::vector<bool> vertex(record.points.size(), false);
    std::unordered_map<uint64_t, bool> near_edge;
    const bool edges_marked = !edge_marks(record, s).empty();
    std::unordered_set<uint64_t> marked_edges;
    for (const EdgeMark& e : edge_marks(record, s)) marked_edges.insert(edge_key(e.a, e.b));
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < record.faces.size(); ++i) {
            const RecordedFace& f = record.faces[i];
            if (!alive(f, s) || front(f) != (pass == 1)) continue;
            for (int c : f.corner) vertex[c] = true;
            if (edges_marked)
                for (int j = 0; j < 3; ++j) near_edge[edge_key(f.corner[j], f.corner[(j + 1) % 3])] |= pass == 1;
            if (!role_of.count(static_cast<int>(i))) {
                outline(f, HULL_COLOUR);
                marks.set(HULL_MARK);
            }
        }
        for (const FaceMark& fm : face_marks(record, s)) {
            const RecordedFace& f = record.faces[fm.face];
            if (front(f) != (pass == 1)) continue;
            outline(f, role_colour(fm.role));
            // A face whose every side is an edge of the step shows none of
            // its own colour.
            bool shows = false;
            for (int j = 0; j < 3; ++j)
                shows = shows || !marked_edges.count(edge_key(f.corner[j], f.corner[(j + 1) % 3]));
            if (shows) marks.set(LINE_MARK + static_cast<int>(fm.role));
        }
    }
    for (const EdgeMark& e : edge_marks(record, s)) {
        const auto it = near_edge.find(edge_key(e.a, e.b));
        const bool dotted = it != near_edge.end() && !it->second;
        if (dotted) marks.set(FAR_SIDE_MARK);
        pen.segment(at[e.a], at[e.b], role_colour(e.role), dotted);
        marks.set(LINE_MARK + static_cast<int>(e.role));
    }
    for (const ConflictLink& l : links(record, s)) {
        const RecordedFace& f = record.faces[l.face];
        const Real mid{(at[f.corner[0]].x + at[f.corner[1]].x + at[f.corner[2]].x) / 3,
                       (at[f.corner[0]].y + at[f.corner[1]].y + at[f.corner[2]].y) / 3};
        pen.segment(at[l.point], mid, LINK_COLOUR, true);
        marks.set(LINK_MARK);
    }

    // Every point of the cloud in its state, then the step's points over
    // them.
    std::vector<bool> named(record.points.size(), false);
    for (const PointMark& pm : point_marks(record, s)) named[pm.point] = true;
    bool one_at_a_time = false;
    for (const RecordedInput& in : record.points) one_at_a_time = one_at_a_time || in.comes > 0;
    for (size_t i = 0; i < at.size(); ++i) {
        if (named[i] || !on_screen(at[i])) continue;
        const int state = point_state(record, static_cast<int>(i), s, vertex[i], one_at_a_time);
        const int c = legend_entry(state).colour;
        const int x = static_cast<int>(std::lround(at[i].x)), y = static_cast<int>(std::lround(at[i].y));
        if (state == VERTEX_MARK) {
            for (const auto& [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}) pen.dot(x + dx, y + dy, c);
        } else {
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    pen.dot(static_cast<int>(at[i].x) + dx, static_cast<int>(at[i].y) + dy, c);
        }
        marks.set(state);
    }
    for (const PointMark& pm : point_marks(record, s)) {
        const Real r = at[pm.point];
        if (!on_screen(r)) continue;
        if (crossed(pm.role))
            pen.cross(r, 3, role_colour(pm.role));
        else
            pen.box(static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), 1, role_colour(pm.role));
        marks.set(POINT_MARK + static_cast<int>(pm.role));
    }
    draw_labels(record, s, at, pen);

    // The record the pointer is on (the page's lists).
    bool pointed = false;
    if (view.highlight_face >= 0 && view.highlight_face < static_cast<int>(record.faces.size())) {
        const RecordedFace& f = record.faces[view.highlight_face];
        for (int i = 0; i < 3; ++i) pen.segment(at[f.corner[i]], at[f.corner[(i + 1) % 3]], WHITE, false);
        pointed = true;
    }
    const int n = static_cast<int>(at.size());
    if (view.highlight_edge[0] >= 0 && view.highlight_edge[0] < n && view.highlight_edge[1] >= 0 &&
        view.highlight_edge[1] < n) {
        pen.segment(at[view.highlight_edge[0]], at[view.highlight_edge[1]], WHITE, false);
        pointed = true;
    }
    if (view.highlight_point >= 0 && view.highlight_point < n && on_screen(at[view.highlight_point])) {
        pen.box(static_cast<int>(std::lround(at[view.highlight_point].x)),
                static_cast<int>(std::lround(at[view.highlight_point].y)), 2, WHITE);
        pointed = true;
    }
    if (pointed) marks.set(POINTED_MARK);
    setcolor(colour);
    return marks;
}

int draw_step_legend(PictureMarks marks, int x, int y, int right) {
    const int colour = getcolor();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    const int left = x;
    for (int mark = 0; mark < MARK_COUNT; ++mark) {
        if (!marks.test(mark)) continue;
        const LegendEntry e = legend_entry(mark);
        const int width = 14 + textwidth(e.word);
        if (x > left && x + width > right) {
            x = left;
            y += 10;
        }
        const int c = e.colour == NO_COLOUR ? LIGHTGRAY : e.colour;
        switch (e.swatch) {
            case Swatch::Block:
                for (int dy = 1; dy < 7; ++dy)
                    for (int dx = 0; dx < 10; ++dx) putpixel(x + dx, y + dy, c);
                break;
            case Swatch::Dotted:
                for (int dx = 0; dx < 10; dx += 2) putpixel(x + dx, y + 4, c);
                break;
            case Swatch::Cross:
                for (int d = -2; d <= 2; ++d) {
                    putpixel(x + 5 + d, y + 4, c);
                    putpixel(x + 5, y + 4 + d, c);
                }
                break;
            case Swatch::Box:
                for (int dy = 3; dy <= 5; ++dy)
                    for (int dx = 4; dx <= 6; ++dx) putpixel(x + dx, y + dy, c);
                break;
            case Swatch::Dot:
                for (int dy = 3; dy <= 4; ++dy)
                    for (int dx = 4; dx <= 5; ++dx) putpixel(x + dx, y + dy, c);
                break;
        }
        setcolor(WHITE);
        outtextxy(x + 14, y, e.word);
        x += width + 10;
    }
    setcolor(colour);
    return y + 10;
}
