// Draws the README's plot of the algorithms' work: orientation tests
// against n, on logarithmic axes, for each algorithm on random points in a
// ball (whose hull has about n^(1/2) corners), with the shapes n log n and
// n h fitted to the largest n. The counts do not depend on the machine, so
// the picture is the same on every run. Writes the PNG given and prints the
// counts as a table.
//   algorithm_plot OUT.png
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "algorithms/algorithms.h"
#include "backends/script/png_writer.h"
#include "platform/graphics.h"

namespace {

const int SIZES[] = {250, 500, 1000, 2000, 4000, 8000, 16000, 32767};
constexpr int LEFT = 70, RIGHT = 620, TOP = 30, BOTTOM = 430;
constexpr double X_LO = 7.5, X_HI = 15.2;  // log2 n
constexpr double Y_LO = 3, Y_HI = 9;       // log10 tests

// The two shapes' lines differ in colour and in dash, curve and legend alike.
struct Dash {
    int colour, on, off;
};
constexpr Dash N_LOG_N = {LIGHTBLUE, 4, 4};
constexpr Dash N_H = {WHITE, 10, 4};

std::vector<tPoint> BallPoints(int n) {
    std::mt19937 gen(2024);
    std::uniform_int_distribution<int> c(-32000, 32000);
    std::vector<tPoint> out;
    while (static_cast<int>(out.size()) < n) {
        const int x = c(gen), y = c(gen), z = c(gen);
        if (double(x) * x + double(y) * y + double(z) * z > 32000.0 * 32000.0) continue;
        out.push_back({{int16_t(x), int16_t(y), int16_t(z)}, int16_t(out.size())});
    }
    return out;
}

int PlotX(double n) { return LEFT + int(std::lround((std::log2(n) - X_LO) / (X_HI - X_LO) * (RIGHT - LEFT))); }
int PlotY(double tests) {
    return BOTTOM - int(std::lround((std::log10(tests) - Y_LO) / (Y_HI - Y_LO) * (BOTTOM - TOP)));
}

// A dashed line: dashes of `on` pixels with gaps of `off` pixels.
void Dashed(int x1, int y1, int x2, int y2, int colour, int on, int off) {
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; ++i)
        if (i % (on + off) < on)
            putpixel(x1 + (x2 - x1) * i / std::max(steps, 1), y1 + (y2 - y1) * i / std::max(steps, 1), colour);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: algorithm_plot OUT.png\n");
        return 2;
    }
    const std::vector<Algorithm>& algorithms = all_algorithms();
    const int colours[] = {LIGHTRED, YELLOW, LIGHTGREEN, LIGHTCYAN, LIGHTMAGENTA};
    std::vector<std::vector<double>> tests(algorithms.size());
    std::vector<double> corners;
    std::printf("n\th");
    for (Algorithm a : algorithms) std::printf("\t%s", algorithm_name(a));
    std::printf("\n");
    for (int n : SIZES) {
        const std::vector<tPoint> pts = BallPoints(n);
        std::printf("%d", n);
        for (std::size_t k = 0; k < algorithms.size(); ++k) {
            const AlgorithmHull hull = RunAlgorithm(algorithms[k], pts);
            if (k == 0) {
                corners.push_back(double(std::count(hull.extreme.begin(), hull.extreme.end(), true)));
                std::printf("\t%.0f", corners.back());
            }
            tests[k].push_back(double(hull.counts.tests));
            std::printf("\t%ld", hull.counts.tests);
        }
        std::printf("\n");
    }

    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    cleardevice();
    setcolor(DARKGRAY);
    for (int e = int(std::ceil(Y_LO)); e <= int(Y_HI); ++e)
        line(LEFT, PlotY(std::pow(10, e)), RIGHT, PlotY(std::pow(10, e)));
    for (int e = 8; e <= 15; ++e) line(PlotX(std::pow(2, e)), TOP, PlotX(std::pow(2, e)), BOTTOM);
    setcolor(WHITE);
    line(LEFT, BOTTOM, RIGHT, BOTTOM);
    line(LEFT, TOP, LEFT, BOTTOM);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    for (int e = int(std::ceil(Y_LO)); e <= int(Y_HI); ++e) {
        const std::string label = "1e" + std::to_string(e);
        outtextxy(LEFT - 8 - textwidth(label.c_str()), PlotY(std::pow(10, e)) - 3, label.c_str());
    }
    for (int e = 8; e <= 15; ++e) {
        const std::string label = std::to_string(1 << e);
        outtextxy(PlotX(std::pow(2, e)) - textwidth(label.c_str()) / 2, BOTTOM + 8, label.c_str());
    }
    outtextxy(LEFT, 8, "orientation tests against n: random points in a ball");
    outtextxy(RIGHT - textwidth("n"), BOTTOM + 22, "n");

    // The shapes, fitted at the largest n (n log n to QuickHull, n h to gift
    // wrapping) and drawn a quarter as high, so that they run beside the
    // curves they fit instead of over them.
    const std::size_t last = std::size(SIZES) - 1;
    const double nlogn = tests[2][last] / (SIZES[last] * std::log2(SIZES[last])) / 4;
    const double nh = tests[1][last] / (SIZES[last] * corners[last]) / 4;
    for (std::size_t i = 0; i + 1 < std::size(SIZES); ++i) {
        const double a = SIZES[i], b = SIZES[i + 1];
        Dashed(PlotX(a), PlotY(nlogn * a * std::log2(a)), PlotX(b), PlotY(nlogn * b * std::log2(b)), N_LOG_N.colour,
               N_LOG_N.on, N_LOG_N.off);
        Dashed(PlotX(a), PlotY(nh * a * corners[i]), PlotX(b), PlotY(nh * b * corners[i + 1]), N_H.colour, N_H.on,
               N_H.off);
    }
    for (std::size_t k = 0; k < algorithms.size(); ++k) {
        setcolor(colours[k]);
        for (std::size_t i = 0; i < std::size(SIZES); ++i) {
            const int x = PlotX(SIZES[i]), y = PlotY(tests[k][i]);
            if (i > 0) line(PlotX(SIZES[i - 1]), PlotY(tests[k][i - 1]), x, y);
            line(x - 2, y - 2, x + 2, y + 2);
            line(x - 2, y + 2, x + 2, y - 2);
        }
        outtextxy(LEFT + 10, TOP + 6 + 11 * int(k), algorithm_name(algorithms[k]));
        line(LEFT + 150, TOP + 9 + 11 * int(k), LEFT + 170, TOP + 9 + 11 * int(k));
    }
    setcolor(N_LOG_N.colour);
    outtextxy(LEFT + 10, TOP + 6 + 11 * 5, "n log n / 4");
    Dashed(LEFT + 150, TOP + 9 + 55, LEFT + 170, TOP + 9 + 55, N_LOG_N.colour, N_LOG_N.on, N_LOG_N.off);
    setcolor(N_H.colour);
    outtextxy(LEFT + 10, TOP + 6 + 11 * 6, "n h / 4");
    Dashed(LEFT + 150, TOP + 9 + 66, LEFT + 170, TOP + 9 + 66, N_H.colour, N_H.on, N_H.off);
    outtextxy(LEFT + 10, TOP + 6 + 11 * 7, "(h: the hull's corners)");

    std::vector<uint8_t> png;
    if (!script::encode_png(framebuffer(), SCREEN_WIDTH, SCREEN_HEIGHT, png)) return 1;
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return out ? 0 : 1;
}
