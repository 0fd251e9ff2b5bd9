// Times the whole construction of a random point set: ReadVertices,
// DoubleTriangle and ConstructHull. The clock is fixed at the scripted
// runner's default calendar time, so every run hulls the same points as the
// published figures.
#include <benchmark/benchmark.h>

#include "hull/hull.h"

namespace {

long Count(tVertex head)
{
    long n = 0;
    if (head) {
        tVertex v = head;
        do ++n, v = v->next;
        while (v != head);
    }
    return n;
}

long FixedCalendar(long* timer)
{
    const long t = 1000000000L;
    if (timer != nullptr) *timer = t;
    return t;
}

void BM_BuildHull(benchmark::State& state)
{
    SetCalendarClock(FixedCalendar);
    const auto n = static_cast<int16_t>(state.range(0));
    long hull_vertices = 0;
    for (auto _ : state) {
        ReadVertices(n);
        DoubleTriangle();
        ConstructHull();
        state.PauseTiming();
        hull_vertices = Count(vertices);
        FreeHull();
        state.ResumeTiming();
    }
    state.counters["hull_vertices"] = static_cast<double>(hull_vertices);
}

BENCHMARK(BM_BuildHull)->Arg(100)->Arg(1000)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
