// A grid over the points waiting to be placed in the conflict graph, each
// cell knowing the few faces its points may see, so that placing many
// points at once costs a look-up each rather than a walk over the plane
// table. Shared by the engine's own files only.
#pragma once

#include <cstdint>
#include <vector>

#include "hull/hull.h"

struct PlacementGrid {
    int bits = 0;  // 2^bits cells a side
    int lo[3] = {0, 0, 0}, shift[3] = {0, 0, 0};
    // Per cell: 0 when the cell lies inside the hull, else 1 + its span.
    std::vector<uint32_t> cell;
    struct Span {
        uint32_t first, count;  // faces[first .. first + count)
    };
    std::vector<Span> spans;
    std::vector<tFace> faces;
};

// Lays the grid over the bounding box of the points not yet added (not
// marked), from the lists as they are now: a closed hull whose planes are
// set (SetPlane).
void BuildPlacementGrid(PlacementGrid& grid);

// A face p sees, or NULL when it sees none; p is one of the points the grid
// was laid over.
tFace FaceSeenFromGrid(const PlacementGrid& grid, const tsVertex* p);
