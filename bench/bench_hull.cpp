// Times the construction on each family of point sets, each in three orders:
// shuffled (as the family comes: the program's random sets in their own
// order, the others shuffled), loop order (x, then y, then z ascending) and
// its reverse. Every figure is one cold run in a fresh process (this
// program started again with --run FILE), timed from the first vertex
// record made to the finished hull: MakeNullVertex for each point,
// DoubleTriangle, ConstructHull. Each run is repeated in new processes and
// the median is printed, as the machine may be busy.
//
// Two runs per round: one with no clock handed to the engine (the time),
// one with a clock, which splits it into finding the faces each point sees
// and the lists' own work (making faces, cleaning up). Where qconvex is
// installed it hulls the same points, cold, in a fresh process too, and its
// "CPU seconds to compute hull (after input)" gives the ratio. The
// million-point sets also report the peak resident memory per point.
//
// The random sets are the program's own (ReadVertices), with the clock fixed
// at the scripted runner's default calendar time, so every run hulls the
// same points as the published figures.
//
//   hulldemo-bench [ROUNDS] [NAME-FILTER]   the table (the "big:" sets, of
//                                           millions of points, only when the
//                                           filter names them: run one at a time)
//   hulldemo-bench --run FILE [--split]     one cold run (used by the table)
//   hulldemo-bench --write NAME ORDER FILE  a family's points, for profiling
//
// HULL_GRAPH_FACES and HULL_GIVE_UP_SHARE in the environment set the engine's
// search policy, to try it either way; the run then also prints the
// graph's counts on standard error.
#include <sys/resource.h>
#if defined(__x86_64__)
#include <x86intrin.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "hull/hull.h"
#include "hull/profile.h"
#include "hull/steps.h"
#include "support/point_families.h"
#include "support/qconvex.h"

namespace {

using families::P;
using Points = std::vector<P>;

long FixedCalendar(long* timer) {
    const long t = 1000000000L;
    if (timer != nullptr) *timer = t;
    return t;
}

Points ProgramRandom(int16_t n) {
    SetCalendarClock(FixedCalendar);
    FreeHull();
    ReadVertices(n);
    Points out;
    for (const tPoint& p : CopyPoints()) out.push_back({p.v[0], p.v[1], p.v[2]});
    FreeHull();
    return out;
}

// n points spread over the whole 16-bit range.
Points Random16(int n, unsigned seed = 5) {
    std::mt19937 gen(seed);
    Points out(static_cast<std::size_t>(n));
    for (P& p : out)
        for (int& c : p) c = int(gen() % 65536) - 32768;
    return out;
}

// n points of the ball of radius 32000 about the origin.
Points RandomBall16(int n, unsigned seed = 6) {
    std::mt19937 gen(seed);
    Points out;
    const long r = 32000;
    while (out.size() < static_cast<std::size_t>(n)) {
        P p{int(gen() % 64001) - 32000, int(gen() % 64001) - 32000, int(gen() % 64001) - 32000};
        if (long(p[0]) * p[0] + long(p[1]) * p[1] + long(p[2]) * p[2] <= r * r) out.push_back(p);
    }
    return out;
}

// n points on the sphere of radius 30 000 about the origin, uniform by area.
Points Sphere16(int n) { return families::OnSphere(n, 30000); }

// n points on the torus of radii 20 000 and 8 000 about the z axis.
Points Torus16(int n) { return families::OnTorus(n, 20000, 8000); }

// n points of a Gaussian cloud of deviation 6 000 about the origin.
Points Gaussian16(int n, unsigned seed = 9) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> g(0, 6000);
    Points out(static_cast<std::size_t>(n));
    for (P& p : out)
        for (int& c : p) c = std::clamp(int(std::lround(g(gen))), -32768, 32767);
    return out;
}

enum class Order { Shuffled, Loop, Reverse, Longitude, Radius };
const char* const kOrderNames[] = {"shuffled", "loop", "reverse", "longitude", "radius"};
const std::vector<Order> kThreeOrders = {Order::Shuffled, Order::Loop, Order::Reverse};

