// The planes of all faces side by side, so that a walk over all of them is
// a plain loop over arrays. Shared by the engine's own files only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hull/predicates.h"
#include "hull/records.h"

// One number per plane in each column, so that a walk over them is a plain
// loop over arrays.
template <typename T> struct PlaneColumns {
    std::vector<T> nx, ny, nz, d;

    void Push() {
        for (auto* c : {&nx, &ny, &nz, &d}) c->push_back(0);
    }
    void Pop() {
        for (auto* c : {&nx, &ny, &nz, &d}) c->pop_back();
    }
    void Move(std::size_t from, std::size_t to) {
        for (auto* c : {&nx, &ny, &nz, &d}) (*c)[to] = (*c)[from];
    }
    void Set(std::size_t at, const int64_t n[3], int64_t dist) {
        nx[at] = T(n[0]), ny[at] = T(n[1]), nz[at] = T(n[2]), d[at] = T(dist);
    }
};

// While every corner's coordinates lie within this, every term of a plane
// test is an integer below 2^24, so single floats are exact too and twice as
// many fit in a lane.
constexpr int kSmallCoordinate = 64;

bool WideLanesAvailable();

// The planes of all faces, in doubles and, while the hull is small, in
// floats: exact while every point lies within 16 bits (narrow), when every
// term is an integer below 2^51. Points on a finer grid are tested against
// each face's own plane in 64-bit integers instead.
struct PlaneTable {
    PlaneColumns<double> wide;
    PlaneColumns<float> single;
    std::vector<tFace> face;
    bool small = true;   // every corner so far within kSmallCoordinate
    bool narrow = true;  // every corner so far within 16 bits
    // The columns are kept: off while the conflict graph or the walk towards
    // each point finds the faces, which need no walk over all planes (see
    // DropPlaneColumns).
    bool columns = true;
    bool wide_lanes = WideLanesAvailable();  // 32-byte lanes (tests turn them off)
};

inline bool Small(const tsVertex* p) {
    for (tCoord c : p->v)
        if (c < -kSmallCoordinate || c > kSmallCoordinate) return false;
    return true;
}

// A face is in the table from the first time SetPlane gives it its plane
// until it is freed, or, seen by a point, taken out before its clean-up.
constexpr uint32_t kNotInTable = UINT32_MAX;
void PlaceInTable(tFace f);
// Nothing when f is not in the table.
void TakeFromTable(tFace f);

// The first face in the table that p sees, or NULL; without the columns,
// from each face's own plane.
tFace FirstFaceSeen(const tsVertex* p);

// Stops keeping the columns, which every face made and removed would
// otherwise keep up for nothing; the table still lists the faces.
void DropPlaneColumns();
// Keeps the columns again, filled from the faces' own planes.
void KeepPlaneColumns();
