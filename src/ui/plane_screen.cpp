// The plane's step screen: a plane algorithm's steps back and forth, played
// at a speed, the picture fitted in the drawing area with its legend, and
// the last screen with the hull's counts. Its state is a local object.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "layout/layout.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/plane.h"
#include "ui/plane_input.h"
#include "ui/ui.h"
#include "view/plane_picture.h"

namespace {

constexpr unsigned PLAY_POLL_MS = 10;
constexpr unsigned PLAY_SPEEDS_MS[] = {100, 200, 300, 500, 1000, 2000, 4000};
constexpr int DEFAULT_SPEED = 3;
constexpr std::size_t PAGE_STEPS = 10;
// Labels are drawn for this many points or fewer (more would cover them).
constexpr std::size_t MAX_LABELS = 60;

constexpr int WORDS_X = DRAWING_AREA.x1 + 4, WORDS_Y = DRAWING_AREA.y1 + 3;
constexpr ScreenRect PICTURE{DRAWING_AREA.x1, DRAWING_AREA.y1 + 24, DRAWING_AREA.x2, DRAWING_AREA.y2 - 16};
constexpr int LEGEND_Y = DRAWING_AREA.y2 - 11;
constexpr ScreenRect STATUS{0, 462, 210, 479};

constexpr ButtonLabel PLAY_LABEL{84, 225, "Play"}, PAUSE_LABEL{74, 225, "Pause"};
enum ButtonIndex { NEXT, PREVIOUS, PLAY, FIRST, TO_THE_END, GO_ON };
constexpr std::array<Button, 6> BUTTONS = {{
    {MENU_BUTTONS[0], {{55, 110, "Next step"}, {0, 0, nullptr}}, BLUE, false, nullptr},
    {MENU_BUTTONS[1], {{34, 160, "Previous step"}, {0, 0, nullptr}}, BLUE, false, nullptr},
    {MENU_BUTTONS[2], {PLAY_LABEL, {0, 0, nullptr}}, BLUE, false, nullptr},
    {MENU_BUTTONS[3], {{58, 290, "First step"}, {0, 0, nullptr}}, BLUE, false, nullptr},
    {MENU_BUTTONS[4], {{47, 350, "To the end"}, {0, 0, nullptr}}, BLUE, false, nullptr},
    {MENU_BUTTONS[5], {{74, 420, "Go on"}, {0, 0, nullptr}}, RED, true, nullptr},
}};
constexpr ButtonStyle STYLE{SANS_SERIF_FONT, SANS_SERIF_FONT};

struct PlaneScreen {
    const std::vector<PlanePoint>& points;
    PlaneAlgorithm algorithm;
    const PlaneHull& hull;
    PlaneFit fit;
    std::array<Button, 6> buttons = BUTTONS;  // Play reads Pause while playing
    std::size_t step = 0;                      // steps.size(): the last screen
    int speed = DEFAULT_SPEED;
    bool playing = false;
    bool labels = true;
    bool done = false;