struct Family {
    const char* name;
    std::function<Points()> make;  // in its shuffled order
    bool million = false;
    std::vector<Order> orders = kThreeOrders;
    // Only run when the filter names it: sets of millions of points, which
    // take minutes and gigabytes with qconvex.
    bool on_request = false;
};

const Family kFamilies[] = {
    {"random 1000", [] { return ProgramRandom(1000); }},
    {"random 32767", [] { return ProgramRandom(32767); }},
    {"random 16-bit 32767", [] { return Random16(32767); }},
    {"cube faces 32767", [] { return families::OnCubeFaces(32767, 49); }},
    {"cube 0..49 lattice faces", [] { return families::Shuffled(families::CubeSurface(49)); }},
    {"ball r 49 corners", [] { return families::Shuffled(families::BallCorners(49)); }},
    {"shell 48.5..49.5", [] { return families::Shuffled(families::Shell(2353, 2450)); }},
    {"ball r 300 corners", [] { return families::Shuffled(families::BallCorners(300)); }},
    {"random 16-bit 1000000", [] { return Random16(1000000); }, true},
    {"ball r 32000 1000000", [] { return RandomBall16(1000000); }, true},
    {"big: sphere r 30000 1000000", [] { return Sphere16(1000000); }, true, {Order::Shuffled, Order::Longitude}, true},
    {"big: ball r 32000 1000000", [] { return RandomBall16(1000000); }, true, {Order::Radius}, true},
    {"big: gaussian 6000 1000000", [] { return Gaussian16(1000000); }, true, {Order::Shuffled, Order::Loop}, true},
    {"big: torus 20000/8000 1000000", [] { return Torus16(1000000); }, true, {Order::Shuffled}, true},
    {"big: torus 20000/8000 4194304", [] { return Torus16(4194304); }, true, {Order::Shuffled}, true},
    {"big: sphere r 30000 4194304", [] { return Sphere16(4194304); }, true, {Order::Shuffled}, true},
    {"big: sphere r 30000 16777216", [] { return Sphere16(16777216); }, true, {Order::Shuffled}, true},
};

// The orders sorted by a key sort stably, so that equal keys keep the
// shuffled order.
template <typename Key> void SortBy(Points& pts, Key key) {
    std::stable_sort(pts.begin(), pts.end(), [&](const P& a, const P& b) { return key(a) < key(b); });
}

Points InOrder(Points pts, Order order) {
    switch (order) {
        case Order::Shuffled: break;
        case Order::Loop: std::sort(pts.begin(), pts.end()); break;
        case Order::Reverse: std::sort(pts.rbegin(), pts.rend()); break;
        case Order::Longitude: SortBy(pts, [](const P& p) { return std::atan2(double(p[1]), double(p[0])); }); break;
        case Order::Radius:
            SortBy(pts, [](const P& p) { return long(p[0]) * p[0] + long(p[1]) * p[1] + long(p[2]) * p[2]; });
            break;
    }
    return pts;
}

// --- one cold run ---------------------------------------------------------

uint64_t NowNs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// The clock handed to the engine for the split: the processor's time stamp
// counter where there is one, which costs far less to read than the system
// clock; its ticks are turned into nanoseconds over the whole run.
#if defined(__x86_64__)
uint64_t Ticks() { return __rdtsc(); }
#else
uint64_t Ticks() { return NowNs(); }
#endif

