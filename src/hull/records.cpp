// The list heads, the three record constructors and the list reset.
#include <algorithm>
#include <cstring>
#include <new>

#include "hull/engine_state.h"
#include "hull/nodes.h"

tVertex vertices = nullptr;
tEdge edges = nullptr;
tFace faces = nullptr;

namespace {

// Creation numbers of edges and faces: never reset, so that they only grow.
uint64_t created = 0;

// A blank node; its record is what the caller gets.
template <typename Node> auto* NewRecord()
{
    Node* node = new (std::nothrow) Node{};
    if (!node) HullFatal("Memorie insuficienta!\n");
    return &node->rec;
}

}  // namespace

PlaneTable planes;

void FreeRecord(tVertex v) { delete NodeOf(v); }
void FreeRecord(tEdge e) { delete NodeOf(e); }

void FreeRecord(tFace f)
{
    // The last face of the table takes the freed one's place.
    const uint32_t slot = NodeOf(f)->slot;
    const std::size_t last = planes.face.size() - 1;
    if (slot != last) {
        planes.nx[slot] = planes.nx[last];
        planes.ny[slot] = planes.ny[last];
        planes.nz[slot] = planes.nz[last];
        planes.d[slot] = planes.d[last];
        planes.face[slot] = planes.face[last];
        NodeOf(planes.face[slot])->slot = slot;
    }
    planes.nx.pop_back();
    planes.ny.pop_back();
    planes.nz.pop_back();
    planes.d.pop_back();
    planes.face.pop_back();
    delete NodeOf(f);
}

tFace FirstFaceSeen(const tsVertex* p)
{
    // Two planes at a time, and a whole block of them before looking at
    // the answers, so that the loop has no branch but the block's.
    typedef double Lanes __attribute__((vector_size(16)));
    typedef long long Mask __attribute__((vector_size(16)));
    constexpr std::size_t kLanes = 2, kBlock = 32;
    const double x = p->v[0], y = p->v[1], z = p->v[2];
    const std::size_t n = planes.face.size();
    const double *nx = planes.nx.data(), *ny = planes.ny.data(), *nz = planes.nz.data(), *d = planes.d.data();
    std::size_t at = 0;
    for (; at + kBlock <= n; at += kBlock) {
        Mask any = {0, 0};
        for (std::size_t i = at; i < at + kBlock; i += kLanes) {
            Lanes a, b, c, e;
            std::memcpy(&a, nx + i, sizeof a);
            std::memcpy(&b, ny + i, sizeof b);
            std::memcpy(&c, nz + i, sizeof c);
            std::memcpy(&e, d + i, sizeof e);
            any |= a * x + b * y + c * z > e;
        }
        if (any[0] | any[1]) break;
    }
    for (; at < n; ++at)
        if (nx[at] * x + ny[at] * y + nz[at] * z > d[at]) return planes.face[at];
    return nullptr;
}

tVertex MakeNullVertex()
{
    tVertex v = NewRecord<tVertexNode>();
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
    node->slot = static_cast<uint32_t>(planes.face.size());
    try {
        planes.nx.push_back(0);
        planes.ny.push_back(0);
        planes.nz.push_back(0);
        planes.d.push_back(0);
        planes.face.push_back(f);
    } catch (const std::bad_alloc&) {
        HullFatal("Memorie insuficienta!\n");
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
