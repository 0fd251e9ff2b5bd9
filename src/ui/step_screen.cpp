// The step screen: the construction of the hull watched point by point,
// with a menu column on the one menu loop, keys for the same moves and
// more, and a picture that turns with a drag and zooms with the wheel.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "hull/engine_lists.h"
#include "platform/run_outputs.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/lists_source.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "ui/button.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/steps.h"
#include "ui/ui.h"
#include "view/view.h"

namespace {

// Play shows one step every play_ms, looking for a click or a key every
// PLAY_POLL_MS meanwhile; the speeds go from 0.1 s to 4 s a step.
constexpr unsigned PLAY_POLL_MS = 10;
constexpr unsigned PLAY_SPEEDS_MS[] = {100, 200, 300, 500, 1000, 2000, 4000};
constexpr int DEFAULT_SPEED = 3;
constexpr int PAGE_STEPS = 10;
// Rows of the lists in the drawing area, one page at a time.
constexpr int LIST_ROWS = 37;

// The screen's state, with its reset in run_step_screen.
struct StepScreen {
    ConstructionRecord record;
    int step = 0;
    bool last_screen = false;  // the screen after the last step
    bool finer = false;        // the finer steps are shown too
    bool lists = false;        // the lists in place of the picture
    int list_page = 0;
    int lists_step = -1;  // the step the kept lists are of
    EngineLists engine;
    StepView view;
    int speed = DEFAULT_SPEED;
    bool page = false;        // a page shows the texts handed out
    bool page_lists = false;  // and the lists at every step
    int lists_published = -1; // the step whose lists it has
    int jump_served = 0;      // the page's number of the last jump served
    bool with_lists = true;   // the record is the engine's, whose lists can be shown
};

StepScreen screen;

unsigned play_ms() { return PLAY_SPEEDS_MS[screen.speed]; }

// Below the menu column: the play speed and the zoom.
void status_line() {
    setfillstyle(SOLID_FILL, BLACK);
    setcolor(BLACK);
    bar3d(STEP_STATUS.x1, STEP_STATUS.y1, STEP_STATUS.x2, STEP_STATUS.y2, 0, 0);
    char text[48];
    std::snprintf(text, sizeof text, "play %.1f s  zoom %.2fx", play_ms() / 1000.0, screen.view.zoom);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(LIGHTGRAY);
    outtextxy(STEP_STATUS.x1 + 4, STEP_STATUS.y1 + 4, text);
}

int row_colour(RecordState s) { return s == RecordState::New ? LIGHTRED : s == RecordState::Goes ? YELLOW : WHITE; }

const char* state_word(RecordState s) { return s == RecordState::New ? " new" : s == RecordState::Goes ? " goes" : ""; }

std::string number(int n) { return n < 0 ? "-" : std::to_string(n); }

// The lines of the lists, each in its colour.
std::vector<std::pair<std::string, int>> list_lines(const EngineLists& l) {
    std::vector<std::pair<std::string, int>> out;
    out.push_back({"vertices: vnum (x, y, z) onhull mark duplicate", LIGHTCYAN});
    int i = 0;
    for (const VertexRow& v : l.vertices)
        out.push_back({std::to_string(i++) + ": " + std::to_string(v.vnum) + " (" + std::to_string(v.x) + ", " +
                           std::to_string(v.y) + ", " + std::to_string(v.z) + ") " + std::to_string(v.onhull) + " " +
                           std::to_string(v.mark) + " " + number(v.duplicate) + state_word(v.state),
                       row_colour(v.state)});
    out.push_back({"edges: v0 v1 f0 f1 newface delete", LIGHTCYAN});
    i = 0;
    for (const EdgeRow& e : l.edges)
        out.push_back({std::to_string(i++) + ": " + std::to_string(e.v0) + " " + std::to_string(e.v1) + "  " +
                           number(e.f0) + " " + number(e.f1) + "  " + number(e.newface) + " " +
                           std::to_string(e.deleted) + state_word(e.state),
                       row_colour(e.state)});
    out.push_back({"faces: v0 v1 v2 visible", LIGHTCYAN});
    i = 0;
    for (const FaceRow& f : l.faces)
        out.push_back({std::to_string(i++) + ": " + std::to_string(f.v0) + " " + std::to_string(f.v1) + " " +
                           std::to_string(f.v2) + "  " + std::to_string(f.visible) + state_word(f.state),
                       row_colour(f.state)});
    return out;
}

// The pages of list_lines(screen.engine): a heading and a line a record
// for each list, counted without making the lines.
int list_pages() {
    const EngineLists& l = screen.engine;
    const int lines = static_cast<int>(3 + l.vertices.size() + l.edges.size() + l.faces.size());
    return (lines + LIST_ROWS - 1) / LIST_ROWS;
}

void keep_lists() {
    if (screen.lists_step == screen.step) return;
    screen.engine = engine_lists(screen.record, screen.step);
    screen.lists_step = screen.step;
}

void draw_lists() {
    keep_lists();
    clear_drawing_area();
    draw_step_title(screen.record, screen.step);
    const auto lines = list_lines(screen.engine);
    const int pages = list_pages();
    screen.list_page = std::min(screen.list_page, pages - 1);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(LIGHTGRAY);
    const std::string head = "the lists, page " + std::to_string(screen.list_page + 1) + " of " +
                             std::to_string(pages) + " (PgUp, PgDn; L: the picture)";
    outtextxy(STEP_WORDS_X, STEP_WORDS_Y, head.c_str());
    int y = STEP_WORDS_Y + 12;
    for (int i = screen.list_page * LIST_ROWS; i < static_cast<int>(lines.size()) && i < (screen.list_page + 1) * LIST_ROWS; ++i) {
        setcolor(lines[i].second);
        outtextxy(STEP_WORDS_X, y, lines[i].first.c_str());
        y += 10;
    }
}

// For a page: the step shown (its index, its number among the steps shown
// from 0, how many are shown, whether it is the last screen, the finer
// steps, the play speed in ms, the points visited so far, the number of the
// last jump served), and the lists when it shows them.
void publish_step() {
    if (!screen.page) return;
    // The step's number from 0: the steps shown before it. Step 0 is the
    // start, never a visit.
    const auto [number, shown] = step_ordinal(screen.record, screen.step - 1, screen.finer);
    const int visit = step_visit(screen.record, screen.step);
    platform::publish("step", std::to_string(screen.step) + '\t' + std::to_string(number) + '\t' +
                                  std::to_string(shown) + '\t' + std::to_string(screen.last_screen) + '\t' +
                                  std::to_string(screen.finer) + '\t' + std::to_string(play_ms()) + '\t' +
                                  std::to_string(visit) + '\t' + std::to_string(screen.jump_served) + '\n');
    // The lists once per step: pointing at a row redraws the picture, and
    // must not build the page's rows anew under the pointer.
    if (screen.page_lists && screen.with_lists && screen.lists_published != screen.step) {
        keep_lists();
        platform::publish("lists", engine_lists_tsv(screen.engine, true));
        screen.lists_published = screen.step;
    }
}

void show() {
    if (screen.last_screen)
        draw_last_screen(screen.record);
    else if (screen.lists)
        draw_lists();
    else
        draw_step(screen.record, screen.step, screen.view, screen.finer);
    status_line();
    publish_step();
}

int last() { return last_step(screen.record, screen.finer); }

// Shows step s unless it is what is shown already.
void go_to(int s) {
    if (s == screen.step && !screen.last_screen) return;
    screen.step = s;
    screen.last_screen = false;
    show();
}

// After the last step comes the last screen.
void forward() {
    if (screen.last_screen) return;
    if (screen.step == last()) {
        screen.last_screen = true;
        show();
        return;
    }
    go_to(next_step(screen.record, screen.step, screen.finer));
}

void backward() {
    if (screen.last_screen)
        go_to(screen.step);
    else
        go_to(previous_step(screen.record, screen.step, screen.finer));
}

void next_point() { go_to(next_milestone(screen.record, screen.step, screen.finer)); }

void to_the_end() { go_to(last()); }

void go_on();

void play();
void serve_page();

// A new view of the same step: drawn at once.
void view_changed() {
    if (!screen.last_screen && !screen.lists) show();
}

void zoom(double factor) {
    zoom_view(screen.view, factor);
    view_changed();
}

// Finer steps on or off: a step that is no longer shown gives way to the
// next one that is.
void toggle_finer() {
    screen.finer = !screen.finer;
    if (!screen.finer && screen.record.steps[screen.step].detail)
        screen.step = next_step(screen.record, screen.step, false);
    if (!screen.last_screen) show();
}

void page(int n) {
    if (screen.lists && !screen.last_screen) {
        const int p = std::clamp(screen.list_page + n, 0, list_pages() - 1);
        if (p != screen.list_page) {
            screen.list_page = p;
            show();
        }
        return;
    }
    if (screen.last_screen && n > 0) return;
    if (screen.last_screen) {
        screen.last_screen = false;
        screen.step = steps_on(screen.record, screen.step, n + 1, screen.finer);
        show();
        return;
    }
    go_to(steps_on(screen.record, screen.step, n * PAGE_STEPS, screen.finer));
}

// S slower, F faster; the speed shows at once.
void change_speed(int c) {
    const int by = c == 's' || c == 'S' ? 1 : -1;
    screen.speed = std::clamp(screen.speed + by, 0, static_cast<int>(std::size(PLAY_SPEEDS_MS)) - 1);
    status_line();
    publish_step();
}

void key() {
    const int c = getch();
    if (c == 0) {
        switch (getch()) {
            case keyboard::SCAN_RIGHT: forward(); break;
            case keyboard::SCAN_LEFT: backward(); break;
            case keyboard::SCAN_HOME: go_to(first_step(screen.record, screen.finer)); break;
            case keyboard::SCAN_END: to_the_end(); break;
            case keyboard::SCAN_PAGE_UP: page(-1); break;
            case keyboard::SCAN_PAGE_DOWN: page(1); break;
            default: break;
        }
        return;
    }
    switch (c) {
        case ' ': forward(); break;
        case 'p': case 'P': play(); break;
        case 'n': case 'N': next_point(); break;
        case keyboard::KEY_ENTER: go_on(); break;
        case '+': case '=': zoom(ZOOM_STEP); break;
        case '-': zoom(1 / ZOOM_STEP); break;
        case 'r': case 'R':
            screen.view = fitted_view(screen.view.kind);
            view_changed();
            status_line();
            break;
        case 'd': case 'D': toggle_finer(); break;
        case 'l': case 'L':
            if (!screen.with_lists) break;
            screen.lists = !screen.lists;
            screen.list_page = 0;
            show();
            break;
        case 's': case 'S': case 'f': case 'F': change_speed(c); break;
        default:
            if (c >= '1' && c <= '4') {
                screen.view = fitted_view(KEY_KINDS[c - '1']);
                view_changed();
                status_line();
            }
            break;
    }
}

constexpr ButtonLabel PLAY_LABEL{84, 225, "Play"}, PAUSE_LABEL{74, 225, "Pause"};

Button buttons[6] = {
    {MENU_BUTTONS[0], {{55, 110, "Next step"}, {0, 0, nullptr}}, BLUE, false, forward},
    {MENU_BUTTONS[1], {{34, 160, "Previous step"}, {0, 0, nullptr}}, BLUE, false, backward},
    {MENU_BUTTONS[2], {PLAY_LABEL, {0, 0, nullptr}}, BLUE, false, play},
    {MENU_BUTTONS[3], {{27, 290, "Next hull point"}, {0, 0, nullptr}}, BLUE, false, next_point},
    {MENU_BUTTONS[4], {{47, 350, "To the end"}, {0, 0, nullptr}}, BLUE, false, to_the_end},
    {MENU_BUTTONS[5], {{74, 420, "Go on"}, {0, 0, nullptr}}, RED, true, go_on},
};
Button& play_button = buttons[2];

// The title strip leaves triplex set, so both looks set sans serif.
constexpr ButtonStyle style{SANS_SERIF_FONT, SANS_SERIF_FONT};

// The Play button reads "Pause" while playing, in whichever look it has.
void label_play_button(const ButtonLabel& label) {
    play_button.lines[0] = label;
    if (pointer_on(play_button)) {
        setcolor(BLACK);
        highlight_button(play_button, style);
    } else {
        restore_button(play_button, style);
    }
}

// True when a click or a key came, which is taken and pauses; the speed
// keys change the speed and play goes on.
bool interrupted() {
    if (mouseleftreleases() > 0) return true;
    if (kbhit() == 0) return false;
    const int c = getch();
    if (c == 0) {
        getch();
        return true;
    }
    if (c == 's' || c == 'S' || c == 'f' || c == 'F') {
        change_speed(c);
        return false;
    }
    return true;
}

// One step at once, then one play_ms after the one before, up to the last
// screen or the first click or key other than the speed's.
void play() {
    if (screen.last_screen) return;
    label_play_button(PAUSE_LABEL);
    forward();
    uint64_t stepped = program_ms();
    while (!screen.last_screen && !interrupted()) {
        serve_page();
        const uint64_t now = program_ms();
        if (now >= stepped + play_ms()) {
            forward();
            // A slower step than the speed (a speed just made faster, a long
            // drawing) sets the beat anew rather than stepping in a burst.
            stepped = now >= stepped + 2 * play_ms() ? now : stepped + play_ms();
        } else {
            delay(PLAY_POLL_MS);
        }
    }
    label_play_button(PLAY_LABEL);
}

bool in_picture(int x, int y) {
    return x >= STEP_PICTURE.x1 && x <= STEP_PICTURE.x2 && y >= STEP_PICTURE.y1 && y <= STEP_PICTURE.y2;
}

// The moves of a drag that began in the picture turn the view, each on its
// own, and the picture is drawn once for them; true when there were any.
// began: the left button last went down in the picture.
bool turn_by_drag(bool picture, bool& began) {
    const input::DragMoves drag = mousedrag();
    began = in_picture(drag.press_x, drag.press_y);
    if (drag.moves.empty() || !began) return false;
    if (picture) {
        for (const auto& [dx, dy] : drag.moves) turn_view(screen.view, dx, dy);
        show();
    }
    return true;
}

// A press in the picture starts a drag that turns the view until the
// release, wherever the pointer goes meanwhile; the wheel zooms.
void serve_picture() {
    int x = 0, y = 0;
    const unsigned buttons_down = mousestate(x, y);
    // Eight times the fit is 10 clicks from a quarter of it: more count no more.
    const int clicks = std::clamp(mousewheel(), -16, 16);
    const bool picture = !screen.last_screen && !screen.lists;
    if (clicks != 0 && picture) {
        double factor = 1;
        for (int i = 0; i < std::abs(clicks); ++i) factor *= clicks > 0 ? ZOOM_STEP : 1 / ZOOM_STEP;
        zoom(factor);
        status_line();
    }
    // Moves taken in before this look, a whole drag even.
    bool began = false;
    const bool dragged = turn_by_drag(picture, began);
    const bool down = (buttons_down & 1) != 0;
    if (!down) {
        // A click in the picture, or a drag from it that ended before this
        // look, is the picture's: its release acts on no button.
        if (dragged || in_picture(x, y)) mouseleftreleases();
        return;
    }
    if (!began && !in_picture(x, y)) return;
    while (mousestate(x, y) & 1) turn_by_drag(picture, began);
    turn_by_drag(picture, began);
    // The drag's release acts on no button.
    mouseleftreleases();
}

int point_of_vnum(int vnum) {
    for (size_t i = 0; i < screen.record.points.size(); ++i)
        if (screen.record.points[i].vnum == vnum) return static_cast<int>(i);
    return -1;
}

// The record the page points at in its lists, shown in the picture.
void highlight(int list, int position) {
    StepView& v = screen.view;
    v.highlight_face = v.highlight_point = -1;
    v.highlight_edge[0] = v.highlight_edge[1] = -1;
    if (!screen.with_lists) return;
    keep_lists();
    const EngineLists& l = screen.engine;
    if (list == 0 && position >= 0 && position < static_cast<int>(l.vertices.size())) {
        v.highlight_point = point_of_vnum(l.vertices[position].vnum);
    } else if (list == 1 && position >= 0 && position < static_cast<int>(l.edges.size())) {
        v.highlight_edge[0] = point_of_vnum(l.edges[position].v0);
        v.highlight_edge[1] = point_of_vnum(l.edges[position].v1);
    } else if (list == 2 && position >= 0 && position < static_cast<int>(l.faces.size())) {
        const FaceRow& f = l.faces[position];
        const int corners[3] = {point_of_vnum(f.v0), point_of_vnum(f.v1), point_of_vnum(f.v2)};
        // The face alive at the step with those corners; at a point's first
        // steps its cone is in the lists before the picture shows it.
        for (int pass = 0; pass < 2 && v.highlight_face < 0; ++pass)
            for (size_t i = 0; i < screen.record.faces.size() && v.highlight_face < 0; ++i) {
                const RecordedFace& r = screen.record.faces[i];
                if (pass == 0 && !alive(r, screen.step)) continue;
                for (int turn = 0; turn < 3; ++turn)
                    if (r.corner[turn] == corners[0] && r.corner[(turn + 1) % 3] == corners[1] &&
                        r.corner[(turn + 2) % 3] == corners[2])
                        v.highlight_face = static_cast<int>(i);
            }
    }
    view_changed();
}

// The page's controls: a step by its number, a record pointed at in the
// lists, the lists wanted or not, a page that shows the texts.
void serve_page() {
    std::vector<input::ControlRequest> requests;
    for (input::ControlRequest r; input::take_control(r);) requests.push_back(r);
    // Jumps come as fast as a slider moves: only the latest is drawn.
    size_t last_jump = requests.size();
    for (size_t i = 0; i < requests.size(); ++i)
        if (requests[i].kind == input::Control::GoToStep) last_jump = i;
    for (size_t i = 0; i < requests.size(); ++i) {
        const input::ControlRequest& request = requests[i];
        switch (request.kind) {
            case input::Control::GoToStep: {
                if (i != last_jump) break;
                // At most as many moves as there are steps, whatever the page sends.
                int s = first_step(screen.record, screen.finer);
                const int n = std::min(request.a, static_cast<int>(screen.record.steps.size()));
                s = steps_on(screen.record, s, std::max(n, 0), screen.finer);
                screen.jump_served = request.b;
                go_to(s);
                // The page learns it was served, the step unchanged too.
                publish_step();
                break;
            }
            case input::Control::Highlight: highlight(request.a, request.b); break;
            case input::Control::ShowLists:
                screen.page_lists = request.a != 0;
                screen.lists_published = -1;
                publish_step();
                break;
            case input::Control::PageShown:
                if (!screen.page) {
                    screen.page = true;
                    platform::publish("work", steps_tsv(screen.record));
                    publish_step();
                }
                break;
        }
    }
}

void draw_step_menu() {
    setfillstyle(SOLID_FILL, YELLOW);
    draw_buttons(buttons);
}

// Besides the buttons and keys: a drag or the wheel on the picture, the
// page's controls.
void serve_picture_and_page() {
    serve_picture();
    serve_page();
}

// The screen on the one menu loop, with its keys, picture and page.
Menu menu{buttons, style, -1, key, serve_picture_and_page};

void go_on() { menu.running = false; }

// The lists of the step shown, for a script's lists command.
std::string lists_now() {
    keep_lists();
    return engine_lists_tsv(screen.engine);
}

// steps.tsv a line at a time, as the record is made.
void tsv_line(void*, std::string_view line) { platform::append_output(line); }

}  // namespace

