// Other hull algorithms on the same points as the engine's construction:
// gift wrapping, QuickHull, divide and conquer, and the incremental
// construction in a random order with a conflict graph (and the plain
// incremental construction in list order, for counting its work). Every
// predicate is the sign of an integer determinant, exact for 16-bit
// coordinates. Each algorithm counts its work and, when asked, records its
// steps in a trace that a viewer can show.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hull/construction_record.h"
#include "hull/steps.h"

enum class Algorithm { Incremental, Giftwrap, Quickhull, Divide, Randomized };

// "incremental", "giftwrap", ...: the names the command line takes.
const char* algorithm_name(Algorithm algorithm);
// "incremental|giftwrap|quickhull|divide|randomized", for a usage line.
std::string algorithm_choices();
// False when name is none of them.
bool algorithm_from_name(const std::string& name, Algorithm& algorithm);
// Every algorithm, in the order of algorithm_choices.
const std::vector<Algorithm>& all_algorithms();

// The work an algorithm did. tests counts orientation tests (the sign of a
// determinant of point differences, in space or within a plane); made and
// deleted count triangular faces.
struct WorkCounts {
    long tests = 0, made = 0, deleted = 0, steps = 0;
};

// A face made by the algorithm, corners as indices into the input points,
// counter-clockwise seen from outside, as the recorded construction keeps
// it: alive at step s when born <= s < died, died NEVER when on the hull.
using TraceFace = RecordedFace;

struct TraceCounts {
    long made = 0, deleted = 0, tests = 0;  // so far
    int vertices = 0, edges = 0, faces = 0;  // of the faces alive after the step
};

struct TraceStep {
    const char* what = "";  // a short word: "start", "wrap", "furthest", ...
    int point = -1;         // index into the input points, or -1
    bool milestone = false; // a stop of "next hull point"
    bool detail = false;    // shown only with finer steps
    std::string text;       // what the step does, in words
    // The parts played, in the recorded construction's roles
    // (hull/construction_record.h).
    std::vector<std::pair<int, Role>> faces;                 // face index, role
    std::vector<std::pair<std::array<int, 2>, Role>> edges;  // ends, role
    std::vector<std::pair<int, Role>> points;                // point index, role
    std::vector<std::array<int, 2>> links;                   // point, face it sees
    TraceCounts counts;
};

struct Trace {
    std::vector<tPoint> points;  // the input points, in input order
    // The first step at which each point is in play (0: from the start);
    // the incremental ones take their points one at a time.
    std::vector<int> comes;
    std::vector<TraceFace> faces;
    std::vector<TraceStep> steps;
};

// The hull an algorithm built: triangles as indices into the input points,
// counter-clockwise seen from outside, every vertex on the hull's surface.
// extreme[i] is true when input point i is a corner of the hull (not inside
// a face or an edge of it).
struct AlgorithmHull {
    std::vector<std::array<int, 3>> faces;
    std::vector<bool> extreme;
    WorkCounts counts;
};

// Builds the hull of points (not all coplanar: the caller checks that first,
// as DoubleTriangle does). With trace, records every step in it.
AlgorithmHull RunAlgorithm(Algorithm algorithm, const std::vector<tPoint>& points, Trace* trace = nullptr);

// Replaces the engine's lists by hull: one vertex per point that is a corner
// of some face (in input order), the faces in the order given, their edges,
// every record marked as ConstructHull leaves a finished hull.
void HullToLists(const std::vector<tPoint>& points, const AlgorithmHull& hull);

// The engine's points (the vertex list, as the chooser or a file left it)
// hulled by algorithm into the lists. A set that is all on a line or in a
// plane builds nothing: what DoubleTriangle found is returned, for the
// caller to end as the program ends on it. Incremental is the
// engine's own ConstructHull, unchanged; with a trace, the trace and the
// counts are those of this library's plain incremental construction on the
// same points.
Degeneracy BuildHullWith(Algorithm algorithm, Trace* trace = nullptr, AlgorithmHull* hull = nullptr);

// The trace's steps as text: a header line, then one line per step with k,
// what, point (its vnum, or empty), made, deleted, tests, vertices, edges,
// faces, tab-separated.
std::string trace_steps_tsv(const Trace& trace);

// --- Two algorithms on the same points --------------------------------------

// The engine's points hulled by both algorithms into out, each traced; the
// lists end with a's hull (as BuildHullWith(a) leaves them). A flat set
// builds nothing and is returned, as by BuildHullWith.
struct Comparison {
    Algorithm algorithm[2];
    AlgorithmHull hull[2];
    Trace trace[2];
};
Degeneracy CompareAlgorithms(Algorithm a, Algorithm b, Comparison& out);

// How the two sides advance together: one step each, or to equal numbers
// of orientation tests.
enum class CompareMode { Steps, Tests };
struct ComparePosition {
    int step[2] = {0, 0};
    bool operator==(const ComparePosition&) const = default;
};
// tests[k][s] is side k's orientation tests after its step s. The position
// after p: by steps, each side one step on (a finished side stays at its
// last); by tests, each side at its last step with no more tests than the
// smaller of the two sides' next steps. p itself when both are at the end.
ComparePosition compare_next(const std::vector<long> tests[2], ComparePosition p, CompareMode mode);
// The position before p, the same way back (to the first steps).
ComparePosition compare_previous(const std::vector<long> tests[2], ComparePosition p, CompareMode mode);
bool compare_at_end(const std::vector<long> tests[2], ComparePosition p);

// Side k's counts: steps, tests, faces made, faces deleted, and the hull's
// vertices, corners (the extreme vertices), edges and faces.
std::array<long, 8> compare_counts(const Comparison& c, int k);

// The counts of both as a table: a header line, then one line per
// algorithm with its name, steps, tests, faces made and deleted, and the
// hull's vertices, corners (the extreme vertices), edges and faces,
// tab-separated.
std::string compare_tsv(const Comparison& c);
