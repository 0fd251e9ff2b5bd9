// Other hull algorithms on the same points as the engine's construction:
// gift wrapping, QuickHull, divide and conquer, and the incremental
// construction in a random order with a conflict graph (and the plain
// incremental construction in list order, for counting its work). Every
// predicate is the sign of an integer determinant, exact for 16-bit
// coordinates. Each algorithm counts its work and, when asked, records its
// steps in the step screen's record (hull/construction_record.h).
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

// The hull an algorithm built: triangles as indices into the input points,
// counter-clockwise seen from outside, every vertex on the hull's surface.
// extreme[i] is true when input point i is a corner of the hull (not inside
// a face or an edge of it).
struct AlgorithmHull {
    std::vector<std::array<int, 3>> faces;
    std::vector<bool> extreme;
    // Orientation tests and faces made and deleted; vertices, edges and faces
    // only in a record's steps.
    StepCounts counts;
    int steps = 0;  // as the step screen counts them, without the finer ones
};

// Builds the hull of points (not all coplanar: the caller checks that first,
// as DoubleTriangle does). With record, records every step in it. The
// plain incremental construction is this library's, for counting its work;
// the step screen's incremental record is the engine's (BuildHullWith).
AlgorithmHull RunAlgorithm(Algorithm algorithm, const std::vector<tPoint>& points,
                           ConstructionRecord* record = nullptr);

// Replaces the engine's lists by hull: one vertex per point that is a corner
// of some face (in input order), the faces in the order given, their edges,
// every record marked as ConstructHull leaves a finished hull.
void HullToLists(const std::vector<tPoint>& points, const AlgorithmHull& hull);

// The engine's points (the vertex list, as the chooser or a file left it)
// hulled by algorithm into the lists. A set that is all on a line or in a
// plane builds nothing: what DoubleTriangle found is returned, for the
// caller to end as the program ends on it. Incremental is the engine's own
// ConstructHull; with a record, its recorded construction
// (record_construction), the steps the step screen shows for it.
Degeneracy BuildHullWith(Algorithm algorithm, ConstructionRecord* record = nullptr, AlgorithmHull* hull = nullptr);

// A record's steps as text. The engine's incremental record: steps_tsv
// (hull/construction_record.h). Any other: a header line, then one line per
// step with k, what, point (its vnum, or empty), made, deleted, tests,
// vertices, edges, faces, tab-separated.
std::string record_steps_tsv(const ConstructionRecord& record);

// --- Two algorithms on the same points --------------------------------------

// The engine's points hulled by both algorithms into out, each recorded as
// the step screen records it; the lists end with a's hull (as
// BuildHullWith(a) leaves them). A flat set builds nothing and is returned,
// as by BuildHullWith.
struct Comparison {
    Algorithm algorithm[2];
    AlgorithmHull hull[2];
    ConstructionRecord record[2];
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
// last); by tests, the side with fewer tests to its first step at or past
// the other's count, or, when both have as many (or the one behind is
// finished), each one step on. p itself when both are at the end.
ComparePosition compare_next(const std::vector<long> tests[2], ComparePosition p, CompareMode mode);
// The position before p, the same way back: by tests, the side with more
// tests to its last step at or before the other's count, or each one step
// back (to the first steps).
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