int RunOnce(const char* path, bool split) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return 2;
    std::vector<int16_t> raw;
    int16_t buf[3 * 4096];
    std::size_t k;
    while ((k = std::fread(buf, sizeof buf[0], sizeof buf / sizeof buf[0], f)) > 0) raw.insert(raw.end(), buf, buf + k);
    std::fclose(f);
    const std::size_t n = raw.size() / 3;
    if (split) SetFindingClock(Ticks);
    if (const char* faces = std::getenv("HULL_GRAPH_FACES"))
        search_policy.graph_faces = std::strtoull(faces, nullptr, 10);
    if (const char* share = std::getenv("HULL_GIVE_UP_SHARE"))
        search_policy.give_up_share = std::strtoull(share, nullptr, 10);

    const uint64_t t0 = NowNs(), ticks0 = Ticks();
    for (std::size_t i = 0; i < n; ++i) {
        tVertex v = MakeNullVertex();
        v->v[0] = raw[3 * i], v->v[1] = raw[3 * i + 1], v->v[2] = raw[3 * i + 2];
        v->vnum = static_cast<int32_t>(i);
    }
    DoubleTriangle();
    ConstructHull();
    const uint64_t t1 = NowNs(), ticks1 = Ticks();

    const FindingStats s = CurrentFindingStats();
    const double ns_per_tick = ticks1 > ticks0 ? double(t1 - t0) / double(ticks1 - ticks0) : 0;
    long hull_vertices = 0;
    tVertex v = vertices;
    do ++hull_vertices, v = v->next;
    while (v != vertices);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    if (std::getenv("HULL_GIVE_UP_SHARE") || std::getenv("HULL_GRAPH_FACES"))
        std::fprintf(stderr, "tests %llu faces %llu placed %llu\n", (unsigned long long)s.hand_over_tests,
                     (unsigned long long)s.faces_made, (unsigned long long)s.placed);
    std::printf("%llu %llu %llu %llu %llu %llu %d %ld %ld %zu\n", (unsigned long long)(t1 - t0),
                (unsigned long long)(double(s.finding_time) * ns_per_tick), (unsigned long long)s.hand_overs,
                (unsigned long long)s.walk_steps, (unsigned long long)s.faces_made,
                (unsigned long long)s.walk_fallbacks, int(s.graph_given_up), hull_vertices, usage.ru_maxrss,
                s.graph_postponed ? s.graph_faces : 0);
    return 0;
}

// --- the table ------------------------------------------------------------

struct Run {
    double total_ms = 0, finding_ms = 0;
    unsigned long long hand_overs = 0, walk_steps = 0, faces_made = 0, fallbacks = 0;
    int given_up = 0;
    long hull_vertices = 0, peak_kb = 0;
    std::size_t waited_for = 0;  // the hull's faces when a graph that waited was built, else 0
};

std::string self_path;

bool ColdRun(const std::string& path, bool split, Run& run) {
    std::string cmd = self_path + " --run " + path + (split ? " --split" : "");
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) return false;
    unsigned long long total = 0, finding = 0;
    const int got = std::fscanf(out, "%llu %llu %llu %llu %llu %llu %d %ld %ld %zu", &total, &finding, &run.hand_overs,
                                &run.walk_steps, &run.faces_made, &run.fallbacks, &run.given_up, &run.hull_vertices,
                                &run.peak_kb, &run.waited_for);
    pclose(out);
    run.total_ms = double(total) * 1e-6;
    run.finding_ms = double(finding) * 1e-6;
    return got == 10;
}

// qconvex's own time for the points in path (as text), in seconds; negative
// when it cannot be run.
double QconvexSeconds(const std::string& text_path) {
    return qconvex_seconds_after_input(command_output("qconvex s < " + text_path + " 2>&1"));
}

