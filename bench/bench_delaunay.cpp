// The Delaunay triangulation by the lift: 100 000 and more random points in
// the lift's square, without steps.
#include <benchmark/benchmark.h>

#include <random>

#include "delaunay/delaunay.h"

namespace {

std::vector<PlanePoint> RandomSquare(int n)
{
    std::mt19937 gen(12345);
    std::vector<PlanePoint> p(n);
    for (PlanePoint& q : p) q = {int(gen() % 1449) - 724, int(gen() % 1449) - 724};
    return p;
}

void BM_Triangulate(benchmark::State& state)
{
    const std::vector<PlanePoint> points = RandomSquare(int(state.range(0)));
    for (auto _ : state) {
        const Triangulation t = delaunay_triangulate(points);
        benchmark::DoNotOptimize(t.triangles.data());
        state.counters["triangles"] = double(t.triangles.size());
    }
}
BENCHMARK(BM_Triangulate)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
