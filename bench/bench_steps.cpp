// Times the step screen's work on a random point set: recording the
// construction, drawing one step's picture fitted and turned into the
// screen's picture rectangle, and a drag's redraw (a small turn, then the
// whole step screen's drawing), for steps spread over the whole
// construction. No calendar clock is handed to the engine, so the random
// points are seeded with 0 and every run times the same set.
#include <benchmark/benchmark.h>

#include "hull/construction_record.h"
#include "hull/hull.h"
#include "platform/graphics.h"
#include "ui/steps.h"
#include "view/step_picture.h"

namespace {

ConstructionRecord build(int n) {
    ReadVertices(static_cast<int16_t>(n));
    DoubleTriangle();
    ConstructionRecord rec = record_construction();
    FreeHull();
    return rec;
}

template <typename T> size_t bytes(const std::vector<T>& v) { return v.capacity() * sizeof(T); }

size_t record_bytes(const ConstructionRecord& rec) {
    return bytes(rec.points) + bytes(rec.faces) + bytes(rec.steps) + bytes(rec.face_marks) + bytes(rec.edge_marks) +
           bytes(rec.point_marks) + bytes(rec.links);
}

void BM_RecordConstruction(benchmark::State& state) {
    ConstructionRecord rec;
    for (auto _ : state) {
        rec = build(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(rec.steps.data());
    }
    state.counters["record_KiB"] = static_cast<double>(record_bytes(rec)) / 1024;
    state.counters["faces_made"] = static_cast<double>(rec.faces.size());
    state.counters["steps"] = static_cast<double>(rec.steps.size());
}

// 64 steps evenly over the construction.
std::vector<int> spread(const ConstructionRecord& rec) {
    std::vector<int> steps;
    const long n = static_cast<long>(rec.steps.size());
    for (int i = 0; i < 64; ++i) steps.push_back(static_cast<int>((n - 1) * i / 63));
    return steps;
}

StepView turned() {
    StepView view = fitted_view(2);
    turn_view(view, 40, -25);
    zoom_view(view, 1.5);
    return view;
}

void BM_StepPicture(benchmark::State& state) {
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    const ConstructionRecord rec = build(static_cast<int>(state.range(0)));
    const std::vector<int> steps = spread(rec);
    const StepView view = turned();
    size_t i = 0;
    for (auto _ : state) {
        draw_step_picture(rec, steps[i++ % steps.size()], view, STEP_PICTURE);
        benchmark::DoNotOptimize(framebuffer());
    }
    closegraph();
}

// One frame of a drag: the view turns by a few pixels and the whole step
// (title, words, picture, legend) is drawn again.
void BM_DragFrame(benchmark::State& state) {
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    const ConstructionRecord rec = build(static_cast<int>(state.range(0)));
    const int s = static_cast<int>(rec.steps.size()) / 2;
    StepView view = fitted_view(2);
    for (auto _ : state) {
        turn_view(view, 3, 1);
        draw_step(rec, s, view, false);
        benchmark::DoNotOptimize(framebuffer());
    }
    closegraph();
}

BENCHMARK(BM_RecordConstruction)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepPicture)->Arg(30)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragFrame)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
