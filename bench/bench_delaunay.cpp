// The Delaunay triangulation by the lift: 100 000 and more random points in
// the lift's square, without steps; and a step of 10 000 points drawn in the
// Delaunay screen's two panels.
#include <benchmark/benchmark.h>

#include <random>

#include "delaunay/delaunay.h"
#include "hull/hull.h"
#include "platform/graphics.h"
#include "view/delaunay_picture.h"

namespace {

std::vector<PlanePoint> RandomSquare(int n) {
    std::mt19937 gen(12345);
    std::vector<PlanePoint> p(n);
    for (PlanePoint& q : p) q = {int(gen() % 1449) - 724, int(gen() % 1449) - 724};
    return p;
}

void BM_Triangulate(benchmark::State& state) {
    const std::vector<PlanePoint> points = RandomSquare(int(state.range(0)));
    for (auto _ : state) {
        const Triangulation t = delaunay_triangulate(points);
        benchmark::DoNotOptimize(t.triangles.data());
        state.counters["triangles"] = double(t.triangles.size());
    }
}
BENCHMARK(BM_Triangulate)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A step in the middle of the incremental construction of n points, both
// panels with the 2-D hull and the Voronoi diagram.
void BM_DrawStep(benchmark::State& state) {
    int driver = 0, mode = 0;
    initgraph(&driver, &mode, "");
    const std::vector<PlanePoint> points = RandomSquare(int(state.range(0)));
    const Triangulation finished = delaunay_triangulate(points);
    FreeHull();
    ReadPointList(lifted_points(points));
    DoubleTriangle();
    const ConstructionRecord record = record_construction();
    const int s = int(record.steps.size()) / 2;
    const ScreenRect lifted{216, 119, 426, 453}, plane{428, 119, 639, 453};
    const PlaneFit fit = fit_plane_points(points, plane);
    const Area area = voronoi_area(points);
    for (auto _ : state) {
        LiftPicture pic{points, &record, s, step_triangles(points, record, s, s - 1)};
        std::vector<Triangle> standing;
        for (const StepTriangle& t : pic.shown) standing.push_back(t.corners);
        const std::vector<VoronoiEdge> cells = voronoi_edges(points, standing, area);
        const PlaneMarks marks{&finished.corners, nullptr, &cells, false};
        benchmark::DoNotOptimize(draw_lift_panel(pic, LiftTurn{}, lifted));
        benchmark::DoNotOptimize(draw_plane_panel(pic, marks, fit, plane));
    }
    closegraph();
}
BENCHMARK(BM_DrawStep)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
