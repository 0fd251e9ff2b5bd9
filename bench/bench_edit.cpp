// Times the edit screen's work after one change: the hull built again from
// every point, the faces a point at the pointer sees, and the picture drawn
// (the drawing area, the title, the step picture of the points and hull),
// as a drag does for every move of the pointer. Random points in the cube
// (few on the hull), on the chooser's sphere (many on it), and on a sphere
// of radius 10 000 (every point on it: the worst case).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "hull/hull.h"
#include "hull/random_sets.h"
#include "platform/graphics.h"
#include "ui/edit.h"
#include "ui/edit_points.h"
#include "ui/steps.h"

namespace {

std::vector<GridPoint> points_of(RandomSet kind, int n) {
    FreeHull();
    random_set = kind;
    if (kind == RandomSet::Cube)
        RandomCubeVertices(static_cast<int16_t>(n));
    else
        RandomPoints(static_cast<int16_t>(n), 1);
    std::vector<GridPoint> out;
    for (tVertex v = vertices; v != nullptr;) {
        out.push_back({v->v[0], v->v[1], v->v[2]});
        v = v->next;
        if (v == vertices) break;
    }
    FreeHull();
    random_set = RandomSet::Cube;
    return out;
}

std::vector<GridPoint> wide_sphere(int n) {
    std::mt19937 random(1);
    std::normal_distribution<double> normal;
    std::vector<GridPoint> out;
    while (static_cast<int>(out.size()) < n) {
        const double x = normal(random), y = normal(random), z = normal(random);
        const double r = std::sqrt(x * x + y * y + z * z);
        if (r < 1e-9) continue;
        out.push_back(
            {int16_t(std::lround(1e4 * x / r)), int16_t(std::lround(1e4 * y / r)), int16_t(std::lround(1e4 * z / r))});
    }
    return out;
}

void BM_EditChange(benchmark::State& state, RandomSet kind, bool wide) {
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    const int n = static_cast<int>(state.range(0));
    EditedPoints points(wide ? wide_sphere(n) : points_of(kind, n));
    const StepView view = edit_fitted_view(points.points(), PROJ_OBLIQUE_OXY);
    const GridPoint start = points.points()[0];
    int faces = 0;
    for (int i = 0; auto _ : state) {
        // The first point dragged to and fro, a unit a move.
        points.drag_to(0, {int16_t(start[0] + (i++ % 2)), start[1], start[2]});
        const EditHull hull = build_edit_hull(points.points());
        const std::vector<int> seen = faces_seen_from({int16_t(start[0] * 2), start[1], start[2]});
        clear_drawing_area();
        draw_title("*** Edit points ***");
        draw_step_picture(edit_record(points.points(), hull.degeneracy == Degeneracy::None, seen, std::nullopt), 0,
                          view, STEP_PICTURE);
        faces = hull.faces;
        benchmark::DoNotOptimize(framebuffer());
    }
    state.counters["hull_faces"] = faces;
    FreeHull();
    closegraph();
}

// The parts of the worst case: the hull alone, the picture alone.
void BM_EditParts(benchmark::State& state) {
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    const std::vector<GridPoint> points = wide_sphere(static_cast<int>(state.range(0)));
    const StepView view = edit_fitted_view(points, PROJ_OBLIQUE_OXY);
    const bool picture = state.range(1) != 0;
    EditHull hull = build_edit_hull(points);
    for (auto _ : state) {
        if (picture)
            draw_step_picture(edit_record(points, true, {}, std::nullopt), 0, view, STEP_PICTURE);
        else
            hull = build_edit_hull(points);
        benchmark::DoNotOptimize(framebuffer());
    }
    FreeHull();
    closegraph();
}
BENCHMARK(BM_EditParts)->Args({32767, 0})->Args({32767, 1})->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_EditChange, cube, RandomSet::Cube, false)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditChange, sphere, RandomSet::Sphere, false)
    ->Arg(1000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditChange, wide_sphere, RandomSet::Cube, true)
    ->Arg(1000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond);

}  // namespace
