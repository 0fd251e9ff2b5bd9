// Long work the user watches: how far it has come, on standard error once it
// has taken half a second and in a bar in the window and the page, and a way
// out while it runs: Escape in the window or the page stops a build (the
// program ends with status 2, writing nothing more), and the page gets its
// turns so that its controls answer. The times are the work's real time, not the
// program's clock (virtual in the script runner), which no build moves.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "algorithms/algorithms.h"
#include "plane/plane.h"

// Progress on one line of standard error once the work has taken half a
// second: in tens of percent, or in millions of tests where the end is not
// known beforehand.
class LoadReport {
public:
    LoadReport(const std::string& name, const char* what) : name_(name), what_(what) {}
    ~LoadReport();
    LoadReport(const LoadReport&) = delete;
    LoadReport& operator=(const LoadReport&) = delete;
    // The share done, 0..1. True when the report has started.
    bool operator()(double done);
    // The tests done so far, said at most once a second. True when the
    // report has started.
    bool tests(long count);
    // Whether the report's line is on standard error (and not yet ended).
    bool said() const { return started_; }

private:
    bool started();

    std::string name_;
    const char* what_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point said_{};
    bool started_ = false;
    int shown_ = 0;
};

// What a long build is said under: the points' file, or the program.
std::string build_name(const std::string& points_file);

// A build watched while it runs: the engine's construction reports its share
// done, an algorithm its tests (both also through work_progress_hook, set
// while the watch lives; a plane algorithm through plane_progress). The bar and
// the way out are for the backends whose time is real; the script runner's
// pictures are its shots and its recording. A page is told "building" once
// the build has run long enough to give it a turn and "built" at its end
// (published as "build"), so that it shows its Stop control meanwhile.
class BuildWatch {
public:
    BuildWatch(const std::string& name, const char* what);
    ~BuildWatch();
    BuildWatch(const BuildWatch&) = delete;
    BuildWatch& operator=(const BuildWatch&) = delete;

    void share(double done);
    void tests(long count);
    // The tests of the watch that lives now, for plane_hull.
    static void plane_progress(long count);

private:
    void poll();
    void draw(double done, const std::string& label);

    LoadReport report_;
    bool real_time_;
    int filled_ = -1;  // the bar's filled width, -1 before it is first drawn
    std::string label_;
    std::chrono::steady_clock::time_point polled_ = std::chrono::steady_clock::now();
};

// Before a build whose cost grows as points times hull points (gift
// wrapping, Jarvis's march in the plane), when it may be long: says on
// standard error what it may cost and, where the time is real, asks on the
// screen (Enter goes on, Escape ends the program with status 2; a page is
// told "asking" meanwhile, and that keys are awaited). A short one goes on
// unasked. A watched build follows it.
void confirm_costly_build(Algorithm algorithm, long points);
// Jarvis's march is priced by the points' number and the most corners they
// can have (plane_corner_bound).
void confirm_costly_build(PlaneAlgorithm algorithm, const std::vector<PlanePoint>& points);
