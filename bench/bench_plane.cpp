// The plane algorithms' times on a million points in a disc and on a
// circle, beside a plain sort of the same points by x, then y (the floor
// the sorting algorithms stand on). The points are made beforehand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "plane_work.h"

namespace {

constexpr int N = 1000000;

const std::vector<PlanePoint>& Points(PlaneSet set) {
    static const std::vector<PlanePoint> disc = plane_random_points(PlaneSet::Disc, N, plane_work::DISC_RADIUS, 7);
    static const std::vector<PlanePoint> circle = plane_random_points(PlaneSet::Circle, N, 0, 7);
    return set == PlaneSet::Disc ? disc : circle;
}

void BM_Hull(benchmark::State& state, PlaneSet set, PlaneAlgorithm algorithm) {
    const std::vector<PlanePoint>& pts = Points(set);
    PlaneHull hull;
    for (auto _ : state) {
        hull = plane_hull(algorithm, pts);
        benchmark::DoNotOptimize(hull.corners.data());
    }
    state.counters["h"] = double(hull.corners.size());
    state.counters["tests"] = double(hull.tests);
}

void BM_Sort(benchmark::State& state, PlaneSet set) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<PlanePoint> pts = Points(set);
        state.ResumeTiming();
        std::sort(pts.begin(), pts.end(),
                  [](const PlanePoint& a, const PlanePoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        benchmark::DoNotOptimize(pts.data());
    }
}

int Register() {
    for (const plane_work::Family& f : plane_work::FAMILIES) {
        const std::string where = std::string(" / 1000000 ") + f.name;
        benchmark::RegisterBenchmark(("sort by x, y" + where).c_str(), BM_Sort, f.set)->Unit(benchmark::kMillisecond);
        for (PlaneAlgorithm a : plane_algorithms()) {
            if (a == PlaneAlgorithm::Jarvis && f.set == PlaneSet::Circle) continue;  // n^2 tests
            benchmark::RegisterBenchmark((plane_algorithm_name(a) + where).c_str(), BM_Hull, f.set, a)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return 0;
}
const int registered = Register();

}  // namespace
