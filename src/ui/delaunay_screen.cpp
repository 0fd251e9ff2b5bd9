// The Delaunay screen: the lifted hull and the plane's triangulation, step
// by step on the plane screens' player, the state in one local object.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "delaunay/lift_steps.h"
#include "delaunay/voronoi.h"
#include "layout/layout.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/lists_source.h"
#include "platform/runtime.h"
#include "ui/delaunay.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/plane.h"
#include "ui/plane_input.h"
#include "ui/plane_parts.h"
#include "ui/steps.h"
#include "ui/ui.h"
#include "view/delaunay_picture.h"

namespace {

constexpr int PAGE_STEPS = 10;
// Up to this many points the screen opens with the labels on; L switches them at any count.
constexpr std::size_t MAX_LABELS = 40;

constexpr int WORDS_X = DRAWING_AREA.x1 + 4, WORDS_Y = DRAWING_AREA.y1 + 3;
constexpr int PANELS_Y1 = DELAUNAY_PANELS_Y1;
constexpr ScreenRect LIFT_PANEL = DELAUNAY_LIFT_PANEL, PLANE_PANEL = DELAUNAY_PLANE_PANEL;

// The plane step screen's buttons, Play reading Pause while playing.
enum ButtonIndex { NEXT, PREVIOUS, PLAY, FIRST, TO_THE_END, GO_ON };
constexpr ButtonLabel PAUSE_LABEL{74, 225, "Pause"};
constexpr ButtonStyle STYLE{SANS_SERIF_FONT, SANS_SERIF_FONT};

// A copy of its own, because set_playing rewrites Play's label in it. The source must hold at
// least six buttons, in the order of ButtonIndex.
std::array<Button, 6> plane_buttons() {
    std::array<Button, 6> out{};
    std::copy_n(plane_screen_buttons().begin(), out.size(), out.begin());
    return out;
}

// The screen's whole state, passed by reference to the functions below, which change it and then
// call show. It refers to the run without owning it, so the run must outlive it.
struct DelaunayScreen {
    const DelaunayRun& run;
    PlaneFit fit;
    Area area;
    std::array<Button, 6> buttons = plane_buttons();
    int step = 0;     // the record's step shown
    bool end = true;  // the finished triangulation
    int speed = PLANE_DEFAULT_SPEED;
    bool playing = false, labels = false, voronoi = false, done = false;
    LiftTurn turn = {};
    std::optional<Triangle> picked = {};
    std::optional<std::pair<double, double>> pick_at = {};  // a pick waiting to be served

