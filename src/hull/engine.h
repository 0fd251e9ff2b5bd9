// The engine's whole state in one record: the hull's lists, the working
// state of the construction, the plane table, the blocks of the conflict
// graph's point lists, the search policy, the finding clock and the point
// sets' state. ResetHullEngine (hull.h) is its reset; FreeHull starts a new
// point set within it. The names the code uses for the parts (vertices,
// faces, engine, planes, ...) are references to its members, bound to a
// global, so the compiler uses the members' addresses directly.
#pragma once

#include <cstdint>

#include "hull/engine_state.h"
#include "hull/pending_lists.h"
#include "hull/plane_table.h"
#include "hull/profile.h"
#include "hull/random_sets.h"
#include "hull/records.h"

// What the two point sets keep between runs of the chooser.
struct PointSets {
    int16_t generated = 0;                    // 1 once a random set was made
    RandomSet kind = RandomSet::Cube;         // what ReadVertices(n) makes for n != 0
    long (*calendar_clock)(long*) = nullptr;  // seeds the random sets; NULL reads 0
};

struct HullEngine {
    HullLists lists;
    EngineState work;
    PlaneTable planes;
    PendingBlocks pending_blocks;
    SearchPolicy policy;
    uint64_t (*finding_clock)() = nullptr;  // handed in for the benchmark's figures
    PointSets point_sets;
};

extern HullEngine hull_engine;

inline HullLists& hull_lists = hull_engine.lists;
inline tVertex& vertices = hull_engine.lists.vertices;
inline tEdge& edges = hull_engine.lists.edges;
inline tFace& faces = hull_engine.lists.faces;
// Vertices made since the vertex list was last empty.
inline uint32_t& vertices_made = hull_engine.lists.vertices_made;
inline EngineState& engine = hull_engine.work;
inline PlaneTable& planes = hull_engine.planes;
inline SearchPolicy& search_policy = hull_engine.policy;
inline int16_t& points_were_generated = hull_engine.point_sets.generated;
inline RandomSet& random_set = hull_engine.point_sets.kind;

inline uint64_t FindingClock() { return hull_engine.finding_clock ? hull_engine.finding_clock() : 0; }
