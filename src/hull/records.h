// The hull's records and the record of its three lists, for the engine's
// headers that need the types alone; the engine's users include hull.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hull/flag.h"

struct tVertexStructure;
struct tEdgeStructure;
struct tFaceStructure;
typedef struct tVertexStructure tsVertex;
typedef struct tEdgeStructure tsEdge;
typedef struct tFaceStructure tsFace;
typedef tsVertex* tVertex;
typedef tsEdge* tEdge;
typedef tsFace* tFace;

// A coordinate: the chooser's sets and integer files keep their values
// (16-bit), a file's other values are mapped onto a grid of up to
// 2 * COORD_LIMIT units a side (see predicates.h).
using tCoord = int32_t;

// vnum counts up to the largest point file (16 777 216 points), so it has
// 32 bits; the flags sit beside the coordinates, and duplicate right after
// them, so that an addition, which reads the coordinates and duplicate of
// each corner of its horizon, finds them in the same cache line. The
// engine's own field takes what would be padding, so that a record is 48
// bytes, as few as a million points stream through.
struct tVertexStructure {
    tCoord v[3];
    Bool onhull;
    Bool mark;
    int32_t vnum;
    // The engine's own (see conflicts.cpp): where the conflict graph has the
    // point: 0 not placed, 1 inside the hull, else 2 + its entry in the
    // graph's list of the faces points hold.
    uint32_t graph_entry;
    tEdge duplicate;
    tVertex next, prev;
};
static_assert(sizeof(void*) != 8 || sizeof(tVertexStructure) == 48);

struct tEdgeStructure {
    tFace adjface[2];
    tVertex endpts[2];
    tFace newface;
    Bool delete_;
    tEdge next, prev;
};

struct tFaceStructure {
    tEdge edge[3];
    tVertex vertex[3];
    Bool visible;
    tFace next, prev;
};

// The blocks one kind of record is carved from (see records.cpp): records
// given back wait on a free list, and the blocks are kept for the next hull.
struct RecordBlocks {
    void* free = nullptr;       // the first record given back, NULL if none
    std::vector<void*> blocks;  // each holds a fixed number of records
    std::size_t carved = 0;     // records of the blocks handed out in order
    std::size_t live = 0;       // records handed out and not given back
};

// The hull's state in one record: the three list heads, the counts of the
// records made and the blocks they come from. FreeHull, below, is its reset.
struct HullLists {
    tVertex vertices = nullptr;
    tEdge edges = nullptr;
    tFace faces = nullptr;
    uint32_t vertices_made = 0;  // since the vertex list was last empty
    uint64_t created = 0;        // edges and faces made: never reset, so that
                                 // their creation numbers only grow
    RecordBlocks vertex_blocks, edge_blocks, face_blocks;
};
