// Times the construction, DoubleTriangle and ConstructHull, on each family
// of point sets, with the points made beforehand (outside the time). Where
// qconvex is installed, each round also hulls the same points with it, and
// the medians of its "CPU seconds to compute hull (after input)" and of the
// engine's times give the ratio engine / qconvex.
//
// The random sets are the program's own (ReadVertices), with the clock fixed
// at the scripted runner's default calendar time, so every run hulls the same
// points as the published figures.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "support/point_families.h"
#include "hull/hull.h"
#include "hull/steps.h"

namespace {

using families::P;

std::vector<tPoint> ToPoints(const std::vector<P>& pts)
{
    std::vector<tPoint> out;
    for (std::size_t i = 0; i < pts.size(); ++i)
        out.push_back({{int16_t(pts[i][0]), int16_t(pts[i][1]), int16_t(pts[i][2])}, int16_t(i)});
    return out;
}

long FixedCalendar(long* timer)
{
    const long t = 1000000000L;
    if (timer != nullptr) *timer = t;
    return t;
}

std::vector<tPoint> ProgramRandom(int16_t n)
{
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
    int rounds = 15;
};

const Family kFamilies[] = {
    {"random 1000", [] { return ProgramRandom(1000); }},
    {"random 10000", [] { return ProgramRandom(10000); }},
    {"random 32767", [] { return ProgramRandom(32767); }},
    {"cube faces 32767", [] { return ToPoints(families::OnCubeFaces(32767, 49)); }},
    {"ball r 49 corners", [] { return ToPoints(families::Shuffled(families::BallCorners(49))); }},
    {"shell 48.5..49.5", [] { return ToPoints(families::Shuffled(families::Shell(2353, 2450))); }},
    {"ball r 300 corners", [] { return ToPoints(families::Shuffled(families::BallCorners(300))); }},
    // The same kinds of sets in loop order, where nearly every addition
    // rebuilds the front of the hull (see point_families.h).
    {"loop order: cube 0..49 lattice faces", [] { return ToPoints(families::CubeSurface(49)); }, 5},
    {"loop order: shell 48.5..49.5", [] { return ToPoints(families::Shell(2353, 2450)); }, 5},
    {"loop order: ball r 300 corners", [] { return ToPoints(families::BallCorners(300)); }, 5},
};

// qconvex's own time for pts, in seconds; negative when it cannot be run.
double QconvexSeconds(const std::vector<tPoint>& pts)
{
    char path[] = "/tmp/hulldemo-bench-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return -1;
    FILE* f = fdopen(fd, "w");
    std::fprintf(f, "3\n%zu\n", pts.size());
    for (const tPoint& p : pts) std::fprintf(f, "%d %d %d\n", p.v[0], p.v[1], p.v[2]);
    std::fclose(f);
    char cmd[64];
    std::snprintf(cmd, sizeof cmd, "qconvex s < %s 2>&1", path);
    double seconds = -1;
    if (FILE* out = popen(cmd, "r")) {
        char line[512];
        const char key[] = "CPU seconds to compute hull (after input):";
        while (std::fgets(line, sizeof line, out))
            if (const char* at = std::strstr(line, key)) seconds = std::atof(at + sizeof key - 1);
        pclose(out);
    }
    unlink(path);
    return seconds;
}

bool HaveQconvex()
{
    static const bool have = std::system("command -v qconvex >/dev/null 2>&1") == 0;
    return have;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_Family(benchmark::State& state, const Family* family)
{
    const std::vector<tPoint> pts = family->make();
    std::vector<double> engine_s, qconvex_s;
    long hull_vertices = 0;
    for (auto _ : state) {
        FreeHull();
        RestorePoints(pts);
        auto t0 = std::chrono::steady_clock::now();
        DoubleTriangle();
        ConstructHull();
        auto t1 = std::chrono::steady_clock::now();
        double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        engine_s.push_back(s);
        hull_vertices = 0;
        tVertex v = vertices;
        do ++hull_vertices, v = v->next;
        while (v != vertices);
        if (HaveQconvex()) qconvex_s.push_back(QconvexSeconds(pts));
    }
    FreeHull();
    state.counters["points"] = static_cast<double>(pts.size());
    state.counters["hull_vertices"] = static_cast<double>(hull_vertices);
    state.counters["engine_ms"] = Median(engine_s) * 1e3;
    if (!qconvex_s.empty() && Median(qconvex_s) > 0) {
        state.counters["qconvex_ms"] = Median(qconvex_s) * 1e3;
        state.counters["ratio"] = Median(engine_s) / Median(qconvex_s);
    }
}

int Register()
{
    for (const Family& f : kFamilies)
        benchmark::RegisterBenchmark(f.name, BM_Family, &f)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(f.rounds);
    return 0;
}
const int registered = Register();

}  // namespace
