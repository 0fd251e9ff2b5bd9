// A grid over the points waiting to be placed in the conflict graph, each
// cell knowing the few faces its points may see, so that placing many
// points at once costs a look-up each rather than a walk over the plane
// table. Shared by the engine's own files only.
#pragma once

#include <cstdint>
#include <vector>

#include "hull/box.h"
#include "hull/face_plane.h"
#include "hull/hull.h"
#include "hull/nodes.h"

struct PlacementGrid {
    int bits = 0;  // 2^bits cells a side
    int lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0}, shift[3] = {0, 0, 0};
    // The planes a cell's points may be beyond: plane[index[first ..
    // first + count)], none when the cell lies inside the hull.
    struct Cell {
        uint32_t first = 0, count = 0;
    };
    std::vector<Cell> cells;
    std::vector<uint32_t> index;
    std::vector<FacePlane> planes;

    bool Covers(const tCoord v[3]) const { return !cells.empty() && InBox(v, lo, hi); }
};

// Lays the grid over the box [lo, hi], in about one cell per few of n
// points, from the lists as they are now: a closed hull whose planes are
// set (SetPlane). The box is best the hull's own bounding box: beyond it
// there is no inside.
void BuildPlacementGrid(PlacementGrid& grid, const int lo[3], const int hi[3], std::size_t n);

// The number of v's cell; the grid covers v.
inline std::size_t CellNumber(const PlacementGrid& grid, const tCoord v[3]) {
    std::size_t at = 0;
    for (int k = 0; k < 3; ++k) at = (at << grid.bits) | std::size_t((v[k] - grid.lo[k]) >> grid.shift[k]);
    return at;
}

// A face the point at v, in cell c, sees, or NULL when it sees none.
inline tFace FaceSeenInCell(const PlacementGrid& grid, PlacementGrid::Cell c, const tCoord v[3]) {
    return FirstPlaneBeyond(grid.planes.data(), grid.index.data() + c.first, c.count, v);
}
