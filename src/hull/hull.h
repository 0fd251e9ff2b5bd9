// The hull engine: vertex, edge and face records in three circular doubly
// linked lists (their heads in one global record, hull_lists), the two point
// sets, the predicates, the initial double triangle, the incremental
// construction and its clean-up.
//
// Drive it through this header alone: make vertices with MakeNullVertex, set
// v and vnum, call DoubleTriangle and ConstructHull, then walk faces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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

// vnum counts up to the largest point file (16 777 216 points), so it has
// 32 bits; the flags sit beside the coordinates, where they take no room,
// and duplicate right after them, so that an addition, which reads the
// coordinates and duplicate of each corner of its horizon, finds them in
// the same cache line.
struct tVertexStructure {
    int16_t v[3];
    Bool onhull;
    Bool mark;
    tEdge duplicate;
    int32_t vnum;
    tVertex next, prev;
};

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

extern HullLists hull_lists;

// The list heads under the algorithm's names. Each is bound to a member of
// a global record, so the compiler uses the member's address directly.
inline tVertex& vertices = hull_lists.vertices;
inline tEdge& edges = hull_lists.edges;
inline tFace& faces = hull_lists.faces;

// The reset of hull_lists and of the engine's working state: frees every
// record of the three lists back to its blocks, sets the heads to NULL and
// forgets the engine's working state, so that a new point set can be built
// from scratch (the step screen builds again to go back; tests and
// benchmarks start each case with it). The blocks and the creation count
// stay; points_were_generated is left as it is.
void FreeHull();

// Records: constructors and the list operations (one template for all three).
tVertex MakeNullVertex();
tEdge MakeNullEdge();
tFace MakeNullFace();

void FreeRecord(tVertex v);
void FreeRecord(tEdge e);
void FreeRecord(tFace f);

template <typename T> void ListAppend(T*& head, T* r);
template <typename T> void ListRemove(T*& head, T* r);

// Point sets.
extern const int16_t CUBE_CORNERS[8][3];
extern int16_t points_were_generated;
void ReadVertices(int16_t n);
// Appends one vertex per point in the order given, numbered from 0, as
// ReadVertices does for its sets (points read from a file).
void ReadPointList(std::span<const std::array<int16_t, 3>> points);
void RandomCubeVertices(int16_t n);
// The calendar clock that seeds each random point set, shaped like the C
// library's time. The engine reads no clock of its own: the program hands in
// the run time's. Until then the clock reads 0.
void SetCalendarClock(long (*clock)(long* timer));
// The point sets' state as at program start: no random set made yet
// (points_were_generated 0), the cube kind of random set, no clock.
void ResetPointSets();

// Predicates and the double triangle.
Bool Collinear(tVertex a, tVertex b, tVertex c);
int16_t VolumeSign(tFace f, tVertex p);
tFace MakeFace(tVertex v0, tVertex v1, tVertex v2, tFace fold);
// What DoubleTriangle found: a start for the hull (None), or a degenerate set
// with none, every point on one line or in one plane. The engine goes on
// only from a start; the caller says why there is none and ends.
enum class Degeneracy { None, Collinear, Coplanar };
// The line the program prints for a degenerate set, e.g.
// "All points are Collinear!\n"; empty for None.
const char* DegeneracyMessage(Degeneracy d);
// Builds the two faces of the first triangle that is not collinear and puts
// the first point off its plane at the head of the vertex list. After a
// degenerate set the lists are unfit for ConstructHull; FreeHull clears them.
Degeneracy DoubleTriangle();

// Construction and clean-up.
void ConstructHull();
Bool AddOne(tVertex p);
tFace MakeConeFace(tEdge e, tVertex p);
void MakeCcw(tFace f, tEdge e, tVertex p);
void CleanUp();
void CleanEdges();
void CleanFaces();
void CleanVertices();

// The engine's out-of-memory end: its message on the standard output and
// status 1, at once, with no exit handlers run (the heap is exhausted, and
// the program may already be ending). The program makes it its new-handler,
// so that an allocation that fails anywhere ends this way.
[[noreturn]] void OutOfMemory();


#include "hull/list_ops.h"