    // The record may be null or hold no steps; code that reads run.record's steps asks this first.
    bool has_steps() const { return run.record && !run.record->steps.empty(); }
};

// At the end, or without steps, the finished triangles all count as Kept, with -1 for a step.
// Otherwise the triangles of the step shown are sorted into parts by comparison with the step
// shown before it.
std::vector<StepTriangle> shown_triangles(const DelaunayScreen& s) {
    if (s.end || !s.has_steps()) {
        std::vector<StepTriangle> out;
        for (const Triangle& t : s.run.triangulation.triangles) out.push_back({t, -1, StepTriangle::Kept});
        return out;
    }
    // The finer steps are left out (false). If previous_step gives back the step itself, nothing
    // earlier is shown, so -1 is passed on, just as for step 0.
    const int since = s.step > 0 ? previous_step(*s.run.record, s.step, false) : -1;
    return step_triangles(s.run.points, *s.run.record, s.step, since == s.step ? -1 : since);
}

// The triangulation without the triangles that are leaving it. Picks and Voronoi edges work on
// this, so neither can rest on a Going triangle.
std::vector<Triangle> standing(const std::vector<StepTriangle>& shown) {
    std::vector<Triangle> out;
    for (const StepTriangle& t : shown)
        if (t.part != StepTriangle::Going) out.push_back(t.corners);
    return out;
}

std::string end_words(const DelaunayRun& run) {
    const Triangulation& t = run.triangulation;
    std::string w = std::to_string(t.triangles.size()) + " triangles, " + std::to_string(t.corners.size()) +
                    " on the hull, " + std::to_string(run.points.size()) + " points";
    if (t.cocircular) w += "; all on one circle";
    return w;
}

// One legend serves both panels: an entry of the second already listed by the first is skipped, so
// a shared role shows once.
void legend(std::vector<PlaneLegendEntry> entries, const std::vector<PlaneLegendEntry>& more) {
    for (const PlaneLegendEntry& e : more)
        if (std::find(entries.begin(), entries.end(), e) == entries.end()) entries.push_back(e);
    draw_plane_legend(entries, DRAWING_AREA.x1 + 4);
}

// Redraws everything but the buttons and the speed status from the state. The pointer is hidden
// while drawing and comes back last.
void show(DelaunayScreen& s) {
    mouseoff();
    const DelaunayRun& run = s.run;
    if (s.end || !s.has_steps())
        draw_plane_title(run.algorithm + ": the Delaunay triangulation");
    else
        draw_plane_title(step_title(*run.record, s.step));
    clear_drawing_area();
    const std::vector<StepTriangle> shown = shown_triangles(s);
    LiftPicture pic{run.points, run.record, s.step, shown};
    // At the end s.step still holds the step the user left from, so the lifted picture is set to
    // the last step instead.
    if (run.record && s.end) pic.step = last_step(*run.record, false);
    if (!s.end && s.has_steps()) {
        const int p = run.record->steps[s.step].point;
        // A step without a point has a negative index, which must not reach the points array; -1
        // then means no point to mark.
        pic.point = p >= 0 ? run.record->points[p].vnum : -1;
    }
    std::vector<Triangle> tris = standing(shown);
    // A pick lasts only while its triangle stands. This must come before the marks are built,
    // since they point into s.picked.
    if (s.picked && std::find(tris.begin(), tris.end(), *s.picked) == tris.end()) s.picked.reset();
    std::vector<VoronoiEdge> cells;
    if (s.voronoi) cells = voronoi_edges(run.points, tris, s.area);
    // The marks hold addresses of s.picked and cells, so both must stay unchanged until the plane
    // panel is drawn.
    PlaneMarks marks{&run.triangulation.corners, s.picked ? &*s.picked : nullptr, s.voronoi ? &cells : nullptr,
                     s.labels};
    const auto lifted = draw_lift_panel(pic, s.turn, LIFT_PANEL);
    const auto plane = draw_plane_panel(pic, marks, s.fit, PLANE_PANEL);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(WHITE);
    std::string first = s.end || !s.has_steps() ? end_words(run) : step_words(*run.record, s.step, false);
    outtextxy(WORDS_X, WORDS_Y, first.c_str());
    setcolor(LIGHTGRAY);
    // The second row shows the first that applies: the words for the pick, what happened to the
    // triangles, or the step's point if there are no such words.
    std::string second = s.end ? std::string() : step_triangle_words(shown, run.incremental);
    if (s.picked)
        second = pick_words(run.points, *s.picked);
    else if (second.empty() && !s.end && s.has_steps())
        second = step_point(*run.record, s.step);
    outtextxy(WORDS_X, WORDS_Y + 10, second.c_str());
    outtextxy(LIFT_PANEL.x1 + 2, PANELS_Y1 - 10, ("z = x*x + y*y - " + std::to_string(LIFT_SHIFT)).c_str());
    outtextxy(PLANE_PANEL.x1 + 2, PANELS_Y1 - 10, "the plane");
    legend(lifted, plane);
    mouseon();
}

// The one place that changes the step or the end flag. A step out of range is clamped, so 0 serves
// for Home; with end set the step is ignored and s.step keeps its value.
void go_to(DelaunayScreen& s, int step, bool end) {
    if (!s.has_steps()) return;
    const ConstructionRecord& r = *s.run.record;
    if (!end) step = std::clamp(step, first_step(r, false), last_step(r, false));
    // Nothing is redrawn when the position stays the same, as for End pressed at the end.
    if (end == s.end && (end || step == s.step)) return;
    s.end = end;
    if (!end) s.step = step;
    show(s);
}

// Moves n steps on and redraws once. Going past the last step turns to the finished triangulation:
// from three steps before the last, n = 10 uses three moves to reach it and the fourth pass ends
// there.
void next(DelaunayScreen& s, int n) {
    if (!s.has_steps() || s.end) return;
    const ConstructionRecord& r = *s.run.record;
    int t = s.step;
    for (int k = 0; k < n; ++k) {
        if (t == last_step(r, false)) return go_to(s, t, true);
        t = next_step(r, t, false);
    }
    go_to(s, t, false);
}

void previous(DelaunayScreen& s, int n) {
    if (!s.has_steps()) return;
    const ConstructionRecord& r = *s.run.record;
    // Leaving the end counts as one move, so n = 1 shows the last step (1 - 1 = 0 further moves)
    // and n = 10 goes nine steps before it.
    if (s.end) return go_to(s, steps_on(r, last_step(r, false), 1 - n, false), false);
    go_to(s, steps_on(r, s.step, -n, false), false);
}

// Play cannot start at the end. The label must change before the redraw, which shows it.
void set_playing(DelaunayScreen& s, ButtonColumn& column, bool playing) {
    s.playing = playing && !s.end;
    s.buttons[PLAY].lines[0] = s.playing ? PAUSE_LABEL : plane_screen_buttons()[PLAY].lines[0];
    column.redraw(PLAY);
}

// Takes x and y in the plane's own units, not pixels. A place outside the standing triangles
// clears the earlier pick.
void pick(DelaunayScreen& s, double x, double y) {
    const std::vector<Triangle> tris = standing(shown_triangles(s));
    const int i = triangle_at(s.run.points, tris, x, y);
    if (i >= 0)
        s.picked = tris[i];
    else
        s.picked.reset();
    show(s);
}

// Serves one input. The moves come before the play toggle, so set_playing sees the end flag they
// leave.
void act(DelaunayScreen& s, ButtonColumn& column, const PlaneInput& in) {
    const int button = in.button;
    if (button == NEXT || in.scan == keyboard::SCAN_RIGHT) next(s, 1);
    if (button == PREVIOUS || in.scan == keyboard::SCAN_LEFT) previous(s, 1);
    if (button == FIRST || in.scan == keyboard::SCAN_HOME) go_to(s, 0, false);
    if (button == TO_THE_END || in.scan == keyboard::SCAN_END) go_to(s, 0, true);
    if (in.scan == keyboard::SCAN_PAGE_DOWN) next(s, PAGE_STEPS);
    if (in.scan == keyboard::SCAN_PAGE_UP) previous(s, PAGE_STEPS);
    const bool turning =
        in.key == ',' || in.key == '.' || in.scan == keyboard::SCAN_UP || in.scan == keyboard::SCAN_DOWN;
    if (turning) {
        turn_lift(s.turn,
                  in.key == ','   ? -10
                  : in.key == '.' ? 10
                                  : 0,
                  in.scan == keyboard::SCAN_UP     ? -10
                  : in.scan == keyboard::SCAN_DOWN ? 10
                                                   : 0);
        show(s);
    }
    if (is_plane_speed_key(in.key)) {
        s.speed = plane_speed_after(s.speed, in.key);
        draw_plane_status(s.speed);
    }
    if (in.key == 'l' || in.key == 'L' || in.key == 'v' || in.key == 'V') {
        (in.key == 'l' || in.key == 'L' ? s.labels : s.voronoi) ^= true;
        show(s);
    }
    // Only a release inside the plane panel picks; one elsewhere changes nothing here.
    if (in.release_x >= PLANE_PANEL.x1 && in.release_x <= PLANE_PANEL.x2 && in.release_y >= PLANE_PANEL.y1 &&
        in.release_y <= PLANE_PANEL.y2) {
        // Turns pixels back into plane units around the middle of the fitted area. At scale 4, a
        // release 20 pixels right of the middle lies 5 units right of centre_x; y is subtracted
        // because screen rows grow downwards.
        const double cx = (s.fit.area.x1 + s.fit.area.x2) / 2.0, cy = (s.fit.area.y1 + s.fit.area.y2) / 2.0;
        pick(s, s.fit.centre_x + (in.release_x - cx) / s.fit.scale, s.fit.centre_y - (in.release_y - cy) / s.fit.scale);
    }
    if (button == GO_ON || in.key == keyboard::KEY_ENTER) s.done = true;
    // Input other than the toggle pauses a playing run, except speed keys, turns and releases,
    // which leave it playing. A negative release_x means no release.
    const bool toggle = button == PLAY || in.key == ' ';
    if (toggle)
        set_playing(s, column, !s.playing);
    else if (s.playing && !is_plane_speed_key(in.key) && !turning && in.release_x < 0)
        set_playing(s, column, false);
}

// A drag in the lifted panel turns it; a script's pick waiting is served.
void idle(DelaunayScreen& s) {
    const input::DragMoves drag = mousedrag();
    if (!drag.moves.empty() && drag.press_x >= LIFT_PANEL.x1 && drag.press_x <= LIFT_PANEL.x2 &&
        drag.press_y >= LIFT_PANEL.y1 && drag.press_y <= LIFT_PANEL.y2) {
        int x = drag.press_x, y = drag.press_y;
        // Each move turns by its distance from the one before: a press at x = 100 with moves to
        // 104 and 110 turns by 4, then 6. Measuring from the press each time would count the first
        // part twice.
        for (const auto& [mx, my] : drag.moves) turn_lift(s.turn, mx - x, my - y), x = mx, y = my;
        show(s);
    }
    if (s.pick_at) {
        const auto [x, y] = *s.pick_at;
        // The pair is copied out first, then cleared, so a pick is served once.
        s.pick_at.reset();
        pick(s, x, y);
    }
}

}  // namespace

