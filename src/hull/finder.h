// Which way the next addition finds the faces its point sees (Finder, in
// engine_state.h), and the start of that search. Shared by the engine's own
// files only.
#pragma once

#include "hull/hull.h"

// Between two additions: brings the plane table up to date once the lists
// are a closed hull, and decides the finder of the next addition from the
// one before and what the engine has seen (the hull's size, how many points
// lately lay inside it, whether they came in order, what the graph's
// hand-overs cost).
void ChooseFinder();

// The first face p sees by the finder of this addition, or NULL when it
// sees none; for every finder but the face list, which finds all at once.
tFace StartFace(tVertex p);

// The finders that look faces up in the plane table.
inline bool InTable(Finder f) { return f == Finder::Table || f == Finder::TableWaiting || f == Finder::TableDeclined; }
// The table states in which the graph waits for a larger hull.
inline bool GraphWaits(Finder f) { return f == Finder::TableWaiting || f == Finder::TableDeclined; }