    bool last_screen() const { return step >= hull.steps.size(); }
};

void title(const PlaneScreen& s)
{
    // The strip's outline in one colour, whichever drawing came before.
    setcolor(BLACK);
    draw_title_strip();
    std::string text = plane_algorithm_title(s.algorithm);
    if (s.last_screen())
        text += ": the hull";
    else
        text += ": step " + std::to_string(s.step + 1) + " of " + std::to_string(s.hull.steps.size());
    setcolor(LIGHTBLUE);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    const int width = TITLE_STRIP.x2 - TITLE_STRIP.x1 + 1;
    int y = BANNER_Y;
    if (textwidth(text.c_str()) > width - 8) {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
        y += 4;
    }
    outtextxy(TITLE_STRIP.x1 + (width - textwidth(text.c_str())) / 2, y, text.c_str());
}

void status_line(const PlaneScreen& s)
{
    setfillstyle(SOLID_FILL, BLACK);
    setcolor(BLACK);
    bar3d(STATUS.x1, STATUS.y1, STATUS.x2, STATUS.y2, 0, 0);
    char text[48];
    std::snprintf(text, sizeof text, "play %.1f s a step", PLAY_SPEEDS_MS[s.speed] / 1000.0);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(LIGHTGRAY);
    outtextxy(STATUS.x1 + 4, STATUS.y1 + 4, text);
}

void legend(const std::vector<PlaneLegendEntry>& entries)
{
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    int x = DRAWING_AREA.x1 + 4;
    for (const PlaneLegendEntry& e : entries) {
        setcolor(e.colour);
        setfillstyle(SOLID_FILL, e.colour);
        bar3d(x, LEGEND_Y + 1, x + 9, LEGEND_Y + 6, 0, 0);
        setcolor(LIGHTGRAY);
        outtextxy(x + 14, LEGEND_Y, e.name.c_str());
        x += 14 + textwidth(e.name.c_str()) + 10;
    }
}

void show(const PlaneScreen& s)
{
    mouseoff();
    title(s);
    clear_drawing_area();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(WHITE);
    outtextxy(WORDS_X, WORDS_Y, plane_step_words(s.hull, s.step, s.points.size()).c_str());
    if (!s.last_screen()) {
        setcolor(LIGHTGRAY);
        outtextxy(WORDS_X, WORDS_Y + 10, plane_step_counts(s.hull, s.step).c_str());
    }
    legend(draw_plane_step(s.points, s.hull, s.step, s.fit, s.labels));
    mouseon();
}

void go_to(PlaneScreen& s, std::size_t step)
{
    step = std::min(step, s.hull.steps.size());
    if (step == s.step) return;
    s.step = step;
    show(s);
}

void set_playing(PlaneScreen& s, ButtonColumn& column, bool playing)
{
    s.playing = playing && !s.last_screen();
    s.buttons[PLAY].lines[0] = s.playing ? PAUSE_LABEL : PLAY_LABEL;
    column.redraw(PLAY);
}

void change_speed(PlaneScreen& s, int c)
{
    const bool slower = c == 's' || c == 'S';
    s.speed = std::clamp(s.speed + (slower ? 1 : -1), 0, int(std::size(PLAY_SPEEDS_MS)) - 1);
    status_line(s);
}

void act(PlaneScreen& s, ButtonColumn& column, const PlaneInput& in)
{
    const std::size_t last = s.hull.steps.size();
    const int button = in.button;
    if (button == NEXT || in.scan == keyboard::SCAN_RIGHT) go_to(s, s.step + 1);
    if (button == PREVIOUS || in.scan == keyboard::SCAN_LEFT) go_to(s, s.step > 0 ? s.step - 1 : 0);
    if (button == FIRST || in.scan == keyboard::SCAN_HOME) go_to(s, 0);
    if (button == TO_THE_END || in.scan == keyboard::SCAN_END) go_to(s, last);
    if (in.scan == keyboard::SCAN_PAGE_DOWN) go_to(s, s.step + PAGE_STEPS);
    if (in.scan == keyboard::SCAN_PAGE_UP) go_to(s, s.step > PAGE_STEPS ? s.step - PAGE_STEPS : 0);
    if (in.key == 's' || in.key == 'S' || in.key == 'f' || in.key == 'F') change_speed(s, in.key);
    if (in.key == 'l' || in.key == 'L') {
        s.labels = !s.labels;
        show(s);
    }
    if (button == GO_ON || in.key == keyboard::KEY_ENTER) s.done = true;
    // Play and Pause; any other move pauses.
    const bool toggle = button == PLAY || in.key == ' ';
    const bool speed = in.key == 's' || in.key == 'S' || in.key == 'f' || in.key == 'F';
    if (toggle)
        set_playing(s, column, !s.playing);
    else if (s.playing && !speed)
        set_playing(s, column, false);
}

}  // namespace

std::span<const Button> plane_screen_buttons() { return BUTTONS; }

void run_plane_screen(const std::vector<PlanePoint>& points, PlaneAlgorithm algorithm, const PlaneHull& hull)
{
    PlaneScreen s{points, algorithm, hull, fit_plane_points(points, PICTURE)};
    s.labels = points.size() <= MAX_LABELS;
    cleardevice();
    setfillstyle(SOLID_FILL, YELLOW);
    draw_buttons(s.buttons);
    status_line(s);
    show(s);
    mouseon();
    ButtonColumn column(s.buttons, STYLE);
    unsigned waited = 0;
    while (!s.done) {
        const PlaneInput in = column.poll();
        if (in.any()) {
            act(s, column, in);
            waited = 0;
            continue;
        }
        if (!s.playing) continue;
        if (waited >= PLAY_SPEEDS_MS[s.speed]) {
            go_to(s, s.step + 1);
            waited = 0;
            if (s.last_screen()) set_playing(s, column, false);
        } else {
            delay(PLAY_POLL_MS);
            waited += PLAY_POLL_MS;
        }
    }
    mouseoff();
}
