// The face a point outside the hull sees, found by walking over the hull
// towards it, at a cost that depends on how far the walk goes rather than on
// how many faces the hull has or in which order the points come. Shared by
// the engine's own files only.
#pragma once

#include <vector>

#include "hull/hull.h"

// Takes a point strictly inside the hull, from the lists as they are now
// (a closed hull), and a face to start the walks from.
void PlaceCentre();

// After an addition of p that saw a face, while points are found by walking:
// its cone, whose faces stay faces of the hull until the next call, is where
// the next walks start from.
void SetWalkStart(const std::vector<tFace>& cone, const tsVertex* p);

// The walk takes over from another finder: it starts from the cone of the
// last addition (its faces are faces of the hull), or any face if that saw
// none.
void StartWalking(const std::vector<tFace>& cone);

// A face p sees, NULL when it sees none. Every face the ray from the centre
// through p crosses on its way out is seen from p exactly when p is
// outside; the walk finds such a face, or, if it went on too long, the
// plane table answers.
tFace FaceSeenByWalk(const tsVertex* p);

// Before f is freed: the walk's grid forgets it.
void ForgetHint(tFace f);
