// Times the viewer's drawing: a filled frame of the rotation menu, the
// primitives it is made of (clearing, solid bars, lines, flood fill) and a
// PNG shot of the result. No calendar clock is handed to the engine, so the
// random points are seeded with 0 and every run draws the same picture.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "backends/script/png_writer.h"
#include "hull/hull.h"
#include "layout/layout.h"
#include "platform/graphics.h"
#include "view/view.h"

namespace {

void OpenScreen() {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
}

// The hull of n random points (0: the cube) in the rotation menu's matrices.
void BuildHull(int n) {
    FreeHull();
    ReadVertices(static_cast<int16_t>(n));
    DoubleTriangle();
    ConstructHull();
    build_matrices();
}

// What the rotation menu's "Fill visible faces" draws.
void FilledFrame() {
    clear_drawing_area();
    show_rotation_banner(2);
    fill_visible_faces(0);
}

void BM_FilledFrame(benchmark::State& state) {
    OpenScreen();
    BuildHull(static_cast<int>(state.range(0)));
    for (auto _ : state) FilledFrame();
    FreeHull();
}
BENCHMARK(BM_FilledFrame)->Arg(0)->Arg(30)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Cleardevice(benchmark::State& state) {
    OpenScreen();
    for (auto _ : state) {
        putpixel(0, 0, WHITE);  // something to clear
        cleardevice();
    }
}
BENCHMARK(BM_Cleardevice)->Unit(benchmark::kMicrosecond);

// The drawing area as a solid bar and as a patterned one.
void BM_Bar(benchmark::State& state) {
    OpenScreen();
    int colour = 1;
    for (auto _ : state) {
        setfillstyle(static_cast<int>(state.range(0)), colour);
        bar3d(215, 85, 639, 479, 0, 0);
        colour = colour % 15 + 1;
    }
}
BENCHMARK(BM_Bar)->Arg(SOLID_FILL)->Arg(HATCH_FILL)->Unit(benchmark::kMicrosecond);

// 1000 lines between random points of a box twice the screen's size, so
// many are clipped.
void BM_Lines(benchmark::State& state) {
    OpenScreen();
    std::mt19937 gen(1);
    std::uniform_int_distribution<int> x(-640, 1279), y(-480, 959);
    std::vector<int> ends(4000);
    for (size_t i = 0; i < ends.size(); ++i) ends[i] = i % 2 ? y(gen) : x(gen);
    for (auto _ : state)
        for (size_t i = 0; i < ends.size(); i += 4) {
            setcolor(static_cast<int>(i / 4 % 15 + 1));
            line(ends[i], ends[i + 1], ends[i + 2], ends[i + 3]);
        }
}
BENCHMARK(BM_Lines)->Unit(benchmark::kMicrosecond);

// Refills in alternating colours the whole screen (0) or a small box like
// one face of a large hull (1), the cost of a call without its region.
void BM_Floodfill(benchmark::State& state) {
    OpenScreen();
    const bool small = state.range(0) == 1;
    if (small) {
        setfillstyle(SOLID_FILL, BLACK);
        setcolor(WHITE);
        bar3d(400, 300, 410, 306, 0, 0);
    }
    int colour = 1;
    for (auto _ : state) {
        setfillstyle(SOLID_FILL, colour);
        floodfill(405, 303, WHITE);
        colour = colour % 14 + 1;
    }
}
BENCHMARK(BM_Floodfill)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PngShot(benchmark::State& state) {
    OpenScreen();
    BuildHull(30);
    FilledFrame();
    std::vector<uint8_t> bytes;
    for (auto _ : state) script::encode_png(framebuffer(), SCREEN_WIDTH, SCREEN_HEIGHT, bytes);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    FreeHull();
}
BENCHMARK(BM_PngShot)->Unit(benchmark::kMillisecond);

}  // namespace
