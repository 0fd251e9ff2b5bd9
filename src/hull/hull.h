// The hull engine: vertex, edge and face records in three circular doubly
// linked lists (their heads in the engine's one record, engine.h), the two
// point sets, the predicates, the initial double triangle, the incremental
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

#include "hull/records.h"

// The engine's state, one record (engine.h).
#include "hull/engine.h"

// A new point set: frees every record of the three lists back to its
// blocks, sets the heads to NULL and forgets the engine's working state, so
// that a new point set can be built from scratch (the step screen builds
// again to go back; tests and benchmarks start each case with it). The
// blocks, the creation count, the search policy, the clocks and the point
// sets' state stay.
void FreeHull();
// The engine as at program start: FreeHull, and the search policy, the
// finding clock, the calendar clock and the point sets' state (no random set
// made yet, the cube kind) back to their defaults: the one reset of the
// engine's record (engine.h), for the tests' fresh start; the program starts
// in this state.
void ResetHullEngine();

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
void ReadVertices(int16_t n);
// Appends one vertex per point in the order given, numbered from 0, as
// ReadVertices does for its sets (points read from a file).
void ReadPointList(std::span<const std::array<tCoord, 3>> points);
void RandomCubeVertices(int16_t n);
// The calendar clock that seeds each random point set, shaped like the C
// library's time. The engine reads no clock of its own: the program hands in
// the run time's. Until then the clock reads 0.
void SetCalendarClock(long (*clock)(long* timer));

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
