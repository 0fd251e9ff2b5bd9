// Two algorithms side by side on the same points: the drawing area split
// in two pictures, advanced together one step each or to equal numbers of
// orientation tests (T switches), each with its counters, and at the end a
// table of what each did. The menu column follows the menus' button
// protocol; keys work while a button is polled.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "platform/graphics.h"
#include "platform/run_outputs.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "ui/button.h"
#include "ui/compare.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/steps.h"
#include "ui/ui.h"
#include "view/view.h"

namespace {

constexpr unsigned PLAY_MS = 500, PLAY_POLL_MS = 10;

struct CompareScreen {
    ConstructionRecord record[2];
    // The steps each side shows (the finer ones left out, as the step screen
    // leaves them out), and the tests after each; at counts in them.
    std::vector<int> shown[2];
    std::vector<long> tests[2];
    ComparePosition at;
    CompareMode mode = CompareMode::Steps;
    bool table = false;  // the table of counts after the last steps
    int panels_published = -1;  // what the page was last told: 1 the panels, 0 none
    StepView view = fitted_view(PROJ_OBLIQUE_OXY);
    const Comparison* comparison = nullptr;
};

CompareScreen screen;

// The record's step side k is at.
int shown_step(int k) { return screen.shown[k][static_cast<std::size_t>(screen.at.step[k])]; }

void text(int x, int y, int colour, const std::string& s)
{
    setcolor(colour);
    outtextxy(x, y, s.c_str());
}

void title(const std::string& t)
{
    draw_title_strip();
    setcolor(LIGHTBLUE);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    const int width = TITLE_STRIP.x2 - TITLE_STRIP.x1 + 1;
    outtextxy(TITLE_STRIP.x1 + (width - textwidth(t.c_str())) / 2, BANNER_Y + 4, t.c_str());
}

std::string mode_word() { return screen.mode == CompareMode::Steps ? "one step each" : "equal tests"; }

void draw_panel(int k)
{
    const ConstructionRecord& r = screen.record[k];
    const int s = shown_step(k);
    const PictureRect rect = COMPARE_PANELS[k];
    draw_step_picture(r, s, screen.view, rect);
    const StepCounts& c = r.steps[static_cast<std::size_t>(s)].counts;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    const int x = rect.x1 + 3, y = COMPARE_WORDS_Y;
    text(x, y, k == 0 ? LIGHTBLUE : LIGHTMAGENTA,
         r.algorithm + "  " + std::to_string(screen.at.step[k] + 1) + "/" + std::to_string(screen.shown[k].size()) + " " +
             r.steps[static_cast<std::size_t>(s)].what);
    text(x, y + 10, WHITE, "tests " + std::to_string(c.tests));
    text(x, y + 20, WHITE, "made " + std::to_string(c.made) + "  gone " + std::to_string(c.deleted));
}

void draw_table()
{
    clear_drawing_area();
    title("*** " + screen.record[0].algorithm + " and " + screen.record[1].algorithm + ": the counts ***");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    const std::vector<std::vector<std::string>> rows = compare_table(*screen.comparison);
    int y = DRAWING_AREA.y1 + 30;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int colour = i == 0 ? LIGHTCYAN : WHITE;
        text(DRAWING_AREA.x1 + 20, y, colour, rows[i][0]);
        text(DRAWING_AREA.x1 + 180, y, i == 0 ? LIGHTBLUE : colour, rows[i][1]);
        text(DRAWING_AREA.x1 + 300, y, i == 0 ? LIGHTMAGENTA : colour, rows[i][2]);
        y += 18;
    }
    y += 12;
    text(DRAWING_AREA.x1 + 20, y, LIGHTGRAY, "corners: the vertices that are extreme;");
    text(DRAWING_AREA.x1 + 20, y + 12, LIGHTGRAY, "the other vertices lie in a face or an edge.");
    text(DRAWING_AREA.x1 + 20, y + 36, LIGHTGRAY, "Left: back to the steps");
    text(DRAWING_AREA.x1 + 20, y + 48, LIGHTGRAY, "Enter or Go on: the views of the hull");
}

// Tells a page where the two panels are, with their counters: a line
// "x1 y1 x2 y2" each, or nothing while they are not on the screen (the
// table, the end), so that it can show each in a canvas of its own.
void publish_panels(bool shown)
{
    if (screen.panels_published == (shown ? 1 : 0)) return;
    screen.panels_published = shown ? 1 : 0;
    std::string text;
    for (int k = 0; shown && k < 2; ++k) {
        const PictureRect& p = COMPARE_PANELS[k];
        text += std::to_string(p.x1) + ' ' + std::to_string(DRAWING_AREA.y1) + ' ' + std::to_string(p.x2) + ' ' +
                std::to_string(p.y2) + '\n';
    }
    platform::publish("compare", text);
}

void show()
{
    publish_panels(!screen.table);
    if (screen.table) {
        draw_table();
        return;
    }
    clear_drawing_area();
    title("*** " + screen.record[0].algorithm + " and " + screen.record[1].algorithm + ": " + mode_word() +
          " ***");
    for (int k = 0; k < 2; ++k) draw_panel(k);
    setcolor(DARKGRAY);
    line(COMPARE_PANELS[0].x2 + 1, DRAWING_AREA.y1, COMPARE_PANELS[0].x2 + 1, COMPARE_PANELS[0].y2);
    std::vector<Role> roles;
    for (int k = 0; k < 2; ++k) {
        const int s = shown_step(k);
        for (const FaceMark& m : face_marks(screen.record[k], s)) roles.push_back(m.role);
        for (const EdgeMark& m : edge_marks(screen.record[k], s)) roles.push_back(m.role);
        for (const PointMark& m : point_marks(screen.record[k], s)) roles.push_back(m.role);
    }
    std::sort(roles.begin(), roles.end());
    roles.erase(std::unique(roles.begin(), roles.end()), roles.end());
    draw_step_legend(roles, DRAWING_AREA.x1 + 4, COMPARE_LEGEND_Y, DRAWING_AREA.x2 - 4);
}