std::span<const Button> step_screen_buttons() { return buttons; }
const ButtonLabel& step_screen_pause_label() { return PAUSE_LABEL; }

namespace {

// The screen on screen.record, until Go on.
void show_steps(bool with_lists) {
    screen.with_lists = with_lists;
    if (with_lists) platform::set_lists_source(lists_now);
    // Moves of a press made before the screen turn nothing.
    mousedrag();
    // Taken back however the screen is left.
    struct ListsOffered {
        ~ListsOffered() { platform::set_lists_source(nullptr); }
    } lists_offered;

    cleardevice();
    draw_step_menu();
    show();
    mouseon();
    run_menu(menu);
    mouseoff();
    // A page hides the screen's controls once it is left.
    platform::publish("ended", "step");
    // The first view's title strip takes its outline from the colour left
    // here, black as after the chooser.
    setcolor(BLACK);
    screen = StepScreen{};
}

}  // namespace

void run_step_screen(const std::function<void()>& hull_built) {
    screen = StepScreen{};
    play_button.lines[0] = PLAY_LABEL;
    // steps.tsv is written as the construction goes, whole before anything
    // is shown, so a run cut short keeps it.
    platform::begin_output("steps.tsv");
    screen.record = record_construction(tsv_line, nullptr);
    platform::end_output();
    if (hull_built) hull_built();
    show_steps(true);
}

void run_step_screen_on(ConstructionRecord record) {
    screen = StepScreen{};
    play_button.lines[0] = PLAY_LABEL;
    screen.record = std::move(record);
    show_steps(false);
}
