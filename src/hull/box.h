// Whether an integer point lies in an axis-aligned box of integer points,
// for the box inside the hull and the placement grid. Shared by the engine's
// own files only.
#pragma once

#include <cstdint>

#include "hull/records.h"

// True when lo <= v <= hi in every coordinate. Unsigned, a coordinate below
// lo wraps round to far above hi - lo: no branch, which points on all sides
// of the box would make unforeseeable.
inline bool InBox(const tCoord v[3], const int lo[3], const int hi[3]) {
    bool in = true;
    for (int k = 0; k < 3; ++k) in &= unsigned(v[k] - lo[k]) <= unsigned(hi[k] - lo[k]);
    return in;
}
