// Convex hulls of points in the plane by seven algorithms, each counting its
// orientation tests and, when asked, recording its steps for a viewer and
// for the runner's steps.tsv. Every predicate is the sign of an integer
// determinant, exact for coordinates within PLANE_COORDINATE_LIMIT. No
// module state: a run owns everything it uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Coordinates lie in -PLANE_COORDINATE_LIMIT .. PLANE_COORDINATE_LIMIT, so that
// a determinant of two differences and a squared distance fit in 64 bits.
constexpr int32_t PLANE_COORDINATE_LIMIT = (1 << 30) - 1;

struct PlanePoint {
    int32_t x = 0, y = 0;
    friend bool operator==(const PlanePoint&, const PlanePoint&) = default;
};

enum class PlaneAlgorithm { Graham, Andrew, Jarvis, Quickhull, Divide, Incremental, Chan };

// Every algorithm, in the order of plane_algorithm_choices.
const std::vector<PlaneAlgorithm>& plane_algorithms();
// "graham", "andrew", ...: the names the command line takes.
const char* plane_algorithm_name(PlaneAlgorithm algorithm);
// "Graham's scan", "Andrew's monotone chain", ...: what a title says.
const char* plane_algorithm_title(PlaneAlgorithm algorithm);
// "graham|andrew|jarvis|quickhull|divide|incremental|chan", for a usage line.
std::string plane_algorithm_choices();
std::optional<PlaneAlgorithm> plane_algorithm_named(std::string_view name);

// What the points span: a region with area, or a segment, a point, nothing.
enum class PlaneShape { Area, Segment, Point, Empty };
// The answer for a set without area ("All points are collinear!", ...);
// empty for PlaneShape::Area.
const char* plane_shape_message(PlaneShape shape);

// One step of a run: a word for what happened, the point it concerns (an
// index into the input, -1 for none), the stack or chain it left (indices;
// what it holds is the algorithm's, see docs/ALGORITHMS.md) and the
// orientation tests made so far.
// In a chain, the break between two (divide and conquer's two halves).
constexpr int PLANE_CHAIN_BREAK = -1;

struct PlaneStep {
    std::string what;
    int point = -1;
    std::vector<int> chain;
    long tests = 0;
    friend bool operator==(const PlaneStep&, const PlaneStep&) = default;
};

struct PlaneHull {
    PlaneShape shape = PlaneShape::Empty;
    // The corners, counter-clockwise from the smallest by x, then y; no
    // point on an edge between two corners is one. Where points coincide,
    // which of them stands for a corner is the algorithm's. For a segment its
    // two ends, for a point that point.
    std::vector<int> corners;
    long tests = 0;
    std::vector<PlaneStep> steps;  // only when asked for
};

// A watcher of a long run, handed in by the caller: called with the tests so
// far every PLANE_PROGRESS_TESTS orientation tests, so that the caller can
// show how far the run has come and let its user stop it (by ending the
// program: a watcher never returns into a run it stopped).
inline constexpr long PLANE_PROGRESS_TESTS = 1L << 16;
using PlaneProgress = void (*)(long tests);

// The hull of points by algorithm. Throws std::invalid_argument for a
// coordinate beyond PLANE_COORDINATE_LIMIT. The check for a set without area
// comes first and is not counted; such a set has no steps.
PlaneHull plane_hull(PlaneAlgorithm algorithm, const std::vector<PlanePoint>& points, bool record_steps = false,
                     PlaneProgress progress = nullptr);

// The most corners a hull of these points can have, from their number and
// their bounding box alone: the edges of a convex polygon are integer
// vectors of distinct directions whose lengths |dx| + |dy| add up to twice
// the box's width and height, and there are only 4·j such vectors of length
// j. What a run that costs points times corners (Jarvis's march) is priced by.
long plane_corner_bound(const std::vector<PlanePoint>& points);

// The steps as the runner's steps.tsv: a header, then one line a step
// "k  what  point  stack_or_chain  tests" (k from 1, "-" for no point, the
// chain's indices separated by spaces, a break between two chains as "/").
std::string plane_steps_tsv(const std::vector<PlaneStep>& steps);
