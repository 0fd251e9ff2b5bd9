// The plane table and the walk over it.
#include "hull/plane_table.h"

#include <cstring>
#include <new>
#include <type_traits>

#include "hull/engine_state.h"
#include "hull/hull.h"
#include "hull/nodes.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define HULL_WIDE_LANES 1  // 32-byte lanes where the processor has them
#endif

// The slot is the face's index in planes.face and, while they are kept, in both column sets, so
// all of them grow together. SetPlane calls this first and then writes the plane's numbers at that
// slot.
void PlaceInTable(tFace f) {
    NodeOf(f)->slot = static_cast<uint32_t>(planes.face.size());
    try {
        if (planes.columns) {
            planes.wide.Push();
            planes.single.Push();
        }
        planes.face.push_back(f);
    } catch (const std::bad_alloc&) {
        HullFatal(OUT_OF_MEMORY_MESSAGE);
    }
}

void TakeFromTable(tFace f) {
    // The last face of the table takes this one's place.
    const uint32_t slot = NodeOf(f)->slot;
    if (slot == kNotInTable) return;
    // A second call for the same face then returns at once, and a later SetPlane would place it
    // anew.
    NodeOf(f)->slot = kNotInTable;
    const std::size_t last = planes.face.size() - 1;
    if (slot != last) {
        if (planes.columns) {
            planes.wide.Move(last, slot);
            planes.single.Move(last, slot);
        }
        planes.face[slot] = planes.face[last];
        // Without its new slot the moved face would have its plane written, or its entry removed,
        // at an index it no longer owns.
        NodeOf(planes.face[slot])->slot = slot;
    }
    if (planes.columns) {
        planes.wide.Pop();
        planes.single.Pop();
    }
    planes.face.pop_back();
}

bool WideLanesAvailable() {
#ifdef HULL_WIDE_LANES
    // Asked of the processor at run time, since ScanWide is compiled for AVX2 whatever the rest of
    // the build targets.
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

namespace {

// The index of the first plane of the table that (x, y, z) is beyond, or n.
// Lanes of Bytes at a time, and four of them before looking at the answers,
// so that the loop has no branch but the block's.
template <typename T, std::size_t Bytes>
[[gnu::always_inline]] inline std::size_t FirstBeyond(const T* nx, const T* ny, const T* nz, const T* d, std::size_t n,
                                                      T x, T y, T z) {
    typedef T Lanes __attribute__((vector_size(Bytes)));
    // Comparing two vectors gives signed integers as wide as the lanes compared, -1 where true and
    // 0 where false.
    typedef std::conditional_t<sizeof(T) == 8, long long, int> Int;
    typedef Int Mask __attribute__((vector_size(Bytes)));
    // With 32-byte lanes of float this is 8 lanes and 32 planes a block; with 16-byte lanes of
    // double, 2 and 8.
    constexpr std::size_t kLanes = Bytes / sizeof(T), kBlock = 4 * kLanes;
    std::size_t at = 0;
    for (; at + kBlock <= n; at += kBlock) {
        Mask beyond[kBlock / kLanes];
        Mask any = {};
        for (std::size_t j = 0; j < kBlock / kLanes; ++j) {
            const std::size_t i = at + j * kLanes;
            Lanes a, b, c, e;
            // Copied rather than read through a Lanes pointer, which would require the columns to
            // be aligned to Bytes.
            std::memcpy(&a, nx + i, sizeof a);
            std::memcpy(&b, ny + i, sizeof b);
            std::memcpy(&c, nz + i, sizeof c);
            std::memcpy(&e, d + i, sizeof e);
            beyond[j] = a * x + b * y + c * z > e;
            any |= beyond[j];
        }
        Int hit = 0;
        for (std::size_t k = 0; k < kLanes; ++k) hit |= any[k];
        if (hit) {
            // Searched in index order, so the lowest plane of the block is the answer.
            for (std::size_t j = 0; j < kBlock / kLanes; ++j)
                for (std::size_t k = 0; k < kLanes; ++k)
                    if (beyond[j][k]) return at + j * kLanes + k;
        }
    }
    // The planes left after the last whole block, one by one: of 70 planes in blocks of 32, those
    // from 64 to 69. With no hit, at ends as n.
    for (; at < n; ++at)
        if (nx[at] * x + ny[at] * y + nz[at] * z > d[at]) break;
    return at;
}

template <typename T, std::size_t Bytes> std::size_t ScanTable(const PlaneColumns<T>& t, const tsVertex* p) {
    return FirstBeyond<T, Bytes>(t.nx.data(), t.ny.data(), t.nz.data(), t.d.data(), t.nx.size(), T(p->v[0]), T(p->v[1]),
                                 T(p->v[2]));
}

#ifdef HULL_WIDE_LANES
[[gnu::target("avx2")]] std::size_t ScanWide(const PlaneColumns<double>& t, const tsVertex* p) {
    return ScanTable<double, 32>(t, p);
}
[[gnu::target("avx2")]] std::size_t ScanWide(const PlaneColumns<float>& t, const tsVertex* p) {
    return ScanTable<float, 32>(t, p);
}
#endif

template <typename T> std::size_t Scan(const PlaneColumns<T>& t, const tsVertex* p) {
#ifdef HULL_WIDE_LANES
    if (planes.wide_lanes) return ScanWide(t, p);
#endif
    return ScanTable<T, 16>(t, p);
}

}  // namespace

// The faces keep their slots, and FirstFaceSeen goes over to the integers in the nodes. The
// columns must be emptied, since KeepPlaneColumns pushes from the start again.
void DropPlaneColumns() {
    planes.columns = false;
    for (auto* c : {&planes.wide.nx, &planes.wide.ny, &planes.wide.nz, &planes.wide.d}) c->clear();
    for (auto* c : {&planes.single.nx, &planes.single.ny, &planes.single.nz, &planes.single.d}) c->clear();
}

// Refills the columns in table order from the planes in the nodes, so that entry i belongs to
// planes.face[i].
void KeepPlaneColumns() {
    if (planes.columns) return;
    planes.columns = true;
    try {
        for (std::size_t i = 0; i < planes.face.size(); ++i) {
            const tFaceNode* node = NodeOf(planes.face[i]);
            planes.wide.Push();
            planes.single.Push();
            planes.wide.Set(i, node->n, node->d);
            planes.single.Set(i, node->n, node->d);
        }
    } catch (const std::bad_alloc&) {
        HullFatal(OUT_OF_MEMORY_MESSAGE);
    }
}

tFace FirstFaceSeen(const tsVertex* p) {
    // SetPlane clears planes.narrow as soon as one corner fails Narrow, so the columns are scanned
    // only when that test holds for the corners and for p. Otherwise each face is tested in 64-bit
    // integers.
    if (!planes.columns || !planes.narrow || !Narrow(p->v)) {
        for (tFace f : planes.face)
            if (Sees(NodeOf(f), p)) return f;
        return nullptr;
    }
    const std::size_t at = planes.small && Small(p) ? Scan(planes.single, p) : Scan(planes.wide, p);
    // A scan without a hit returns the columns' length, which equals the number of faces.
    return at < planes.face.size() ? planes.face[at] : nullptr;
}
