// Shared by the engine's own files only.
#pragma once

#include <vector>

#include "hull/hull.h"

// Writes message to the standard output and ends the program with status 1.
[[noreturn]] void HullFatal(const char* message);

// Vertices that the clean-up of the current addition may have to remove:
// the ends of the edges removed. Every other vertex taken into the hull stays
// an end of some edge (a point that saw a face is an end of its cone edges;
// one that saw none is removed by CleanUp directly), and vertices not yet
// taken are never removed, so the clean-up looks at these alone rather than
// walking the whole vertex list.
std::vector<tVertex>& RemovalCandidates();

// The point of the last addition when it saw no face (else NULL): all its
// clean-up then has to do is remove that point, since nothing else changed.
extern tVertex unseen_point;

// Forgets the box known to lie inside the hull (see AddOne); called when a
// new hull is started.
void ForgetInnerBox();

// Records a candidate; ends the program when the heap is exhausted.
void AddRemovalCandidate(tVertex v);
