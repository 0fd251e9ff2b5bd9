// The edit screen: a click on empty ground adds a point, a drag moves the
// point under the pointer or else turns the picture, a right-click (a long
// press on touch) or Delete removes a point; Ctrl+Z and Ctrl+Y undo and
// redo, S saves. The hull is built again and drawn after every change,
// while a point is dragged too, and the faces a point at the pointer would
// see are lit.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "hull/predicates.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/run_outputs.h"
#include "platform/runtime.h"
#include "ui/edit.h"
#include "ui/edit_points.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/steps.h"

namespace {

constexpr ButtonStyle STYLE{SANS_SERIF_FONT, SANS_SERIF_FONT};
// Half a side of the fitted box at least, so that one point or a line has
// room around it.
constexpr double MIN_HALF_SIDE = 5;

const Button buttons[5] = {
    {MENU_BUTTONS[0], {{81, 110, "Undo"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[1], {{81, 160, "Redo"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[2], {{44, 225, "Save points"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[3], {{55, 290, "Fit again"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[5], {{74, 420, "Go on"}, {0, 0, nullptr}}, RED, true},
};

// A place rounded to the grid, within the range the engine is exact on.
tCoord grid(double v) { return static_cast<tCoord>(std::clamp<long>(std::lround(v), -COORD_LIMIT, COORD_LIMIT)); }

class EditScreen {
public:
    explicit EditScreen(std::vector<GridPoint> points) : points_(std::move(points)) {
        menu_.buttons = buttons;
        menu_.style = STYLE;
        menu_.act = [this](std::size_t i) { act(i); };
        menu_.key = [this] { key(); };
        menu_.idle = [this] { idle(); };
    }
    EditScreen(const EditScreen&) = delete;
    EditScreen& operator=(const EditScreen&) = delete;

    std::vector<GridPoint> run();

private:
    void act(std::size_t button);
    void key();
    void idle();
    void serve_controls();
    void serve_pointer();
    void gesture(const input::DragMoves& first, bool held, int x, int y);
    void hover(int x, int y);
    bool remove_at(int x, int y);
    void undo() { changed(points_.undo(), "nothing to undo"); }
    void redo() { changed(points_.redo(), "nothing to redo"); }
    // After an undo or redo: the hull of the points as they are now.
    void changed(bool done, const char* otherwise) {
        say(done ? "" : otherwise);
        if (!done) return;
        rebuild();
        hover(hover_x_, hover_y_);
    }
    void save();
    void leave();
    void refit(int kind);
    void say(const std::string& words);
    void rebuild();
    void draw() const;
    void words() const;
    void status_line() const;
    ConstructionRecord record(bool with_pointer) const;
    std::optional<GridPoint> ground(int x, int y, const std::array<double, 3>& through) const;
    std::optional<GridPoint> ground(int x, int y, GridPoint through) const;
    int point_near(int x, int y) const;
    // The fitted box's centre, which new points' plane goes through.
    std::array<double, 3> box_centre() const {
        return {(view_.box_lo[0] + view_.box_hi[0]) / 2, (view_.box_lo[1] + view_.box_hi[1]) / 2,
                (view_.box_lo[2] + view_.box_hi[2]) / 2};
    }

    EditedPoints points_;
    EditHull hull_;
    StepView view_ = fitted_view(PROJ_OBLIQUE_OXY);
    std::optional<GridPoint> pointer_;  // a point at the pointer, while it hovers
    std::vector<int> seen_;             // the faces it sees
    int hover_x_ = -1, hover_y_ = -1;
    std::string message_;                               // what the last action said
    std::vector<input::ControlRequest> kept_controls_;  // the page's, for the screen after
    Menu menu_;
};

std::vector<GridPoint> EditScreen::run() {
    // Moves of a press made before the screen turn nothing.
    mousedrag();
    refit(PROJ_OBLIQUE_OXY);
    rebuild();
    cleardevice();
    setfillstyle(SOLID_FILL, YELLOW);
    draw_buttons(buttons);
    draw();
    mouseon();
    run_menu(menu_);
    mouseoff();
    // The page's controls are the next screen's.
    for (const input::ControlRequest& r : kept_controls_) input::post_control(r);
    setcolor(BLACK);
    return points_.points();
}

void EditScreen::act(std::size_t button) {
    switch (button) {
        case 0: undo(); break;
        case 1: redo(); break;
        case 2: save(); break;
        case 3: refit(view_.kind); break;
        default: leave(); break;
    }
    if (!menu_.running) return;
    hover(hover_x_, hover_y_);  // the view may have changed under the pointer
    draw();
}

void EditScreen::refit(int kind) { view_ = edit_fitted_view(points_.points(), kind); }

void EditScreen::key() {
    // Changes a script made before the key come first.
    serve_controls();
    const int c = getch();
    if (c == 0) {
        if (getch() == keyboard::SCAN_DELETE && !remove_at(hover_x_, hover_y_)) say("no point at the pointer");
        draw();
        return;
    }
    switch (c) {
        case keyboard::KEY_CTRL_Z: undo(); break;
        case keyboard::KEY_CTRL_Y: redo(); break;
        case 's':
        case 'S': save(); break;
        case keyboard::KEY_ENTER: leave(); break;
        case 'r':
        case 'R': refit(view_.kind); break;
        case '+':
        case '=': zoom_view(view_, ZOOM_STEP); break;
        case '-': zoom_view(view_, 1 / ZOOM_STEP); break;
        default:
            if (c >= '1' && c <= '4')
                refit(KEY_KINDS[c - '1']);
            else
                return;
            break;
    }
    if (!menu_.running) return;
    hover(hover_x_, hover_y_);  // the view may have changed under the pointer
    draw();
}

void EditScreen::idle() {
    serve_controls();
    serve_pointer();
}

// A script's changes, each drawn as it is made.
void EditScreen::serve_controls() {
    for (input::ControlRequest r; input::take_control(r);) {
        if (r.kind != input::Control::Edit) {
            if (kept_controls_.size() < input::MAX_TAKEN_CONTROLS) kept_controls_.push_back(r);
            continue;
        }
        const GridPoint at{grid(r.xyz[0]), grid(r.xyz[1]), grid(r.xyz[2])};
        const std::string no_point = "there is no point " + std::to_string(r.b);
        switch (static_cast<input::EditOp>(r.a)) {
            case input::EditOp::AddPoint:
                points_.add(at);
                say("");
                break;
            case input::EditOp::MovePoint:
                say(r.b < points_.size() ? "" : no_point);
                points_.move(r.b, at);
                break;
            case input::EditOp::DeletePoint: say(points_.remove(r.b) ? "" : no_point); break;
            case input::EditOp::Undo: undo(); break;
            case input::EditOp::Redo: redo(); break;
            case input::EditOp::SavePoints:
                platform::write_output(r.name.c_str(), points_text(points_.points()));
                say("saved " + r.name);
                break;
        }
        rebuild();
        hover(hover_x_, hover_y_);
        draw();
    }
}

void EditScreen::serve_pointer() {
    int x = 0, y = 0;
    const unsigned down = mousestate(x, y);
    const int clicks = std::clamp(mousewheel(), -16, 16);
    if (clicks != 0) {
        for (int i = 0; i < std::abs(clicks); ++i) zoom_view(view_, clicks > 0 ? ZOOM_STEP : 1 / ZOOM_STEP);
        hover(hover_x_, hover_y_);
        draw();
    }
    const input::DragMoves drag = mousedrag();
    int rx = x, ry = y;
    const unsigned releases = mousereleases(0, rx, ry);
    int qx = 0, qy = 0;
    if (mousereleases(1, qx, qy) > 0 && contains(STEP_PICTURE, qx, qy)) {
        if (!remove_at(qx, qy)) say("no point there to delete");
        draw();
    }
    const bool pressed_here = contains(STEP_PICTURE, drag.press_x, drag.press_y);
    if ((down & 1) && pressed_here)
        gesture(drag, true, x, y);
    else if (releases > 0 && pressed_here)
        gesture(drag, false, rx, ry);  // pressed and released between two looks
    else if (x != hover_x_ || y != hover_y_)
        hover(x, y), draw();
}

// A press in the picture: on a point it drags the point, on the plane
// through the point facing the viewer; elsewhere it turns the picture, and
// released where it began it adds a point there. held: the button is still
// down, (x, y) where the pointer is; else (x, y) is where it was released.
void EditScreen::gesture(const input::DragMoves& first, bool held, int x, int y) {
    const int target = point_near(first.press_x, first.press_y);
    // No point at the pointer while it drags: it is given again at the end.
    pointer_.reset();
    seen_.clear();
    const GridPoint from = target >= 0 ? points_.points()[target] : GridPoint{};
    int travel = 0;
    bool deleted = false;
    auto follow = [&](const input::DragMoves& d, int px, int py) {
        if (d.moves.empty() || deleted) return;
        for (const auto& [dx, dy] : d.moves) {
            travel += std::abs(dx) + std::abs(dy);
            if (target < 0) turn_view(view_, dx, dy);
        }
        if (target >= 0)
            if (const auto p = ground(px, py, from); p && *p != points_.points()[target]) {
                points_.drag_to(target, *p);
                rebuild();
            }
        draw();
    };
    follow(first, x, y);
    while (held) {
        const unsigned down = mousestate(x, y);
        follow(mousedrag(), x, y);
        // A right-click while a point is held (a long press on touch, which
        // may have moved it a little) removes it from where it was.
        int qx = 0, qy = 0;
        if (mousereleases(1, qx, qy) > 0 && target >= 0 && !deleted) {
            points_.drag_to(target, from);
            deleted = points_.remove(target);
            rebuild();
            draw();
        }
        if (!(down & 1)) held = false;
    }
    mousereleases(0, x, y);  // the gesture's release acts on no button
    if (deleted) return;
    if (target >= 0) {
        points_.end_drag(target, from);
    } else if (travel <= CLICK_TRAVEL) {
        if (const auto p = ground(first.press_x, first.press_y, box_centre())) {
            points_.add(*p);
            rebuild();
        }
    }
    say("");
    hover(x, y);
    draw();
}

// A point at the pointer: the faces it would see.
void EditScreen::hover(int x, int y) {
    hover_x_ = x;
    hover_y_ = y;
    pointer_.reset();
    seen_.clear();
    if (!contains(STEP_PICTURE, x, y) || point_near(x, y) >= 0) return;
    pointer_ = ground(x, y, box_centre());
    if (pointer_ && hull_.degeneracy == Degeneracy::None) seen_ = faces_seen_from(*pointer_);
}

bool EditScreen::remove_at(int x, int y) {
    const int k = point_near(x, y);
    if (k < 0 || !points_.remove(k)) return false;
    say("");
    rebuild();
    hover(hover_x_, hover_y_);
    return true;
}

void EditScreen::save() {
    std::string why;
    const std::string name = platform::save_user_file("points", ".txt", points_text(points_.points()), why);
    say(name.empty() ? "cannot save: " + why : "saved " + name);
}

// Only points with a hull go on.
void EditScreen::leave() {
    if (hull_.degeneracy == Degeneracy::None)
        menu_.running = false;
    else
        say("a hull needs four points not in one plane");
}

void EditScreen::say(const std::string& words) { message_ = words; }

void EditScreen::rebuild() {
    hull_ = build_edit_hull(points_.points());
    if (pointer_ && hull_.degeneracy == Degeneracy::None)
        seen_ = faces_seen_from(*pointer_);
    else
        seen_.clear();
}

ConstructionRecord EditScreen::record(bool with_pointer) const {
    return edit_record(points_.points(), hull_.degeneracy == Degeneracy::None, seen_,
                       with_pointer ? pointer_ : std::nullopt);
}

std::optional<GridPoint> EditScreen::ground(int x, int y, const std::array<double, 3>& through) const {
    double at[3];
    const double t[3] = {through[0], through[1], through[2]};
    // The boxed view's mapping needs no points.
    if (!picture_ground(ConstructionRecord{}, view_, STEP_PICTURE, x, y, t, at)) return std::nullopt;
    return GridPoint{grid(at[0]), grid(at[1]), grid(at[2])};
}

std::optional<GridPoint> EditScreen::ground(int x, int y, GridPoint through) const {
    return ground(x, y, std::array<double, 3>{double(through[0]), double(through[1]), double(through[2])});
}

int EditScreen::point_near(int x, int y) const {
    if (!contains(STEP_PICTURE, x, y)) return -1;
    return nearest_pixel(picture_pixels(record(false), view_, STEP_PICTURE), x, y, GRAB_RADIUS);
}

void EditScreen::draw() const {
    clear_drawing_area();
    const int n = points_.size();
    std::string title = "*** Edit points: " + std::to_string(n) + (n == 1 ? " point" : " points") + " ***";
    draw_title(title);
    draw_step_picture(record(true), 0, view_, STEP_PICTURE);
    words();
    status_line();
}

// Two rows above the picture: the hull, then the pointer's point or what
// the last action said; the keys in a row below the picture.
void EditScreen::words() const {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    std::string hull;
    switch (hull_.degeneracy) {
        case Degeneracy::None:
            hull = "hull: " + std::to_string(hull_.vertices) + " vertices, " + std::to_string(hull_.faces) + " faces";
            break;
        case Degeneracy::Collinear:
            hull = points_.size() < 3 ? "no hull: fewer than 4 points" : "no hull: the points lie on a line";
            break;
        case Degeneracy::Coplanar:
            hull = points_.size() < 4 ? "no hull: fewer than 4 points" : "no hull: the points lie in a plane";
            break;
    }
    setcolor(WHITE);
    outtextxy(STEP_WORDS_X, STEP_WORDS_Y, hull.c_str());
    std::string line = message_;
    if (line.empty() && pointer_) {
        const GridPoint& p = *pointer_;
        line = "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ") ";
        if (hull_.degeneracy != Degeneracy::None)
            line += "";
        else if (seen_.empty())
            line += "inside";
        else
            line += "sees " + std::to_string(seen_.size()) + (seen_.size() == 1 ? " face" : " faces");
    }
    setcolor(seen_.empty() ? LIGHTGRAY : YELLOW);
    outtextxy(STEP_WORDS_X, STEP_WORDS_Y + 10, line.c_str());
    setcolor(LIGHTGRAY);
    outtextxy(STEP_WORDS_X, STEP_LEGEND_Y, "click adds, drag moves, right-click deletes");
}

void EditScreen::status_line() const {
    setfillstyle(SOLID_FILL, BLACK);
    setcolor(BLACK);
    bar3d(STEP_STATUS.x1, STEP_STATUS.y1, STEP_STATUS.x2, STEP_STATUS.y2, 0, 0);
    char text[48];
    std::snprintf(text, sizeof text, "zoom %.2fx", view_.zoom);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(LIGHTGRAY);
    outtextxy(STEP_STATUS.x1 + 4, STEP_STATUS.y1 + 4, text);
}

}  // namespace

StepView edit_fitted_view(const std::vector<GridPoint>& points, int kind) {
    StepView view = fitted_view(kind);
    view.boxed = true;
    double lo[3] = {0, 0, 0}, hi[3] = {49, 49, 49};  // no points: the chooser's cube
    if (!points.empty())
        for (int i = 0; i < 3; ++i) {
            lo[i] = hi[i] = points[0][i];
            for (const GridPoint& q : points)
                lo[i] = std::min<double>(lo[i], q[i]), hi[i] = std::max<double>(hi[i], q[i]);
        }
    for (int i = 0; i < 3; ++i) {
        const double centre = (lo[i] + hi[i]) / 2, half = std::max((hi[i] - lo[i]) / 2, MIN_HALF_SIDE);
        view.box_lo[i] = centre - half;
        view.box_hi[i] = centre + half;
    }
    return view;
}

std::vector<GridPoint> run_edit_screen(std::vector<GridPoint> points) { return EditScreen(std::move(points)).run(); }

std::span<const Button> edit_screen_buttons() { return buttons; }
