// The list heads, the three record constructors and the list reset.
#include <new>

#include "hull/engine_state.h"

tVertex vertices = nullptr;
tEdge edges = nullptr;
tFace faces = nullptr;

template <typename T> T* NewRecord()
{
    T* r = new (std::nothrow) T{};
    if (!r) HullFatal("Memorie insuficienta!\n");
    return r;
}

tVertex MakeNullVertex()
{
    tVertex v = NewRecord<tsVertex>();
    v->duplicate = nullptr;
    v->onhull = FALSE;
    v->mark = FALSE;
    ListAppend(vertices, v);
    return v;
}

tEdge MakeNullEdge()
{
    tEdge e = NewRecord<tsEdge>();
    e->adjface[0] = e->adjface[1] = nullptr;
    e->newface = nullptr;
    e->endpts[0] = e->endpts[1] = nullptr;
    e->delete_ = FALSE;
    ListAppend(edges, e);
    return e;
}

tFace MakeNullFace()
{
    tFace f = NewRecord<tsFace>();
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
