// Times each hull algorithm and counts its work (orientation tests, faces
// made and deleted, steps) on the program's random sets, the families of the
// engine's benchmark and one sorted set, with the points made beforehand
// (outside the time). The counts do not vary between runs; the times do.
//
// Gift wrapping and the plain incremental construction do work in n times
// the hull's size: on the large sets with every point on the hull they run
// once instead of several rounds, and on the sphere's growing sizes (256 to
// 1 M points, where every algorithm's tests per n log n can be read off)
// only up to 16 384 points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "algorithms/algorithms.h"
#include "hull/hull.h"
#include "support/point_families.h"

namespace {

using families::ToPoints;

long FixedCalendar(long* timer) {
    const long t = 1000000000L;
    if (timer != nullptr) *timer = t;
    return t;
}

// The program's own random set of n points, with the clock of the
// engine's benchmark.
std::vector<tPoint> ProgramRandom(int16_t n) {
    SetCalendarClock(FixedCalendar);
    FreeHull();
    ReadVertices(n);
    std::vector<tPoint> out = CopyPoints();
    FreeHull();
    return out;
}

struct Family {
    const char* name;
    std::function<std::vector<tPoint>()> make;
    bool all_on_hull = false;
};

const Family kFamilies[] = {
    {"random 1000", [] { return ProgramRandom(1000); }},
    {"random 10000", [] { return ProgramRandom(10000); }},
    {"random 32767", [] { return ProgramRandom(32767); }},
    {"sorted: random 32767 by x, y, z",
     [] {
         std::vector<tPoint> pts = ProgramRandom(32767);
         std::sort(pts.begin(), pts.end(), [](const tPoint& a, const tPoint& b) {
             return std::lexicographical_compare(a.v, a.v + 3, b.v, b.v + 3);
         });
         return pts;
     }},
    {"cube faces 32767", [] { return ToPoints(families::OnCubeFaces(32767, 49)); }},
    {"ball r 49 corners", [] { return ToPoints(families::Shuffled(families::BallCorners(49))); }, true},
    {"shell 48.5..49.5", [] { return ToPoints(families::Shuffled(families::Shell(2353, 2450))); }},
    {"ball r 300 corners", [] { return ToPoints(families::Shuffled(families::BallCorners(300))); }, true},
    {"loop order: cube 0..49 lattice faces", [] { return ToPoints(families::CubeSurface(49)); }},
    {"loop order: shell 48.5..49.5", [] { return ToPoints(families::Shell(2353, 2450)); }},
    {"loop order: ball r 300 corners", [] { return ToPoints(families::BallCorners(300)); }, true},
};

void BM_Algorithm(benchmark::State& state, const Family* family, Algorithm algorithm) {
    const std::vector<tPoint> pts = family->make();
    AlgorithmHull hull;
    for (auto _ : state) {
        hull = RunAlgorithm(algorithm, pts);
        benchmark::DoNotOptimize(hull.faces.data());
    }
    long vertices = 0;
    {
        std::vector<bool> used(pts.size(), false);
        for (const auto& f : hull.faces)
            for (int v : f) used[static_cast<std::size_t>(v)] = true;
        vertices = std::count(used.begin(), used.end(), true);
    }
    state.counters["n"] = static_cast<double>(pts.size());
    state.counters["h"] = static_cast<double>(std::count(hull.extreme.begin(), hull.extreme.end(), true));
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["tests"] = static_cast<double>(hull.counts.tests);
    state.counters["made"] = static_cast<double>(hull.counts.made);
    state.counters["deleted"] = static_cast<double>(hull.counts.deleted);
    state.counters["steps"] = static_cast<double>(hull.steps);
}

// n points on a sphere of radius 30 000, nearly all of them corners.
void BM_Sphere(benchmark::State& state, Algorithm algorithm) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<tPoint> pts = ToPoints(families::OnSphere(n, 30000));
    AlgorithmHull hull;
    for (auto _ : state) {
        hull = RunAlgorithm(algorithm, pts);
        benchmark::DoNotOptimize(hull.faces.data());
    }
    state.counters["n"] = n;
    state.counters["h"] = static_cast<double>(std::count(hull.extreme.begin(), hull.extreme.end(), true));
    state.counters["tests"] = static_cast<double>(hull.counts.tests);
    state.counters["tests/nlogn"] = static_cast<double>(hull.counts.tests) / (n * std::log2(static_cast<double>(n)));
    state.counters["made"] = static_cast<double>(hull.counts.made);
}

int Register() {
    for (Algorithm a : all_algorithms()) {
        const bool quadratic = a == Algorithm::Giftwrap || a == Algorithm::Incremental;
        auto* b =
            benchmark::RegisterBenchmark((std::string(algorithm_name(a)) + " / sphere r 30000").c_str(), BM_Sphere, a);
        b->Unit(benchmark::kMillisecond)->RangeMultiplier(4)->Range(256, quadratic ? 16384 : 1 << 20)->Iterations(1);
    }
    for (const Family& f : kFamilies)
        for (Algorithm a : all_algorithms()) {
            const bool slow =
                f.all_on_hull && (a == Algorithm::Giftwrap || a == Algorithm::Incremental || a == Algorithm::Divide);
            auto* b = benchmark::RegisterBenchmark((std::string(algorithm_name(a)) + " / " + f.name).c_str(),
                                                   BM_Algorithm, &f, a);
            b->Unit(benchmark::kMillisecond);
            if (slow) b->Iterations(1);
        }
    return 0;
}
const int registered = Register();

}  // namespace
