// Reading and building together, against qconvex on the same points: N
// random points of a ball (1 000 000 unless given) written as a binary PLY
// for us and as text for qconvex, then one cold run of each in a fresh
// process, timed from outside (wall clock, the process's start included).
//   hulldemo-bench-model [N]
// In its own process the program reads the file, builds the hull and reports
// its parts: hulldemo-bench-model --one FILE.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "hull/hull.h"
#include "points/point_file.h"
#include "support/qconvex.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

int one_run(const char* path) {
    const auto t0 = Clock::now();
    PointFile file = read_point_file(path);
    if (!file.error.empty()) {
        std::fprintf(stderr, "%s\n", file.error.c_str());
        return 2;
    }
    const std::size_t n = file.points.size();
    ReadPointList(file.points);
    file = PointFile{};
    const double read = seconds_since(t0);
    const auto t1 = Clock::now();
    if (DoubleTriangle() != Degeneracy::None) return 1;
    ConstructHull();
    const double hull = seconds_since(t1);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%zu %.6f %.6f %ld\n", n, read, hull, usage.ru_maxrss);
    return 0;
}

// Runs command through the shell, timed; its standard output in out.
double timed(const std::string& command, std::string& out) {
    const auto t0 = Clock::now();
    out.clear();
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, got);
        if (pclose(p) != 0) out = "";
    }
    return seconds_since(t0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--one") == 0) return one_run(argv[2]);
    const long n = argc > 1 ? std::atol(argv[1]) : 1000000;
    if (n < 4 || n > 16777216) {
        std::fprintf(stderr, "usage: %s [N]   (4..16777216 points)\n", argv[0]);
        return 2;
    }
    char dir[] = "/tmp/hulldemo-bench-XXXXXX";
    if (mkdtemp(dir) == nullptr) return 1;
    const std::string ply = std::string(dir) + "/points.ply", text = std::string(dir) + "/points.qhull";

    std::mt19937_64 random(20261225);
    std::uniform_real_distribution<float> coordinate(-1, 1);
    {
        std::FILE* a = std::fopen(ply.c_str(), "wb");
        std::FILE* b = std::fopen(text.c_str(), "w");
        if (!a || !b) return 1;
        std::fprintf(a,
                     "ply\nformat binary_little_endian 1.0\nelement vertex %ld\n"
                     "property float x\nproperty float y\nproperty float z\nend_header\n",
                     n);
        std::fprintf(b, "3\n%ld\n", n);
        for (long i = 0; i < n;) {
            float p[3] = {coordinate(random), coordinate(random), coordinate(random)};
            if (p[0] * p[0] + p[1] * p[1] + p[2] * p[2] > 1) continue;
            std::fwrite(p, sizeof p, 1, a);  // this machine is little-endian, as the header says
            std::fprintf(b, "%.9g %.9g %.9g\n", p[0], p[1], p[2]);
            ++i;
        }
        std::fclose(a);
        std::fclose(b);
    }

    std::string ours, theirs;
    const double our_total = timed("'/proc/" + std::to_string(getpid()) + "/exe' --one '" + ply + "'", ours);
    const double their_total = timed("qconvex s < '" + text + "' 2>&1", theirs);
    std::size_t read_n = 0;
    double read = 0, hull = 0;
    long rss_kb = 0;
    const bool ours_ok = std::sscanf(ours.c_str(), "%zu %lf %lf %ld", &read_n, &read, &hull, &rss_kb) == 4;
    const double their_hull = qconvex_seconds_after_input(theirs);
    std::string rm;
    timed("rm -rf '" + std::string(dir) + "'", rm);
    if (!ours_ok || their_hull < 0) {
        std::fprintf(stderr, "a run failed:\n%s\n%s\n", ours.c_str(), theirs.c_str());
        return 1;
    }
    std::printf("%ld random points of a ball, one cold run each (wall clock, process start included)\n", n);
    std::printf("  ours, binary PLY: read %.3f s + hull %.3f s, %.3f s in all; %.0f bytes a point at most\n", read,
                hull, our_total, rss_kb * 1024.0 / n);
    std::printf("  qconvex, text:    hull %.3f s (CPU, after input), %.3f s in all\n", their_hull, their_total);
    std::printf(
        "  read + hull: %.2fx qconvex's total (goal <= 2); hull alone: %.2fx its after-input time (goal <= 0.5)\n",
        our_total / their_total, hull / their_hull);
    return 0;
}
