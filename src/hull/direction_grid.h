// A grid over the directions from a point strictly inside the hull, each
// cell knowing the faces whose cones (the centre and the face's corners) meet
// it, for placing many points in the conflict graph at once. Shared by the
// engine's own files only.
//
// Seen from the centre c, the cones of the faces tile every direction once,
// and a point p is outside the hull exactly when it lies beyond the plane of
// the face whose cone holds it (see ray_walk.cpp). So p's cell lists that
// face, and p is outside exactly when it is beyond one of the cell's planes,
// whatever its distance from c: one look-up and a few tests a point.
//
// The directions are those of a cube about c: a direction belongs to the
// side of its largest coordinate, and within that side to a square cell of
// its central projection, where the cone of a face is a polygon with straight
// sides.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "hull/face_plane.h"
#include "hull/hull.h"

struct DirectionGrid {
    int k = 0;                      // k x k cells a side of the cube
    int64_t centre[3] = {0, 0, 0};  // four times c, as engine.centre
    // The planes of cell i: planes[index[first[i] .. first[i + 1])].
    std::vector<uint32_t> first, index;
    std::vector<FacePlane> planes;
};

// Lays the grid from the lists as they are now: a closed hull whose planes
// are set (SetPlane), with engine.centre strictly inside.
void BuildDirectionGrid(DirectionGrid& grid);

// The cell of the direction from the centre to v, or SIZE_MAX when v is the
// centre (which lies inside).
inline std::size_t DirectionCell(const DirectionGrid& grid, const tCoord v[3]) {
    const int64_t r[3] = {4 * int64_t(v[0]) - grid.centre[0], 4 * int64_t(v[1]) - grid.centre[1],
                          4 * int64_t(v[2]) - grid.centre[2]};
    const int64_t a[3] = {std::llabs(r[0]), std::llabs(r[1]), std::llabs(r[2])};
    // Without branches: directions from the centre fall on every side.
    const bool x_top = (a[0] >= a[1]) & (a[0] >= a[2]), y_top = !x_top & (a[1] >= a[2]);
    const int axis = x_top ? 0 : y_top ? 1 : 2;
    const int j = x_top ? 1 : 0, l = axis == 2 ? 1 : 2;
    const int64_t top = a[axis];
    if (top == 0) return SIZE_MAX;
    const double to_cells = 0.5 * grid.k / double(top);
    const int last = grid.k - 1;
    int u = int(double(r[j] + top) * to_cells), w = int(double(r[l] + top) * to_cells);
    u = u > last ? last : u;
    w = w > last ? last : w;
    const int side = 2 * axis + (r[axis] < 0);
    return (std::size_t(side) * std::size_t(grid.k) + std::size_t(u)) * std::size_t(grid.k) + std::size_t(w);
}

// A face the point at v, in cell c, sees, or NULL when it sees none.
inline tFace FaceSeenInDirection(const DirectionGrid& grid, std::size_t c, const tCoord v[3]) {
    return FirstPlaneBeyond(grid.planes.data(), grid.index.data() + grid.first[c], grid.first[c + 1] - grid.first[c],
                            v);
}
