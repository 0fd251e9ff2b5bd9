// The list heads, the three record constructors with the nodes they live in,
// and the list reset.
#include <algorithm>
#include <new>

#include "hull/engine_state.h"
#include "hull/nodes.h"

tVertex vertices = nullptr;
tEdge edges = nullptr;
tFace faces = nullptr;

namespace {

// Creation numbers of edges and faces: never reset, so that they only grow.
uint64_t created = 0;

#if defined(__SANITIZE_ADDRESS__)
#define HULL_NODES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HULL_NODES_FROM_HEAP 1
#endif
#endif

#ifdef HULL_NODES_FROM_HEAP
// Under the address sanitizer every node comes from the heap, so that a
// record read after it was freed is caught.
template <typename Node> Node* Allocate()
{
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
template <typename Node> struct NodePool {
    union Slot {
        Slot* next;
        alignas(Node) unsigned char bytes[sizeof(Node)];
    };
    static constexpr std::size_t kBlock = 1024;
    Slot* free = nullptr;       // nodes given back
    std::vector<Slot*> blocks;
    std::size_t carved = 0;     // slots of the blocks handed out in order
    std::size_t live = 0;
};
template <typename Node> NodePool<Node> pool;

template <typename Node> Node* Allocate()
{
    using Pool = NodePool<Node>;
    Pool& p = pool<Node>;
    typename Pool::Slot* s = p.free;
    if (s) {
        p.free = s->next;
    } else {
        if (p.carved == p.blocks.size() * Pool::kBlock) {
            auto* block = new (std::nothrow) typename Pool::Slot[Pool::kBlock];
            if (!block) HullFatal(OUT_OF_MEMORY_MESSAGE);
            PushOrDie(p.blocks, block);
        }
        s = &p.blocks[p.carved / Pool::kBlock][p.carved % Pool::kBlock];
        ++p.carved;
    }
    ++p.live;
    return new (s->bytes) Node{};
}

template <typename Node> void Release(Node* node)
{
    using Pool = NodePool<Node>;
    Pool& p = pool<Node>;
    node->~Node();
    auto* s = reinterpret_cast<typename Pool::Slot*>(node);
    s->next = p.free;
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

uint32_t vertices_made = 0;

void FreeRecord(tVertex v) { Release(NodeOf(v)); }
void FreeRecord(tEdge e) { Release(NodeOf(e)); }

void FreeRecord(tFace f)
{
    TakeFromTable(f);
    ForgetConflicts(f);
    Release(NodeOf(f));
}

tVertex MakeNullVertex()
{
    if (!vertices) vertices_made = 0;
    tVertex v = NewRecord<tVertexNode>();
    NodeOf(v)->id = vertices_made++;
    v->duplicate = nullptr;
    v->onhull = FALSE;
    v->mark = FALSE;
    ListAppend(vertices, v);
    return v;
}

tEdge MakeNullEdge()
{
    tEdge e = NewRecord<tEdgeNode>();
    NodeOf(e)->seq = ++created;
    e->adjface[0] = e->adjface[1] = nullptr;
    e->newface = nullptr;
    e->endpts[0] = e->endpts[1] = nullptr;
    e->delete_ = FALSE;
    ListAppend(edges, e);
    return e;
}

tFace MakeNullFace()
{
    tFace f = NewRecord<tFaceNode>();
    tFaceNode* node = NodeOf(f);
    node->seq = ++created;
    node->slot = kNotInTable;
    for (int i = 0; i < 3; ++i) {
        f->edge[i] = nullptr;
        f->vertex[i] = nullptr;
    }
    f->visible = FALSE;
    ListAppend(faces, f);
    return f;
}

namespace {
template <typename T> void FreeList(T*& head)
{
    while (head) ListRemove(head, head);
}
}  // namespace

void FreeHull()
{
    FreeList(vertices);
    FreeList(edges);
    FreeList(faces);
    ResetEngineState();
    KeepPlaneColumns();
}
