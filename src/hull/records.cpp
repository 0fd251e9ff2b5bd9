// The list heads, the three record constructors and the list reset.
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

void FreeRecord(tVertex v) { delete NodeOf(v); }
void FreeRecord(tEdge e) { delete NodeOf(e); }
void FreeRecord(tFace f) { delete NodeOf(f); }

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
    NodeOf(f)->seq = ++created;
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