bool HaveQconvex() {
    static const bool have = qconvex_installed();
    return have;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void WriteFiles(const Points& pts, const std::string& bin, const std::string& text) {
    FILE* b = std::fopen(bin.c_str(), "wb");
    FILE* t = std::fopen(text.c_str(), "w");
    std::fprintf(t, "3\n%zu\n", pts.size());
    for (const P& p : pts) {
        const int16_t v[3] = {int16_t(p[0]), int16_t(p[1]), int16_t(p[2])};
        std::fwrite(v, sizeof v[0], 3, b);
        std::fprintf(t, "%d %d %d\n", p[0], p[1], p[2]);
    }
    std::fclose(b);
    std::fclose(t);
}

int Table(int rounds, const char* filter) {
    char dir[] = "/tmp/hulldemo-bench-XXXXXX";
    if (!mkdtemp(dir)) return 1;
    const std::string bin = std::string(dir) + "/points.bin", text = std::string(dir) + "/points.txt";
    std::printf("Cold runs in fresh processes, median of %d each (the machine may be busy).\n", rounds);
    std::printf("finding: the faces each point sees; lists: making faces and cleaning up (split run).\n\n");
    std::printf("%-26s %-8s %8s %6s %9s %9s %6s %10s %10s %9s %9s %7s %s\n", "family", "order", "points", "hull",
                "total ms", "qconvex", "ratio", "finding ms", "lists ms", "hand-over", "walk", "faces", "notes");
    for (const Family& fam : kFamilies) {
        if (filter ? !std::strstr(fam.name, filter) : fam.on_request) continue;
        const Points made = fam.make();
        for (Order order : fam.orders) {
            const Points pts = InOrder(made, order);
            WriteFiles(pts, bin, text);
            std::vector<double> total, finding, lists, qconvex;
            Run run, split;
            for (int r = 0; r < rounds; ++r) {
                if (!ColdRun(bin, false, run) || !ColdRun(bin, true, split)) {
                    std::printf("%s: the cold run failed\n", fam.name);
                    return 1;
                }
                total.push_back(run.total_ms);
                finding.push_back(split.finding_ms);
                lists.push_back(split.total_ms - split.finding_ms);
                if (HaveQconvex()) qconvex.push_back(QconvexSeconds(text) * 1e3);
            }
            const double q = Median(qconvex);
            char ratio[16] = "-", qms[16] = "-", notes[64] = "";
            if (q > 0) {
                std::snprintf(ratio, sizeof ratio, "%.2f", Median(total) / q);
                std::snprintf(qms, sizeof qms, "%.2f", q);
            }
            int at = 0;
            if (split.waited_for)
                at += std::snprintf(notes + at, sizeof notes - at, "graph at %zu faces ", split.waited_for);
            if (split.given_up) at += std::snprintf(notes + at, sizeof notes - at, "graph given up ");
            if (split.fallbacks) at += std::snprintf(notes + at, sizeof notes - at, "%llu table ", split.fallbacks);
            if (fam.million)
                std::snprintf(notes + at, sizeof notes - at, "%.0f B/point",
                              double(run.peak_kb) * 1024.0 / double(pts.size()));
            std::printf("%-26s %-8s %8zu %6ld %9.2f %9s %6s %10.2f %10.2f %9llu %9llu %7llu %s\n", fam.name,
                        kOrderNames[int(order)], pts.size(), run.hull_vertices, Median(total), qms, ratio,
                        Median(finding), Median(lists), split.hand_overs, split.walk_steps, split.faces_made, notes);
            std::fflush(stdout);
        }
    }
    std::remove(bin.c_str());
    std::remove(text.c_str());
    rmdir(dir);
    return 0;
}

// Writes the first family whose name holds filter, in the order named, as
// the binary file --run reads and as qconvex's text, for profiling.
int WriteFamily(const char* filter, const char* order_name, const std::string& path) {
    for (const Family& fam : kFamilies) {
        if (!std::strstr(fam.name, filter)) continue;
        for (int o = 0; o < int(std::size(kOrderNames)); ++o)
            if (std::strcmp(kOrderNames[o], order_name) == 0) {
                WriteFiles(InOrder(fam.make(), Order(o)), path, path + ".txt");
                return 0;
            }
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--run") == 0)
        return RunOnce(argv[2], argc >= 4 && std::strcmp(argv[3], "--split") == 0);
    if (argc == 5 && std::strcmp(argv[1], "--write") == 0) return WriteFamily(argv[2], argv[3], argv[4]);
    char exe[4096];
    const ssize_t len = readlink("/proc/self/exe", exe, sizeof exe - 1);
    self_path = len > 0 ? std::string(exe, static_cast<std::size_t>(len)) : std::string(argv[0]);
    const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 3;
    return Table(rounds, argc >= 3 ? argv[2] : nullptr);
}
