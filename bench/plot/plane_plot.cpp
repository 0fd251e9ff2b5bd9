// Draws the README's plot of the plane algorithms' work: orientation tests
// against n on logarithmic axes, for points in a disc (few corners) and on a
// circle (every point a corner), beside n log n, n·h and n log h. The counts
// do not depend on the machine, so the picture is the same on every run.
//   plane_plot OUT.png
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "backends/script/png_writer.h"
#include "platform/graphics.h"
#include "plane_work.h"

namespace {

constexpr int TOP = 40, BOTTOM = 390;
// With a width of 250 the panels cover x from 60 to 310 and from 370 to 620; the gap holds the
// second panel's axis labels.
constexpr int PANEL_LEFT[] = {60, 370};
constexpr int PANEL_WIDTH = 250;
// The range matches the ends of plane_work::SIZES, 256 = 2^8 and 1048576 = 2^20, so a larger size
// there needs a wider axis here.
constexpr double X_LO = 8, X_HI = 20;  // log2 n
constexpr double Y_LO = 2, Y_HI = 10;  // log10 tests

// Indexed by position in plane_algorithms(), so there must be at least as many colours as
// algorithms, and a change of order there recolours the curves.
const int ALGORITHM_COLOURS[] = {LIGHTRED, YELLOW, LIGHTGREEN, LIGHTCYAN, LIGHTMAGENTA, LIGHTBLUE, WHITE};

struct Shape {
    const char* name;
    int colour, on, off;
    // Picks the Row method that gives the curve's height, so one loop in Curves can draw all the
    // shapes.
    double (plane_work::Row::*value)() const;
};
const Shape SHAPES[] = {
    {"n log n", LIGHTGRAY, 4, 4, &plane_work::Row::n_log_n},
    {"n h", BROWN, 10, 4, &plane_work::Row::n_h},
    {"n log h", CYAN, 2, 3, &plane_work::Row::n_log_h},
};

// In panel 0, n = 4096 lies 4/12 of the way along, 83 pixels from the left edge, at x = 143.
int PlotX(int panel, double n) {
    return PANEL_LEFT[panel] + int(std::lround((std::log2(n) - X_LO) / (X_HI - X_LO) * PANEL_WIDTH));
}
// Screen y grows downwards, hence the subtraction: 1e6 tests lie halfway up, at 390 - 175 = 215.
// The count must be positive for its logarithm to exist.
int PlotY(double tests) {
    return BOTTOM - int(std::lround((std::log10(tests) - Y_LO) / (Y_HI - Y_LO) * (BOTTOM - TOP)));
}

// A dashed line: dashes of `on` pixels with gaps of `off` pixels.
void Dashed(int x1, int y1, int x2, int y2, int colour, int on, int off) {
    // One step per pixel along the longer direction leaves no holes inside a dash. When both ends
    // coincide steps is 0, and the max below avoids a division by zero.
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    // The dash pattern starts afresh with each call, so every segment of a curve begins with a
    // dash.
    for (int i = 0; i <= steps; ++i)
        if (i % (on + off) < on)
            putpixel(x1 + (x2 - x1) * i / std::max(steps, 1), y1 + (y2 - y1) * i / std::max(steps, 1), colour);
}

void Axes(int panel, const char* title) {
    const int left = PANEL_LEFT[panel], right = left + PANEL_WIDTH;
    setcolor(DARKGRAY);
    // Horizontal grid lines stand at each power of ten, vertical ones at every second power of
    // two; the labels below are sparser so that they do not crowd.
    for (int e = int(Y_LO); e <= int(Y_HI); ++e) line(left, PlotY(std::pow(10, e)), right, PlotY(std::pow(10, e)));
    for (int e = 8; e <= 20; e += 2) line(PlotX(panel, std::pow(2, e)), TOP, PlotX(panel, std::pow(2, e)), BOTTOM);
    setcolor(WHITE);
    line(left, BOTTOM, right, BOTTOM);
    line(left, TOP, left, BOTTOM);
    for (int e = int(Y_LO); e <= int(Y_HI); e += 2) {
        const std::string label = "1e" + std::to_string(e);
        // Subtracting the text's width lines the labels up on their right ends, 6 pixels from the
        // axis.
        outtextxy(left - 6 - textwidth(label.c_str()), PlotY(std::pow(10, e)) - 3, label.c_str());
    }
    for (int e = 8; e <= 20; e += 4) {
        const std::string label = "2^" + std::to_string(e);
        outtextxy(PlotX(panel, std::pow(2, e)) - textwidth(label.c_str()) / 2, BOTTOM + 10, label.c_str());
    }
    outtextxy(left + (PANEL_WIDTH - textwidth(title)) / 2, TOP - 12, title);
}

void Curves(int panel, const std::vector<plane_work::Row>& rows) {
    // The shapes can leave the axes' range: on the circle n = h = 2^20 gives n h of about 1.1e12,
    // above the top at 1e10. Drawing is therefore limited to the panel.
    set_clip_rect(PANEL_LEFT[panel], TOP, PANEL_LEFT[panel] + PANEL_WIDTH, BOTTOM);
    for (const Shape& s : SHAPES)
        for (std::size_t i = 0; i + 1 < rows.size(); ++i)
            Dashed(PlotX(panel, rows[i].n), PlotY((rows[i].*s.value)()), PlotX(panel, rows[i + 1].n),
                   PlotY((rows[i + 1].*s.value)()), s.colour, s.on, s.off);
    for (std::size_t k = 0; k < plane_algorithms().size(); ++k) {
        setcolor(ALGORITHM_COLOURS[k]);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Ends the curve at the first run left out, since -1 has no logarithm. For Jarvis on
            // the circle all larger sizes are left out as well, so nothing after it is lost.
            if (rows[i].tests[k] < 0) break;
            const int x = PlotX(panel, rows[i].n), y = PlotY(double(rows[i].tests[k]));
            if (i > 0) line(PlotX(panel, rows[i - 1].n), PlotY(double(rows[i - 1].tests[k])), x, y);
            line(x - 2, y - 2, x + 2, y + 2);
            line(x - 2, y + 2, x + 2, y - 2);
        }
    }
    // The next panel's axes and the legend lie outside this rectangle, so the limit must be lifted
    // before they are drawn.
    reset_clip_rect();
}