void forward()
{
    if (screen.table) return;
    if (compare_at_end(screen.tests, screen.at))
        screen.table = true;
    else
        screen.at = compare_next(screen.tests, screen.at, screen.mode);
    show();
}

void backward()
{
    if (screen.table)
        screen.table = false;
    else
        screen.at = compare_previous(screen.tests, screen.at, screen.mode);
    show();
}

void to_the_end()
{
    screen.table = false;
    for (int k = 0; k < 2; ++k) screen.at.step[k] = static_cast<int>(screen.tests[k].size()) - 1;
    show();
}

void switch_mode()
{
    screen.mode = screen.mode == CompareMode::Steps ? CompareMode::Tests : CompareMode::Steps;
    if (!screen.table) show();
}

void go_on();

bool interrupted()
{
    if (mouseleftreleases() > 0) return true;
    if (kbhit() == 0) return false;
    if (getch() == 0) getch();
    return true;
}

void play()
{
    forward();
    uint64_t due = program_ms() + PLAY_MS;
    while (!screen.table && !interrupted()) {
        if (program_ms() >= due) {
            forward();
            due += PLAY_MS;
        } else {
            delay(PLAY_POLL_MS);
        }
    }
}

void key()
{
    const int c = getch();
    if (c == 0) {
        switch (getch()) {
            case keyboard::SCAN_RIGHT: forward(); break;
            case keyboard::SCAN_LEFT: backward(); break;
            case keyboard::SCAN_END: to_the_end(); break;
            case keyboard::SCAN_HOME:
                screen.table = false;
                screen.at = ComparePosition{};
                show();
                break;
            default: break;
        }
        return;
    }
    switch (c) {
        case ' ': forward(); break;
        case 'p': case 'P': play(); break;
        case 't': case 'T': switch_mode(); break;
        case keyboard::KEY_ENTER: go_on(); break;
        case '+': case '=': zoom_view(screen.view, ZOOM_STEP); if (!screen.table) show(); break;
        case '-': zoom_view(screen.view, 1 / ZOOM_STEP); if (!screen.table) show(); break;
        default:
            if (c >= '1' && c <= '4') {
                screen.view = fitted_view(KEY_KINDS[c - '1']);
                if (!screen.table) show();
            }
            break;
    }
}

Button buttons[6] = {
    {MENU_BUTTONS[0], {{55, 110, "Next step"}, {0, 0, nullptr}}, BLUE, false, forward},
    {MENU_BUTTONS[1], {{34, 160, "Previous step"}, {0, 0, nullptr}}, BLUE, false, backward},
    {MENU_BUTTONS[2], {{84, 225, "Play"}, {0, 0, nullptr}}, BLUE, false, play},
    {MENU_BUTTONS[3], {{22, 290, "Steps or tests"}, {0, 0, nullptr}}, BLUE, false, switch_mode},
    {MENU_BUTTONS[4], {{47, 350, "To the end"}, {0, 0, nullptr}}, BLUE, false, to_the_end},
    {MENU_BUTTONS[5], {{74, 420, "Go on"}, {0, 0, nullptr}}, RED, true, go_on},
};

constexpr ButtonStyle style{SANS_SERIF_FONT, SANS_SERIF_FONT};

// The screen on the one menu loop, with its keys.
Menu menu{buttons, style, -1, key};

void go_on() { menu.running = false; }

}  // namespace

std::vector<std::vector<std::string>> compare_table(const Comparison& c)
{
    std::vector<std::vector<std::string>> rows = {{"", algorithm_name(c.algorithm[0]), algorithm_name(c.algorithm[1])}};
    const char* names[] = {"steps", "orientation tests", "faces made", "faces deleted",
                           "vertices", "corners", "edges", "faces"};
    const std::array<long, 8> a = compare_counts(c, 0), b = compare_counts(c, 1);
    for (std::size_t i = 0; i < std::size(names); ++i) rows.push_back({names[i], std::to_string(a[i]), std::to_string(b[i])});
    return rows;
}

void run_compare_screen(const Comparison& comparison)
{
    screen = CompareScreen{};
    screen.comparison = &comparison;
    for (int k = 0; k < 2; ++k) {
        screen.record[k] = comparison.record[k];
        const std::vector<RecordedStep>& steps = screen.record[k].steps;
        for (int s = 0; s < static_cast<int>(steps.size()); ++s)
            if (!steps[static_cast<std::size_t>(s)].detail) {
                screen.shown[k].push_back(s);
                screen.tests[k].push_back(steps[static_cast<std::size_t>(s)].counts.tests);
            }
    }
    cleardevice();
    setfillstyle(SOLID_FILL, YELLOW);
    draw_buttons(buttons);
    show();
    mouseon();
    run_menu(menu);
    mouseoff();
    publish_panels(false);
    // A page hides the comparison's controls once it is left.
    platform::publish("ended", "compare");
    setcolor(BLACK);
    screen = CompareScreen{};
}
