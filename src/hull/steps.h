// The construction one point at a time, for a caller that shows what each
// addition does. It gives exactly the lists of ConstructHull.
//
// After DoubleTriangle, BeginSteps; then each NextStep finishes the previous
// addition (its clean-up) and makes the next one, stopping between AddOne and
// CleanUp, where the records carry the addition's marks: visible on the seen
// faces, delete_ on the edges between two of them, newface on the horizon
// edges, duplicate on the horizon vertices. ConstructHullObserved runs the
// whole construction that way, calling back at each stop.
//
// To go back, FreeHull, make the same points again in the same order (e.g.
// RestorePoints from a CopyPoints taken before DoubleTriangle), then
// DoubleTriangle and step forward again.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "hull/hull.h"

struct HullStep {
    tVertex point;  // the point added; if it saw nothing the next step frees it
    long k;         // 1 for the first point the construction visits
    Bool seen;      // AddOne's answer: the point saw some face
    // Valid until the next step. Faces in face list order, edges in edge
    // list order; cone[i] is horizon[i]->newface.
    std::span<const tFace> seen_faces;
    std::span<const tEdge> horizon;
    std::span<const tFace> cone;
};

void BeginSteps();
// False (with step untouched) once every point is in and the last clean-up
// is done: the lists are then final.
bool NextStep(HullStep* step);
// The clean-up of the pending addition, now rather than at the next step
// (nothing when none is pending): the lists are then a closed hull again.
void FinishStep();

using HullObserver = std::function<void(const HullStep&)>;
void ConstructHullObserved(const HullObserver& observe);

// ConstructHull, with report(done, total) called after every `every` points
// taken in and once at the end (done == total then): total is the number of
// points the construction takes in (all but the double triangle's three),
// done those taken so far. Between two calls the lists are a closed hull;
// report may read a clock and draw, but must leave the lists alone.
using HullProgress = std::function<void(long done, long total)>;
void ConstructHullWithProgress(const HullProgress& report, long every = 65536);

// The input points by value, in vertex list order from the head.
struct tPoint {
    tCoord v[3];
    int32_t vnum;
};
std::vector<tPoint> CopyPoints();
// Appends one vertex per point, as ReadVertices would.
void RestorePoints(const std::vector<tPoint>& points);