void Legend() {
    const int y = BOTTOM + 32;
    int x = 20;
    for (std::size_t k = 0; k < plane_algorithms().size(); ++k) {
        const char* name = plane_algorithm_name(plane_algorithms()[k]);
        setcolor(ALGORITHM_COLOURS[k]);
        line(x, y + 3, x + 14, y + 3);
        outtextxy(x + 18, y, name);
        // Names differ in width, so each entry starts after the measured end of the one before: 18
        // pixels for the line sample, 12 for the gap.
        x += 18 + textwidth(name) + 12;
    }
    for (std::size_t i = 0; i < std::size(SHAPES); ++i) {
        const Shape& s = SHAPES[i];
        // The shapes' row below uses fixed columns of 120 pixels and does not continue from the
        // running x of the first row.
        const int x = 20 + 120 * int(i);
        Dashed(x, y + 23, x + 20, y + 23, s.colour, s.on, s.off);
        setcolor(s.colour);
        outtextxy(x + 26, y + 20, s.name);
    }
    setcolor(LIGHTGRAY);
    outtextxy(380, y + 20, "(h: the hull's corners)");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plane_plot OUT.png\n");
        return 2;
    }
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    cleardevice();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(WHITE);
    outtextxy(20, 8, "orientation tests against n in the plane");
    for (int panel = 0; panel < 2; ++panel) {
        const plane_work::Family& f = plane_work::FAMILIES[panel];
        // The axes come first so that the curves are drawn over the grid.
        Axes(panel, (std::string("points ") + f.name).c_str());
        Curves(panel, plane_work::rows(f));
    }
    Legend();

    std::vector<uint8_t> png;
    // A picture that cannot be encoded returns before the output file is opened, so an existing
    // file is left as it was.
    if (!script::encode_png(framebuffer(), SCREEN_WIDTH, SCREEN_HEIGHT, png)) return 1;
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return out ? 0 : 1;
}
