// The engine's working state between and during additions, in one record,
// with its reset. Shared by the engine's own files only.
#pragma once

#include <algorithm>
#include <new>
#include <cstdint>
#include <vector>

#include "hull/box.h"
#include "hull/profile.h"
#include "hull/records.h"

// Writes message to the standard output and ends the program with status 1;
// the out-of-memory message ends it as OutOfMemory does (through the
// program's new-handler when one is set).
[[noreturn]] void HullFatal(const char* message);

// The line the engine writes when the heap is exhausted.
extern const char* const OUT_OF_MEMORY_MESSAGE;

// An axis-aligned box of integer points that lies inside the hull built so
// far. Every addition only grows the hull, so the box stays inside it until a
// new hull is started, and a point in the box sees no face now or later.
struct InnerBox {
    bool valid = false;
    int lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    // The bounding box of the hull: of every point that has been a corner,
    // since those the hull dropped lie inside it.
    int hull_lo[3] = {0, 0, 0}, hull_hi[3] = {0, 0, 0};
    long additions = 0;     // additions since the hull was started
    long next_attempt = 8;  // when to look for a larger box next
    bool grown = false;     // the hull grew since the last attempt

    bool Contains(const tCoord v[3]) const { return valid && InBox(v, lo, hi); }
    void Cover(const tsVertex* p) {
        for (int k = 0; k < 3; ++k) {
            hull_lo[k] = std::min<int>(hull_lo[k], p->v[k]);
            hull_hi[k] = std::max<int>(hull_hi[k], p->v[k]);
        }
    }
    long Volume() const { return valid ? long(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1) : 0; }
};

// Where ConstructHull's walk over the vertex list stands (see NextStep).
struct VertexWalk {
    bool started = false;     // the first point has been taken
    bool pending = false;     // an addition waits for its clean-up
    bool closed = false;      // the walk is back at the head: all is done
    tVertex at = nullptr;     // the point of the pending addition, else the next to look at
    tVertex after = nullptr;  // its successor, taken before the addition
    Bool seen = FALSE;        // what the pending addition returned
    long visits = 0;
};

// The planes of the cone faces side by side, for the many tests of the
// points passed on.
struct ConePlane {
    int64_t n[3], d;
};

// A face a cell of the walk's grid remembers, with its creation number. A
// face is remembered by one cell at most, which its node names, and the
// cell forgets it when the face is freed, so a hint never names a freed
// record.
struct FaceHint {
    tFace face = nullptr;  // NULL: none
    uint64_t seq = 0;
};

// Where to start a walk towards a point: a coarse grid over the points'
// bounding box, each cell holding a face that lately was near a point of
// the cell (see ray_walk.cpp).
struct WalkHints {
    int bits = 0;  // 2^bits cells a side; 0 until the walk is first used
    int lo[3] = {0, 0, 0}, shift[3] = {0, 0, 0};
    std::vector<FaceHint> cells;
};

// What the conflict graph's hand-overs cost in the current window of
// additions, against what points spread as in a shuffled order would cost
// and the lists' own work (see SearchPolicy).
struct HandOverWindow {
    uint64_t held = 0;        // points that hold a face now
    uint32_t additions = 0;   // additions in the window so far
    uint64_t tests = 0;       // their plane tests
    double allowance = 0;     // their expected hand-overs and faces made and removed
    bool too_costly = false;  // a window cost too much: the graph is given up
};

// How an addition finds the faces its point sees. ChooseFinder (finder.h)
// decides the next between two additions; the rest of the engine asks which
// it is.
enum class Finder {
    FaceList,       // the lists are not yet a closed hull: every face is tested
    Table,          // the plane table, until the hull is large enough for the graph
    TableWaiting,   // the table, while the graph waits for a larger hull
    TableDeclined,  // the table, the graph built only once most points lie inside
    Graph,          // the conflict graph: every pending point holds a face it sees
    Walk,           // the walk over the hull towards each point (sorted points,
                    // or the graph given up)
};

struct EngineState {
    Finder finder = Finder::FaceList;
    Finder graph_from = Finder::Table;  // the table state the graph was built in
    // Facts the finder is chosen by: the lists are a closed hull (after the
    // first addition), and the plane table holds every face's own plane. The
    // table is worked out again when records are changed behind the
    // engine's back, and a graph built before is then dropped.
    bool solid = false;
    bool planes_ready = false;
    // In the table states: the points looked up (and those while the graph
    // waits), whether each of the last 32 lay inside (a set bit, the latest
    // lowest), and while it waits, which saw the last cone.
    uint64_t looked_up = 0, looked_up_waiting = 0;
    uint32_t recent_inside = 0;
    uint32_t recent_cone_hits = 0;
    InnerBox box;                 // points in it see no face, now or later
    std::vector<tFace> conflict;  // the face each point holds, by its entry
    std::vector<ConePlane> cone_planes;

    // The current addition, from AddOne to the end of its clean-up.
    tVertex unseen_point = nullptr;  // the point when it saw no face: all the
                                     // clean-up then does is remove it
    bool tracked = false;            // the vectors below list all it marked
    std::vector<tFace> seen;         // faces it sees (face list order once
                                     // a step hands them out)
    std::vector<tEdge> doomed;       // edges between two seen faces
    std::vector<tEdge> horizon;      // edges given a cone face, in edge list order
    std::vector<tFace> cone;         // cone[i] is horizon[i]->newface

    // Vertices the clean-up may have to remove: the ends of the edges
    // removed. Every other vertex taken into the hull stays an end of some
    // edge (a point that saw a face is an end of its cone edges; one that
    // saw none is removed by CleanUp directly), and vertices not yet taken
    // are never removed, so the clean-up looks at these alone rather than
    // walking the whole vertex list.
    std::vector<tVertex> removal_candidates;

    VertexWalk walk;

    // The walk towards a point (see ray_walk.cpp): four times a point
    // strictly inside the hull, the face to start from, and the state of the
    // draw of the first edge tried.
    int64_t centre[3] = {0, 0, 0};
    tFace walk_start = nullptr;
    uint64_t walk_random = 1;
    WalkHints hints;
    // The cone of the last addition that saw a face: its faces stay faces
    // until the next such addition, and the point after it often sees one.
    std::vector<tFace> recent_cone;

    HandOverWindow hand_over;  // decides when the graph is given up
    FindingStats stats;

    // Numbers the face searches, to tell the faces one search has tested;
    // kept across resets, since faces of an earlier hull may carry old ones.
    uint64_t search = 0;
};

// Back to the state of a new hull (the search number goes on); called when
// one is started.
void ResetEngineState();

// Appends r to list, ending the program when the heap is exhausted.
template <typename T> inline void PushOrDie(std::vector<T>& list, const T& r) {
    if (list.size() < list.capacity()) {
        list.push_back(r);
        return;
    }
    try {
        list.push_back(r);
    } catch (const std::bad_alloc&) {
        HullFatal(OUT_OF_MEMORY_MESSAGE);
    }
}
