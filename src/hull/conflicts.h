// The conflict graph (see conflicts.cpp). Shared by the engine's own files.
#pragma once

#include "hull/hull.h"

// Between additions: keeps the box inside the hull up to date.
void BeforeAddition();
// Places every point not yet added, once the lists are a closed hull and
// the plane table holds every face's plane: through the placement grid, or
// by_direction through the direction grid, for points most of which lie
// outside the hull.
void BuildConflicts(bool by_direction = false);
// True when the graph holds p: its conflict face, or NULL when p is inside.
bool KnownToGraph(tVertex p);
// The face p holds, NULL when it is inside; p must be known to the graph.
tFace ConflictOf(tVertex p);
// Marks visible, and lists in the engine's seen faces, every face p sees,
// starting from start, which p sees.
void SeenFrom(tFace start, tVertex p);
// Gives the graph up for this hull: every face forgets its points.
void GiveUpConflicts();
// After the cone faces of p are made: the points that held a face p sees
// take a cone face they see, or are known to be inside.
void PassOnConflicts(tVertex p);
// Closes the window of recent hand-overs once it is full, and says whether
// they cost so much more than the work of the same additions that the graph
// is better given up (see SearchPolicy).
bool HandOversCostTooMuch();
