// The hull's lists in one record, the three record constructors with the
// nodes they live in, and the record's reset.
#include <algorithm>
#include <new>

#include "hull/engine_state.h"
#include "hull/hull.h"
#include "hull/nodes.h"
#include "hull/ray_walk.h"
#include "hull/sanitizer.h"

namespace {

#ifdef HULL_ADDRESS_SANITIZER
// Under the address sanitizer every node comes from the heap, so that a
// record read after it was freed is caught.
template <typename Node> Node* Allocate() {
    Node* node = new (std::nothrow) Node{};
    if (!node) HullFatal(OUT_OF_MEMORY_MESSAGE);
    return node;
}
template <typename Node> void Release(Node* node) { delete node; }
#else
// Nodes of one kind come from blocks and go back to a free list: a hull is
// built and thrown away in many small records, and the heap's own bookkeeping
// for each would cost more than the construction itself. The blocks are kept
// for the next hull; once every node is back, the next ones are carved from
// the first block on again, so that records made in order lie in order.
template <typename Node> union Slot {
    Slot* next;
    alignas(Node) unsigned char bytes[sizeof(Node)];
};
constexpr std::size_t kBlock = 1024;

template <typename Node> RecordBlocks& BlocksOf();
template <> RecordBlocks& BlocksOf<tVertexNode>() { return hull_lists.vertex_blocks; }
template <> RecordBlocks& BlocksOf<tEdgeNode>() { return hull_lists.edge_blocks; }
template <> RecordBlocks& BlocksOf<tFaceNode>() { return hull_lists.face_blocks; }

template <typename Node> Node* Allocate() {
    RecordBlocks& p = BlocksOf<Node>();
    auto* s = static_cast<Slot<Node>*>(p.free);
    if (s) {
        p.free = s->next;
    } else {
        if (p.carved == p.blocks.size() * kBlock) {
            auto* block = new (std::nothrow) Slot<Node>[kBlock];
            if (!block) HullFatal(OUT_OF_MEMORY_MESSAGE);
            PushOrDie(p.blocks, static_cast<void*>(block));
        }
        s = &static_cast<Slot<Node>*>(p.blocks[p.carved / kBlock])[p.carved % kBlock];
        ++p.carved;
    }
    ++p.live;
    return new (s->bytes) Node{};
}

template <typename Node> void Release(Node* node) {
    RecordBlocks& p = BlocksOf<Node>();
    node->~Node();
    auto* s = reinterpret_cast<Slot<Node>*>(node);
    s->next = static_cast<Slot<Node>*>(p.free);
    p.free = s;
    if (--p.live == 0) {
        p.free = nullptr;
        p.carved = 0;
    }
}
#endif

// A blank node; its record is what the caller gets.
template <typename Node> auto* NewRecord() { return &Allocate<Node>()->rec; }

}  // namespace

void FreeRecord(tVertex v) { Release(NodeOf(v)); }
void FreeRecord(tEdge e) { Release(NodeOf(e)); }

void FreeRecord(tFace f) {
    TakeFromTable(f);
    ForgetConflicts(f);
    ForgetHint(f);
    Release(NodeOf(f));
}

tVertex MakeNullVertex() {
    // The count is taken before the node is made: a store to hull_lists
    // after it would make the compiler write the node's fields twice.
    if (!vertices) vertices_made = 0;
    ++vertices_made;
    tVertex v = NewRecord<tVertexNode>();
    v->duplicate = nullptr;
    v->onhull = FALSE;
    v->mark = FALSE;
    ListAppend(vertices, v);
    return v;
}

tEdge MakeNullEdge() {
    const uint64_t seq = ++hull_lists.created;
    tEdge e = NewRecord<tEdgeNode>();
    NodeOf(e)->seq = seq;
    e->adjface[0] = e->adjface[1] = nullptr;
    e->newface = nullptr;
    e->endpts[0] = e->endpts[1] = nullptr;
    e->delete_ = FALSE;
    ListAppend(edges, e);
    return e;
}

tFace MakeNullFace() {
    const uint64_t seq = ++hull_lists.created;
    tFace f = NewRecord<tFaceNode>();
    tFaceNode* node = NodeOf(f);
    node->seq = seq;
    node->slot = kNotInTable;
    node->hint_cell = UINT32_MAX;
    for (int i = 0; i < 3; ++i) {
        f->edge[i] = nullptr;
        f->vertex[i] = nullptr;
    }
    f->visible = FALSE;
    ListAppend(faces, f);
    return f;
}

namespace {
template <typename T> void FreeList(T*& head) {
    while (head) ListRemove(head, head);
}
}  // namespace

void FreeHull() {
    FreeList(vertices);
    FreeList(edges);
    FreeList(faces);
    FreePendingBlocks();
    hull_lists.vertices_made = 0;
    ResetEngineState();
    KeepPlaneColumns();
}

void ResetHullEngine() {
    FreeHull();
    hull_engine.policy = SearchPolicy{};
    hull_engine.finding_clock = nullptr;
    hull_engine.point_sets = PointSets{};
    planes.wide_lanes = WideLanesAvailable();
}