// A negative answer means no point lies inside; otherwise it is the number of one that does.
std::string pick_words(const std::vector<PlanePoint>& points, const Triangle& t) {
    const int inside = point_inside_circumcircle(points, t);
    const std::string name =
        "triangle " + std::to_string(t[0]) + " " + std::to_string(t[1]) + " " + std::to_string(t[2]);
    if (inside < 0) return name + ": no point inside its circle";
    return name + ": point " + std::to_string(inside) + " inside its circle";
}

void run_delaunay_screen(const DelaunayRun& run) {
    DelaunayScreen s{run, fit_plane_points(run.points, PLANE_PANEL), voronoi_area(run.points)};
    s.labels = run.points.size() <= MAX_LABELS;
    // Without steps the screen opens at the finished triangulation and stays there, as the moving
    // functions then return at once.
    s.end = !s.has_steps();
    // Computed once from the finished triangles, so a script gets the finished diagram whatever
    // step is shown.
    const std::vector<VoronoiEdge> finished = voronoi_edges(run.points, run.triangulation.triangles, s.area);
    platform::set_voronoi_source([&] { return voronoi_tsv(finished); });
    // Only stores the pick; idle draws it later. The script's numbers are in the given points'
    // units, so a mapped fit converts them to the lift's grid: with centre 100 and scale 2, x =
    // 103 becomes 6.
    platform::set_pick_target([&](int x, int y) {
        const LiftFit& f = run.fit;
        s.pick_at = f.mapped ? std::pair{(x - f.centre_x) * f.scale, (y - f.centre_y) * f.scale}
                             : std::pair{double(x), double(y)};
    });
    // The offers hold this screen's state: withdrawn however the screen is left.
    struct Offered {
        // Declared after the state and the finished edges, so it is destroyed before them and the
        // callbacks never outlive what they refer to.
        ~Offered() {
            platform::set_voronoi_source({});
            platform::set_pick_target({});
        }
    } offered;
    cleardevice();
    setfillstyle(SOLID_FILL, YELLOW);
    draw_buttons(s.buttons);
    draw_plane_status(s.speed);
    show(s);
    mouseon();
    ButtonColumn column(s.buttons, STYLE, true);
    PlanePlayer player{column,
                       [&] { return s.done; },
                       [&] { return s.playing; },
                       [&] { return PLANE_PLAY_SPEEDS_MS[s.speed]; },
                       [&](const PlaneInput& in) { act(s, column, in); },
                       [&] {
                           // One step of play. When it reaches the end, play stops and the button
                           // reads Play again.
                           next(s, 1);
                           if (s.end) set_playing(s, column, false);
                       },
                       [&] { idle(s); }};
    player.run();
    mouseoff();
}
