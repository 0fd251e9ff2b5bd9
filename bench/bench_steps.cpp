// Times the step screen's work on a random point set: recording the
// construction, and drawing one step's picture (title, hull so far, points
// to come, the step's own faces), for steps spread over the whole
// construction. No calendar clock is handed to the engine, so the random
// points are seeded with 0 and every run times the same set.
#include <benchmark/benchmark.h>

#include "hull/hull.h"
#include "platform/graphics.h"
#include "ui/construction_record.h"
#include "ui/steps.h"

namespace {

ConstructionRecord build(int n) {
    ReadVertices(static_cast<int16_t>(n));
    DoubleTriangle();
    ConstructionRecord rec = record_construction();
    FreeHull();
    return rec;
}

size_t record_bytes(const ConstructionRecord& rec) {
    return rec.faces.capacity() * sizeof(RecordedFace) + rec.visits.capacity() * sizeof(RecordedVisit) +
           rec.horizon.capacity() * sizeof(RecordedSegment);
}

void BM_RecordConstruction(benchmark::State& state) {
    ConstructionRecord rec;
    for (auto _ : state) {
        rec = build(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(rec.visits.data());
    }
    state.counters["record_KiB"] = static_cast<double>(record_bytes(rec)) / 1024;
    state.counters["faces_made"] = static_cast<double>(rec.faces.size());
}

void BM_StepPicture(benchmark::State& state) {
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    const ConstructionRecord rec = build(static_cast<int>(state.range(0)));
    // 64 steps evenly over the visits, Sees and Cone steps alike.
    std::vector<Step> steps;
    const int visits = static_cast<int>(rec.visits.size());
    for (int i = 0; i < 64; ++i) {
        const int k = 1 + static_cast<int>(static_cast<long>(visits - 1) * i / 63);
        steps.push_back({k, i % 2 && rec.visits[k - 1].seen ? StepPhase::Cone : StepPhase::Sees});
    }
    size_t i = 0;
    for (auto _ : state) {
        draw_step(rec, steps[i++ % steps.size()], 2);
        benchmark::DoNotOptimize(framebuffer());
    }
    closegraph();
}

BENCHMARK(BM_RecordConstruction)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepPicture)->Arg(30)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
