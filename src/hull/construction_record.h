// A recorded construction: every step of a hull algorithm, kept once while
// the algorithm runs so that a viewer can show any step, forwards or
// backwards, without building again. The record holds no drawing: it says
// which faces are alive at each step, which faces, edges and points play a
// part in it and in what role, and the counts after it.
//
// Steps are numbered 0 .. steps.size() - 1; step 0 is the start (for the
// incremental construction, the double triangle). A face is alive at step s
// when born <= s < died. Everything else a step shows is in ranges of the
// shared tables (face_marks, edge_marks, point_marks, links), reached with
// the helpers below, so that a record of 65 000 steps stays small.
#pragma once

#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct RecordedPoint {
    int32_t x, y, z;  // as the engine's coordinates (tCoord)
};

// The input points, in the order the algorithm was given them.
struct RecordedInput {
    RecordedPoint point;
    int32_t vnum;
    // The first step at which the point is in play; before it, it is a
    // point still to come. 0 when the algorithm has every point from the
    // start.
    int comes;
};

// A face the algorithm made; corners are indices into points, in the
// algorithm's orientation (counter-clockwise seen from outside).
struct RecordedFace {
    static constexpr int NEVER = INT_MAX;
    int corner[3];
    int born;  // the step that first shows it
    int died;  // the first step without it; NEVER when on the finished hull
};

// The part a face, edge or point plays in one step. A viewer gives each role
// its own colour and a word in its legend.
enum class Role : uint8_t {
    Seen,       // faces the step's point sees
    Horizon,    // the border of the seen faces
    New,        // made in this step
    Deleted,    // about to go (faces, edges, vertices of a clean-up; hidden faces)
    HalfA,      // the first of two halves (divide and conquer)
    HalfB,      // the second
    Candidate,  // a candidate tried (a point, a face)
    Winner,     // the candidate chosen
    Current,    // what the step works on (an edge being wrapped, a point)
    Inside,     // a point found inside the hull, dropped
};

struct FaceMark {
    int face;  // index into faces
    Role role;
};

// An edge by its two ends, indices into points.
struct EdgeMark {
    int a, b;
    Role role;
};

struct PointMark {
    int point;  // index into points
    Role role;
};

// A conflict link: a waiting point and one face it sees.
struct ConflictLink {
    int point, face;
};

// The counts after a step. tests counts orientation tests since the start.
struct StepCounts {
    int made = 0, deleted = 0;  // faces made and deleted so far
    long tests = 0;
    int vertices = 0, edges = 0, faces = 0;  // the hull (or hulls) after the step
};

// One step, in 72 bytes: a record has one for every point at least.
struct RecordedStep {
    const char* what = "";  // a short word for the step ("start", "sees", "cone", ...)
    int point = -1;         // the step's point (index into points), or -1
    int text = -1;          // words of its own, where they start in texts, or -1
    // Starts of the step's ranges; each ends where the next step's begins.
    int face_marks = 0, edge_marks = 0, point_marks = 0, links = 0;
    StepCounts counts;
    bool milestone = false;  // a stop of "next hull point" (N)
    bool detail = false;     // shown only with finer steps (D)
};

struct ConstructionRecord {
    static constexpr int NEVER = RecordedFace::NEVER;
    std::string algorithm = "incremental";
    std::vector<RecordedInput> points;
    std::vector<RecordedFace> faces;
    std::vector<RecordedStep> steps;
    std::vector<FaceMark> face_marks;
    std::vector<EdgeMark> edge_marks;
    std::vector<PointMark> point_marks;
    std::vector<ConflictLink> links;
    // Every step's own words, one after another, each ended by a NUL: one
    // buffer rather than a string per step.
    std::string texts;
};

// Building a record: begin_step appends a step whose ranges start at the
// tables' current ends; marks appended after it belong to it.
RecordedStep& begin_step(ConstructionRecord& record, const char* what, int point = -1);

// Step s's own words (empty when it has none).
std::string_view step_text(const ConstructionRecord& record, int s);
// Gives the step being built (the last) its own words.
void set_step_text(ConstructionRecord& record, std::string_view text);

// The ranges of step s.
std::span<const FaceMark> face_marks(const ConstructionRecord& record, int s);
std::span<const EdgeMark> edge_marks(const ConstructionRecord& record, int s);
std::span<const PointMark> point_marks(const ConstructionRecord& record, int s);
std::span<const ConflictLink> links(const ConstructionRecord& record, int s);

inline bool alive(const RecordedFace& f, int s) { return f.born <= s && s < f.died; }

// Moving between steps; detail steps count only when finer is true. Each
// returns s itself when there is nowhere to go.
int first_step(const ConstructionRecord& record, bool finer);
int last_step(const ConstructionRecord& record, bool finer);
int next_step(const ConstructionRecord& record, int s, bool finer);
int previous_step(const ConstructionRecord& record, int s, bool finer);
// n steps on (n < 0: back), stopping at the first or the last.
int steps_on(const ConstructionRecord& record, int s, int n, bool finer);
// The next milestone after s; the last step when none is left.
int next_milestone(const ConstructionRecord& record, int s, bool finer);

// The incremental construction (ConstructHull on the double triangle in the
// lists), recorded. The lists end exactly as ConstructHull alone leaves
// them. Its steps: "start"; then per point a "sees" step (point marked
// Current, seen faces Seen, horizon Horizon; the step of a point inside is
// "inside", its point marked Inside), and when it saw a face, with finer
// steps one "face" step per cone face in the order the engine makes them
// (New), a "clean-up" step (the seen faces, edges and vertices that go,
// Deleted), and the "cone" step (the cone faces New, the seen ones gone).
// When rows is given, the steps.tsv text is handed to it as it is made, a
// line at a time (header first), instead of being kept.
using TsvSink = void (*)(void* context, std::string_view line);
ConstructionRecord record_construction(TsvSink rows = nullptr, void* context = nullptr);

// The incremental construction's steps.tsv: one line per point visited: k,
// vnum, x, y, z, seen, added, vertices, edges, faces, tab-separated, under a
// header line.
std::string steps_tsv(const ConstructionRecord& record);
