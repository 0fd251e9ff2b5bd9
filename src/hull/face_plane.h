// The planes of the hull's faces for the grids that place points in the
// conflict graph (placement_grid.h, direction_grid.h), one for each plane:
// a point beyond one face's plane sees every face in it, and faces in one
// plane come in numbers where points lie on flat sides of the hull. Shared by
// the engine's own files only.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "hull/hull.h"
#include "hull/nodes.h"

// One face of a plane, the plane beside it (n . x > d beyond it) in doubles,
// which hold these integers exactly while the points are narrow (see
// plane_table.h). On a finer grid d is lowered by more than the doubles' error
// (exact marks which), and a point the doubles put beyond is tried again
// against the face's own plane.
struct FacePlane {
    double n[3], d;
    tFace face;
    bool exact;
};

// The doubles' error on a plane test of coordinates within +-2^19, whose
// terms reach 2^61: a few units of 2^9 at most.
constexpr double kWidePlaneMargin = 1 << 14;

// The planes of the lists as they are now, a closed hull whose planes are set
// (SetPlane), in face list order of their first faces; with each face and the
// number of its plane in face_planes when given.
std::vector<FacePlane> PlanesOfFaces(std::vector<std::pair<tFace, uint32_t>>* face_planes = nullptr);

// The face of the first plane of planes[at[0 .. count)] that v is beyond, or
// NULL when v is beyond none.
inline tFace FirstPlaneBeyond(const FacePlane* planes, const uint32_t* at, std::size_t count, const tCoord v[3]) {
    const double x = v[0], y = v[1], z = v[2];
    for (const uint32_t* end = at + count; at != end; ++at) {
        const FacePlane& e = planes[*at];
        if (e.n[0] * x + e.n[1] * y + e.n[2] * z > e.d && (e.exact || Sees(NodeOf(e.face), v))) return e.face;
    }
    return nullptr;
}
