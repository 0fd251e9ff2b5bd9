// What the engine keeps beside each record: every record is the first member
// of a node allocated by its constructor, so the node is reached from the
// record's pointer at no cost. Shared by the engine's own files only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hull/hull.h"
#include "hull/pending_lists.h"
#include "hull/plane_table.h"

// A vertex keeps nothing beside its record (its one field of the engine's,
// graph_entry, fills the record's padding).
struct tVertexNode {
    tsVertex rec;
};

struct tEdgeNode {
    tsEdge rec;
    uint64_t seq;  // creation order, which is the order of the edge list
};

struct tFaceNode {
    tsFace rec;
    uint64_t seq;            // creation order, which is the order of the face list
    tPendingList conflicts;  // the points that hold this face
    uint32_t slot;           // its place in the plane table, kNotInTable if none
    uint32_t hint_cell;      // the walk's grid cell that remembers it, if one does
    // What a search reads of a face it crosses to, in one cache line.
    alignas(64) uint64_t tested;  // the search that last tested it (see SeenFrom)
    // The plane as n . x = d, n the right-hand normal of the corners: a
    // point sees the face exactly when n . p > d. Every term stays below
    // 2^62 (see predicates.h), so 64-bit integers hold it exactly.
    int64_t n[3], d;
    // The face across edge[i], kept while the plane table is ready, so that
    // a search crossing edges reads no edge record.
    tFace adjacent[3];
};
static_assert(offsetof(tFaceNode, adjacent) + sizeof(tFaceNode::adjacent) - offsetof(tFaceNode, tested) <= 64);

inline tVertexNode* NodeOf(tVertex v) { return reinterpret_cast<tVertexNode*>(v); }
inline tEdgeNode* NodeOf(tEdge e) { return reinterpret_cast<tEdgeNode*>(e); }
inline tFaceNode* NodeOf(tFace f) { return reinterpret_cast<tFaceNode*>(f); }

// Gives back the list of points that hold f (made by the conflict graph).
inline void ForgetConflicts(tFace f) { NodeOf(f)->conflicts.Release(); }

// Computes the plane of f from its corners.
inline void SetPlane(tFace f) {
    const tCoord* a = f->vertex[0]->v;
    const tCoord* b = f->vertex[1]->v;
    const tCoord* c = f->vertex[2]->v;
    int64_t u[3], w[3];
    for (int k = 0; k < 3; ++k) u[k] = int64_t(b[k]) - a[k], w[k] = int64_t(c[k]) - a[k];
    tFaceNode* node = NodeOf(f);
    if (node->slot == kNotInTable) PlaceInTable(f);
    node->n[0] = u[1] * w[2] - u[2] * w[1];
    node->n[1] = u[2] * w[0] - u[0] * w[2];
    node->n[2] = u[0] * w[1] - u[1] * w[0];
    node->d = node->n[0] * a[0] + node->n[1] * a[1] + node->n[2] * a[2];
    if (planes.columns) {
        planes.wide.Set(node->slot, node->n, node->d);
        planes.single.Set(node->slot, node->n, node->d);
    }
    for (tVertex v : f->vertex) {
        if (!Small(v)) planes.small = false;
        if (!Narrow(v->v)) planes.narrow = false;
    }
}

// The same answer as VolumeSign (f, p) < 0, from the plane kept in the node.
inline bool Sees(const tFaceNode* f, const tCoord v[3]) {
    return f->n[0] * v[0] + f->n[1] * v[1] + f->n[2] * v[2] > f->d;
}
inline bool Sees(const tFaceNode* f, const tsVertex* p) { return Sees(f, p->v); }
