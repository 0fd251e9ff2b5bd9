// The plane's step screen: a plane algorithm's steps back and forth, played
// at a speed, the picture fitted in the drawing area with its legend, and
// the last screen with the hull's counts. Its state is a local object.
#include <algorithm>
#include <array>
#include <string>

#include "layout/layout.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/plane.h"
#include "ui/plane_input.h"
#include "ui/plane_parts.h"
#include "ui/ui.h"
#include "view/plane_picture.h"

namespace {

constexpr std::size_t PAGE_STEPS = 10;
// Labels are drawn for this many points or fewer (more would cover them).
constexpr std::size_t MAX_LABELS = 60;

constexpr int WORDS_X = DRAWING_AREA.x1 + 4, WORDS_Y = DRAWING_AREA.y1 + 3;
// Leaves 24 rows above for the two lines of words and 16 below for the legend.
constexpr ScreenRect PICTURE{DRAWING_AREA.x1, DRAWING_AREA.y1 + 24, DRAWING_AREA.x2, DRAWING_AREA.y2 - 16};

constexpr ButtonLabel PLAY_LABEL{84, 225, "Play"}, PAUSE_LABEL{74, 225, "Pause"};
// Indices into BUTTONS, in the same order; a click comes back as one of them.
enum ButtonIndex { NEXT, PREVIOUS, PLAY, FIRST, TO_THE_END, GO_ON };
constexpr std::array<Button, 6> BUTTONS = {{
    {MENU_BUTTONS[0], {{55, 110, "Next step"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[1], {{34, 160, "Previous step"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[2], {PLAY_LABEL, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[3], {{58, 290, "First step"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[4], {{47, 350, "To the end"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[5], {{74, 420, "Go on"}, {0, 0, nullptr}}, RED, true},
}};
constexpr ButtonStyle STYLE{SANS_SERIF_FONT, SANS_SERIF_FONT};

// All that the screen remembers between inputs. Points and hull belong to the caller and must
// outlive it.
struct PlaneScreen {
    const std::vector<PlanePoint>& points;
    PlaneAlgorithm algorithm;
    const PlaneHull& hull;
    PlaneFit fit;
    std::array<Button, 6> buttons = BUTTONS;  // Play reads Pause while playing
    std::size_t step = 0;                     // steps.size(): the last screen
    // An index into PLANE_PLAY_SPEEDS_MS.
    int speed = PLANE_DEFAULT_SPEED;
    bool playing = false;
    bool labels = true;
    bool done = false;

    bool last_screen() const { return step >= hull.steps.size(); }
};

void title(const PlaneScreen& s) {
    std::string text = plane_algorithm_title(s.algorithm);
    // Steps count from 0 inside and from 1 in the title: step 0 of 25 reads "step 1 of 25".
    if (s.last_screen())
        text += ": the hull";
    else
        text += ": step " + std::to_string(s.step + 1) + " of " + std::to_string(s.hull.steps.size());
    draw_plane_title(text);
}

// Draws the whole picture for s.step afresh, so stepping back needs no undoing. The pointer is
// hidden while the drawing goes on.
void show(const PlaneScreen& s) {
    mouseoff();
    title(s);
    clear_drawing_area();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(WHITE);
    outtextxy(WORDS_X, WORDS_Y, plane_step_words(s.hull, s.step, s.points.size()).c_str());
    // On the last screen the words already include the total of tests, so the second line is left
    // out.
    if (!s.last_screen()) {
        setcolor(LIGHTGRAY);
        outtextxy(WORDS_X, WORDS_Y + 10, plane_step_counts(s.hull, s.step).c_str());
    }
    draw_plane_legend(draw_plane_step(s.points, s.hull, s.step, s.fit, s.labels), DRAWING_AREA.x1 + 4);
    mouseon();
}

// The way each move changes the step. Positions past the end become the last screen, and a move
// that leads nowhere, such as Next on the last screen, returns without redrawing.
void go_to(PlaneScreen& s, std::size_t step) {
    step = std::min(step, s.hull.steps.size());
    if (step == s.step) return;
    s.step = step;
    show(s);
}

// Keeps the flag and the button's label in agreement. Playing is refused on the last screen, where
// no step is left to take.
void set_playing(PlaneScreen& s, ButtonColumn& column, bool playing) {
    s.playing = playing && !s.last_screen();
    s.buttons[PLAY].lines[0] = s.playing ? PAUSE_LABEL : PLAY_LABEL;
    column.redraw(PLAY);
}

void act(PlaneScreen& s, ButtonColumn& column, const PlaneInput& in) {
    const std::size_t last = s.hull.steps.size();
    const int button = in.button;
    if (button == NEXT || in.scan == keyboard::SCAN_RIGHT) go_to(s, s.step + 1);
    // The step is unsigned: 0 - 1 would wrap to a huge number, which go_to would cut down to the
    // last screen instead of staying at the first step.
    if (button == PREVIOUS || in.scan == keyboard::SCAN_LEFT) go_to(s, s.step > 0 ? s.step - 1 : 0);
    if (button == FIRST || in.scan == keyboard::SCAN_HOME) go_to(s, 0);
    if (button == TO_THE_END || in.scan == keyboard::SCAN_END) go_to(s, last);
    // No check is needed here, as go_to cuts the sum: from step 20 of 25, it lands on 25, the last
    // screen.
    if (in.scan == keyboard::SCAN_PAGE_DOWN) go_to(s, s.step + PAGE_STEPS);
    // From step 12 this goes to 2; from 10 or less, to 0.
    if (in.scan == keyboard::SCAN_PAGE_UP) go_to(s, s.step > PAGE_STEPS ? s.step - PAGE_STEPS : 0);
    if (is_plane_speed_key(in.key)) {
        s.speed = plane_speed_after(s.speed, in.key);
        draw_plane_status(s.speed);
    }
    if (in.key == 'l' || in.key == 'L') {
        s.labels = !s.labels;
        // Called directly, because go_to would skip the redraw when the step stays the same.
        show(s);
    }
    if (button == GO_ON || in.key == keyboard::KEY_ENTER) s.done = true;
    // Play and Pause; any other move pauses.
    const bool toggle = button == PLAY || in.key == ' ';
    // Decided after the moves above, so set_playing judges the new position. The speed keys alone
    // leave a running play going.
    if (toggle)
        set_playing(s, column, !s.playing);
    else if (s.playing && !is_plane_speed_key(in.key))
        set_playing(s, column, false);
}

}  // namespace

std::span<const Button> plane_screen_buttons() { return BUTTONS; }

// Draws the fixed parts once, then hands over to the player until Go on or Enter. A hull without
// steps opens on the last screen straight away.
void run_plane_screen(const std::vector<PlanePoint>& points, PlaneAlgorithm algorithm, const PlaneHull& hull) {
    PlaneScreen s{points, algorithm, hull, fit_plane_points(points, PICTURE)};
    // Just the starting value: 60 points get labels, 61 do not, and L switches them either way.
    s.labels = points.size() <= MAX_LABELS;
    cleardevice();
    setfillstyle(SOLID_FILL, YELLOW);
    draw_buttons(s.buttons);
    draw_plane_status(s.speed);
    show(s);
    mouseon();
    // Holds a span over s.buttons, so s must outlive the column, and label changes made in s show
    // at the next redraw.
    ButtonColumn column(s.buttons, STYLE);
    PlanePlayer player{column,
                       [&] { return s.done; },
                       [&] { return s.playing; },
                       [&] { return PLANE_PLAY_SPEEDS_MS[s.speed]; },
                       [&](const PlaneInput& in) { act(s, column, in); },
                       [&] {
                           // Reaching the last screen ends the play in the same call, before the
                           // player waits again.
                           go_to(s, s.step + 1);
                           if (s.last_screen()) set_playing(s, column, false);
                       }};
    player.run();
    mouseoff();
}
