/*
 * Draws the title, legend and speed line of the step screens and runs their common loop. The loop
 * owns just the waiting time; position, speed and the end of the run come from the screen through
 * callbacks. A speed is an index into PLANE_PLAY_SPEEDS_MS throughout.
 */
#include "ui/plane_parts.h"
#include "ui/steps.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "layout/layout.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "ui/plane_input.h"

namespace {

constexpr int LEGEND_Y = DRAWING_AREA.y2 - 11;
constexpr ScreenRect STATUS{0, 462, 210, 479};

}  // namespace

void draw_plane_title(const std::string& text) {
    // The strip's outline in one colour, whichever drawing came before.
    setcolor(BLACK);
    draw_title(text);
}

void draw_plane_legend(const std::vector<PlaneLegendEntry>& entries, int x) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    for (const PlaneLegendEntry& e : entries) {
        setcolor(e.colour);
        setfillstyle(SOLID_FILL, e.colour);
        bar3d(x, LEGEND_Y + 1, x + 9, LEGEND_Y + 6, 0, 0);
        setcolor(LIGHTGRAY);
        outtextxy(x + 14, LEGEND_Y, e.name.c_str());
        // Swatch and gap take 14 pixels, then the text, then 10 before the next entry.
        x += 14 + textwidth(e.name.c_str()) + 10;
    }
}

void draw_plane_status(int speed) {
    setfillstyle(SOLID_FILL, BLACK);
    setcolor(BLACK);
    // Blanks the old text first, since outtextxy leaves the background as it is.
    bar3d(STATUS.x1, STATUS.y1, STATUS.x2, STATUS.y2, 0, 0);
    char text[48];
    std::snprintf(text, sizeof text, "play %.1f s a step", PLANE_PLAY_SPEEDS_MS[speed] / 1000.0);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(LIGHTGRAY);
    outtextxy(STATUS.x1 + 4, STATUS.y1 + 4, text);
}

bool is_plane_speed_key(int c) { return c == 's' || c == 'S' || c == 'f' || c == 'F'; }

int plane_speed_after(int speed, int c) {
    if (!is_plane_speed_key(c)) return speed;
    const bool slower = c == 's' || c == 'S';
    // The table rises, so slower means a higher index: from 3 (500 ms), F gives 2 (300 ms). At
    // either end the speed stays.
    return std::clamp(speed + (slower ? 1 : -1), 0, int(std::size(PLANE_PLAY_SPEEDS_MS)) - 1);
}

void PlanePlayer::run() {
    unsigned waited = 0;
    while (!done()) {
        const PlaneInput in = column.poll();
        if (in.any()) {
            act(in);
            waited = 0;
            continue;
        }
        if (idle) idle();
        if (!playing()) continue;
        // At 500 ms this takes 50 delays of 10 ms, with a poll before each. Input sets the count
        // back to 0, so the next step comes a full interval later.
        if (waited >= speed_ms()) {
            step();
            waited = 0;
        } else {
            delay(PLANE_PLAY_POLL_MS);
            waited += PLANE_PLAY_POLL_MS;
        }
    }
}
