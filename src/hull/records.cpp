// The list heads, the three record constructors and the list reset.
#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "hull/engine_state.h"
#include "hull/nodes.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define HULL_WIDE_LANES 1  // 32-byte lanes where the processor has them
#endif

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

PlaneTable planes;
uint32_t vertices_made = 0;

bool WideLanesAvailable()
{
#ifdef HULL_WIDE_LANES
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

void FreeRecord(tVertex v) { Release(NodeOf(v)); }
void FreeRecord(tEdge e) { Release(NodeOf(e)); }

void FreeRecord(tFace f)
{
    // The last face of the table takes the freed one's place.
    const uint32_t slot = NodeOf(f)->slot;
    const std::size_t last = planes.face.size() - 1;
    if (slot != last) {
        planes.wide.Move(last, slot);
        planes.single.Move(last, slot);
        planes.face[slot] = planes.face[last];
        NodeOf(planes.face[slot])->slot = slot;
    }
    planes.wide.Pop();
    planes.single.Pop();
    planes.face.pop_back();
    Release(NodeOf(f));
}

namespace {

// The index of the first plane of the table that (x, y, z) is beyond, or n.
// Lanes of Bytes at a time, and four of them before looking at the answers,
// so that the loop has no branch but the block's.
template <typename T, std::size_t Bytes>
[[gnu::always_inline]] inline std::size_t FirstBeyond(const T* nx, const T* ny, const T* nz, const T* d,
                                                      std::size_t n, T x, T y, T z)
{
    typedef T Lanes __attribute__((vector_size(Bytes)));
    typedef std::conditional_t<sizeof(T) == 8, long long, int> Int;
    typedef Int Mask __attribute__((vector_size(Bytes)));
    constexpr std::size_t kLanes = Bytes / sizeof(T), kBlock = 4 * kLanes;
    std::size_t at = 0;
    for (; at + kBlock <= n; at += kBlock) {
        Mask beyond[kBlock / kLanes];
        Mask any = {};
        for (std::size_t j = 0; j < kBlock / kLanes; ++j) {
            const std::size_t i = at + j * kLanes;
            Lanes a, b, c, e;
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
            for (std::size_t j = 0; j < kBlock / kLanes; ++j)
                for (std::size_t k = 0; k < kLanes; ++k)
                    if (beyond[j][k]) return at + j * kLanes + k;
        }
    }
    for (; at < n; ++at)
        if (nx[at] * x + ny[at] * y + nz[at] * z > d[at]) break;
    return at;
}

template <typename T, std::size_t Bytes> std::size_t ScanTable(const PlaneColumns<T>& t, const tsVertex* p)
{
    return FirstBeyond<T, Bytes>(t.nx.data(), t.ny.data(), t.nz.data(), t.d.data(), t.nx.size(), T(p->v[0]),
                                 T(p->v[1]), T(p->v[2]));
}

#ifdef HULL_WIDE_LANES
[[gnu::target("avx2")]] std::size_t ScanWide(const PlaneColumns<double>& t, const tsVertex* p)
{
    return ScanTable<double, 32>(t, p);
}
[[gnu::target("avx2")]] std::size_t ScanWide(const PlaneColumns<float>& t, const tsVertex* p)
{
    return ScanTable<float, 32>(t, p);
}
#endif

template <typename T> std::size_t Scan(const PlaneColumns<T>& t, const tsVertex* p)
{
#ifdef HULL_WIDE_LANES
    if (planes.wide_lanes) return ScanWide(t, p);
#endif
    return ScanTable<T, 16>(t, p);
}

}  // namespace

tFace FirstFaceSeen(const tsVertex* p)
{
    const std::size_t at = planes.small && Small(p) ? Scan(planes.single, p) : Scan(planes.wide, p);
    return at < planes.face.size() ? planes.face[at] : nullptr;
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
    node->conflicts = kNoPoint;
    node->slot = static_cast<uint32_t>(planes.face.size());
    try {
        planes.wide.Push();
        planes.single.Push();
        planes.face.push_back(f);
    } catch (const std::bad_alloc&) {
        HullFatal(OUT_OF_MEMORY_MESSAGE);
    }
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
}
