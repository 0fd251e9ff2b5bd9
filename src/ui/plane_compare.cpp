// Two plane algorithms side by side on the same points: both a step at a
// time, or by tests (the one that has made fewer orientation tests goes
// on, so both have done about as much work), and at the end a table of
// their counts. Its state is a local object.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "layout/layout.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/plane.h"
#include "ui/plane_input.h"
#include "ui/plane_parts.h"
#include "view/plane_picture.h"

namespace {

// The dividing line runs down this column, and each panel stops 2 pixels short of it.
constexpr int MID = (DRAWING_AREA.x1 + DRAWING_AREA.x2) / 2;
// The 24 rows above each panel hold its two lines of text, at 3 and 13 below the area's top; the
// 16 below leave room for the legend.
constexpr ScreenRect PANELS[2] = {
    {DRAWING_AREA.x1, DRAWING_AREA.y1 + 24, MID - 2, DRAWING_AREA.y2 - 16},
    {MID + 2, DRAWING_AREA.y1 + 24, DRAWING_AREA.x2, DRAWING_AREA.y2 - 16},
};

constexpr ButtonLabel PLAY_LABEL{84, 225, "Play"}, PAUSE_LABEL{74, 225, "Pause"};
// The button names the mode a click switches to, not the one in force.
constexpr ButtonLabel BY_TESTS_LABEL{58, 290, "By tests"}, BY_STEPS_LABEL{58, 290, "By steps"};
// The order must match BUTTONS, because ButtonColumn reports a click as an index into that array.
enum ButtonIndex { NEXT, PREVIOUS, PLAY, MODE, TO_THE_END, GO_ON };
constexpr std::array<Button, 6> BUTTONS = {{
    {MENU_BUTTONS[0], {{55, 110, "Next step"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[1], {{34, 160, "Previous step"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[2], {PLAY_LABEL, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[3], {BY_TESTS_LABEL, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[4], {{47, 350, "To the end"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[5], {{74, 420, "Go on"}, {0, 0, nullptr}}, RED, true},
}};
constexpr ButtonStyle STYLE{SANS_SERIF_FONT, SANS_SERIF_FONT};

// One algorithm's half of the screen. The hull is held by reference, so the caller's hull must
// outlive the screen.
struct Side {
    PlaneAlgorithm algorithm;
    const PlaneHull& hull;
    PlaneFit fit;
    std::size_t step = 0;  // steps.size(): finished
    bool finished() const { return step >= hull.steps.size(); }
    // No step stands at steps.size(), so a finished side takes the hull's total instead of reading
    // past the vector.
    long tests() const { return finished() ? hull.tests : hull.steps[step].tests; }
};

struct PlaneCompare {
    const std::vector<PlanePoint>& points;
    std::array<Side, 2> sides;
    // A copy of the constant buttons, because the labels change while the screen runs.
    std::array<Button, 6> buttons = BUTTONS;
    bool by_tests = false;
    bool playing = false;
    // An index into PLANE_PLAY_SPEEDS_MS, not a time.
    int speed = PLANE_DEFAULT_SPEED;
    bool done = false;
    bool at_end() const { return sides[0].finished() && sides[1].finished(); }
};

// Half the width leaves no room for the full sentence, so a side shows just the step's word and
// its point, such as "push 7". A negative point means the step has none.
std::string short_words(const PlaneHull& hull, std::size_t s) {
    if (s >= hull.steps.size()) return std::to_string(hull.corners.size()) + " corners";
    const PlaneStep& step = hull.steps[s];
    std::string out = step.what;
    if (step.point >= 0) {
        out += ' ';
        out += std::to_string(step.point);
    }
    return out;
}

void draw_table(const PlaneCompare& c) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    const int x = DRAWING_AREA.x1 + 20, y = DRAWING_AREA.y1 + 40;
    setcolor(LIGHTCYAN);
    outtextxy(x, y, "algorithm      steps    tests  corners");
    for (int i = 0; i < 2; ++i) {
        const Side& s = c.sides[std::size_t(i)];
        char row[96];
        // The widths put the right edges of the numbers at columns 20, 29 and 38, where the
        // header's words end; change both together.
        std::snprintf(row, sizeof row, "%-12s %7zu %8ld %8zu", plane_algorithm_name(s.algorithm), s.hull.steps.size(),
                      s.hull.tests, s.hull.corners.size());
        setcolor(WHITE);
        outtextxy(x, y + 16 + 12 * i, row);
    }
    // The corners compared by their places: repeated points may stand in
    // for each other.
    std::array<std::vector<PlanePoint>, 2> places;
    // The vectors are compared in order, so the hulls match when they list equal places from the
    // same start in the same direction.
    for (int i = 0; i < 2; ++i)
        for (int k : c.sides[std::size_t(i)].hull.corners) places[std::size_t(i)].push_back(c.points[std::size_t(k)]);
    setcolor(LIGHTGRAY);
    const std::string same = places[0] == places[1] ? "; the same corners" : "; the corners differ";
    outtextxy(x, y + 56, ("of " + std::to_string(c.points.size()) + " points" + same).c_str());
}

// Redraws the title and the drawing area from the state alone; buttons and status line stay as
// they are. The pointer is hidden meanwhile, so every way out has to call mouseon again.
void show(const PlaneCompare& c) {
    mouseoff();
    draw_plane_title(std::string(plane_algorithm_name(c.sides[0].algorithm)) + " and " +
                     plane_algorithm_name(c.sides[1].algorithm) + (c.by_tests ? ": by tests" : ": by steps"));
    clear_drawing_area();
    if (c.at_end()) {
        draw_table(c);
        mouseon();
        return;
    }
    // Both pictures share one legend row, so an entry that both sides return is listed once.
    std::vector<PlaneLegendEntry> legend;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    for (const Side& s : c.sides) {
        setcolor(WHITE);
        outtextxy(s.fit.area.x1 + 4, DRAWING_AREA.y1 + 3, short_words(s.hull, s.step).c_str());
        setcolor(LIGHTGRAY);
        outtextxy(s.fit.area.x1 + 4, DRAWING_AREA.y1 + 13, ("tests " + std::to_string(s.tests())).c_str());
        for (const PlaneLegendEntry& e : draw_plane_step(c.points, s.hull, s.step, s.fit, false))
            if (std::find(legend.begin(), legend.end(), e) == legend.end()) legend.push_back(e);
    }
    setcolor(DARKGRAY);
    // Ends above the legend's row, which runs across both halves.
    line(MID, DRAWING_AREA.y1, MID, DRAWING_AREA.y2 - 14);
    draw_plane_legend(legend, DRAWING_AREA.x1 + 4);
    mouseon();
}

// Which sides move: both, or by tests the one behind (both when level).
std::array<bool, 2> movers(const PlaneCompare& c, bool forward) {
    // By tests, with 12 tests against 30, a forward move goes to the side with 12 and a backward
    // move to the side with 30, so the counts draw together in either direction.
    if (!c.by_tests) return {true, true};
    const long a = c.sides[0].tests(), b = c.sides[1].tests();
    if (a == b) return {true, true};
    const bool first = forward ? a < b : a > b;
    return {first, !first};
}

// Moves one or both sides a step, as movers chooses, and redraws only if a step really changed.
void move(PlaneCompare& c, bool forward) {
    std::array<bool, 2> who = movers(c, forward);
    // A side that cannot move hands the move to the other.
    for (int i = 0; i < 2; ++i) {
        const Side& s = c.sides[std::size_t(i)];
        // By tests with side 0 finished, {true, false} becomes {false, true}, so the other side
        // still gets on. When neither side can move, the hand-over comes back to side 0, which is
        // why the loop below tests the limits once more.
        if (who[std::size_t(i)] && (forward ? s.finished() : s.step == 0)) {
            who[std::size_t(i)] = false;
            who[std::size_t(1 - i)] = true;
        }
    }
    bool moved = false;
    for (int i = 0; i < 2; ++i) {
        Side& s = c.sides[std::size_t(i)];
        if (!who[std::size_t(i)]) continue;
        if (forward && !s.finished()) ++s.step, moved = true;
        if (!forward && s.step > 0) --s.step, moved = true;
    }
    if (moved) show(c);
}

// The column looks at c.buttons through a span, so writing the label here is enough for redraw to
// show it.
void relabel(PlaneCompare& c, ButtonColumn& column, int button, const ButtonLabel& label) {
    c.buttons[std::size_t(button)].lines[0] = label;
    column.redraw(button);
}

// Applies one input. Moves come first and the play state last, so that at_end below already sees
// the new position.
void act(PlaneCompare& c, ButtonColumn& column, const PlaneInput& in) {
    const int b = in.button;
    if (b == NEXT || in.scan == keyboard::SCAN_RIGHT) move(c, true);
    if (b == PREVIOUS || in.scan == keyboard::SCAN_LEFT) move(c, false);
    if (b == TO_THE_END || in.scan == keyboard::SCAN_END) {
        // steps.size() is the finished state, so setting both sides to it brings up the table.
        for (Side& s : c.sides) s.step = s.hull.steps.size();
        show(c);
    }
    if (in.scan == keyboard::SCAN_HOME) {
        for (Side& s : c.sides) s.step = 0;
        show(c);
    }
    if (b == MODE || in.key == 't' || in.key == 'T') {
        c.by_tests = !c.by_tests;
        relabel(c, column, MODE, c.by_tests ? BY_STEPS_LABEL : BY_TESTS_LABEL);
        show(c);
    }
    if (is_plane_speed_key(in.key)) {
        c.speed = plane_speed_after(c.speed, in.key);
        draw_plane_status(c.speed);
    }
    if (b == GO_ON || in.key == keyboard::KEY_ENTER) c.done = true;
    // Play at the end stays off. Input other than Play, Space or a speed key pauses, so a manual
    // step is not followed by an automatic one; the speed keys leave playing as it was.
    const bool toggle = b == PLAY || in.key == ' ';
    const bool was = c.playing;
    if (toggle)
        c.playing = !c.playing && !c.at_end();
    else if (!is_plane_speed_key(in.key))
        c.playing = false;
    if (c.playing != was) relabel(c, column, PLAY, c.playing ? PAUSE_LABEL : PLAY_LABEL);
}

}  // namespace

// The constant array, so the labels read as at rest whatever a running screen shows.
std::span<const Button> plane_compare_buttons() { return BUTTONS; }

std::string plane_compare_tsv(PlaneAlgorithm a, const PlaneHull& ha, PlaneAlgorithm b, const PlaneHull& hb) {
    std::string out = "algorithm\tsteps\ttests\tcorners\n";
    // The pairs hold pointers, which spares copying the hulls with all their steps.
    for (const auto& [algorithm, hull] : {std::pair{a, &ha}, std::pair{b, &hb}})
        out += std::string(plane_algorithm_name(algorithm)) + '\t' + std::to_string(hull->steps.size()) + '\t' +
               std::to_string(hull->tests) + '\t' + std::to_string(hull->corners.size()) + '\n';
    return out;
}

void run_plane_compare(const std::vector<PlanePoint>& points, PlaneAlgorithm a, const PlaneHull& ha, PlaneAlgorithm b,
                       const PlaneHull& hb) {
    // Points and hulls are kept by reference for the whole run; each side gets its own fit of the
    // same points to its panel.
    PlaneCompare c{
        points, {Side{a, ha, fit_plane_points(points, PANELS[0])}, Side{b, hb, fit_plane_points(points, PANELS[1])}}};
    cleardevice();
    setfillstyle(SOLID_FILL, YELLOW);
    draw_buttons(c.buttons);
    draw_plane_status(c.speed);
    show(c);
    // The driver counts hides against shows, and show's own pair cancels out; a pointer hidden on
    // entry needs this further call to appear.
    mouseon();
    ButtonColumn column(c.buttons, STYLE);
    // The callbacks capture c and column by reference and are asked anew on each pass, so a new
    // speed or a pause takes effect in the middle of a wait.
    PlanePlayer player{column,
                       [&] { return c.done; },
                       [&] { return c.playing; },
                       [&] { return PLANE_PLAY_SPEEDS_MS[c.speed]; },
                       [&](const PlaneInput& in) { act(c, column, in); },
                       [&] {
                           move(c, true);
                           // The move that finishes both sides also stops the play and turns Pause
                           // back into Play.
                           if (c.at_end()) {
                               c.playing = false;
                               relabel(c, column, PLAY, PLAY_LABEL);
                           }
                       }};
    player.run();
    mouseoff();
}
