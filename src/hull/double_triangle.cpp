// The predicates, the face constructor and the initial double triangle.
#include "hull/engine_state.h"
#include "hull/hull.h"
#include "hull/predicates.h"

Bool Collinear(tVertex a, tVertex b, tVertex c) { return Collinear(a->v, b->v, c->v) ? TRUE : FALSE; }

// -1 when p lies on the side the right-hand normal of f points to (p sees
// f), +1 on the other side, 0 in its plane.
int16_t VolumeSign(tFace f, tVertex p) {
    return int16_t(-Orientation(f->vertex[0]->v, f->vertex[1]->v, f->vertex[2]->v, p->v));
}

// With fold, the new face takes over fold's edges in reverse order (the
// second triangle of the double triangle); otherwise it makes three.
tFace MakeFace(tVertex v0, tVertex v1, tVertex v2, tFace fold) {
    tEdge e0, e1, e2;
    if (!fold) {
        e0 = MakeNullEdge();
        e1 = MakeNullEdge();
        e2 = MakeNullEdge();
    } else {
        e0 = fold->edge[2];
        e1 = fold->edge[1];
        e2 = fold->edge[0];
    }
    e0->endpts[0] = v0;
    e0->endpts[1] = v1;
    e1->endpts[0] = v1;
    e1->endpts[1] = v2;
    e2->endpts[0] = v2;
    e2->endpts[1] = v0;

    tFace f = MakeNullFace();
    f->edge[0] = e0;
    f->edge[1] = e1;
    f->edge[2] = e2;
    f->vertex[0] = v0;
    f->vertex[1] = v1;
    f->vertex[2] = v2;

    e2->adjface[0] = e1->adjface[0] = e0->adjface[0] = f;
    return f;
}

// The first triple in list order that is not collinear, when no three
// consecutive vertices are: v0 is the head, v1 the first vertex apart from
// it, v2 the first off their line. False when every vertex is on one line.
static bool FirstTriangleAnywhere(tVertex& v0, tVertex& v1, tVertex& v2) {
    v0 = vertices;
    auto same = [](tVertex a, tVertex b) { return a->v[0] == b->v[0] && a->v[1] == b->v[1] && a->v[2] == b->v[2]; };
    v1 = v0->next;
    while (v1 != v0 && same(v0, v1)) v1 = v1->next;
    if (v1 == v0) return false;
    v2 = v1->next;
    while (v2 != v0 && Collinear(v0, v1, v2)) v2 = v2->next;
    return v2 != v0;
}

const char* DegeneracyMessage(Degeneracy d) {
    switch (d) {
        case Degeneracy::Collinear: return "All points are Collinear!\n";
        case Degeneracy::Coplanar: return "All points are coplanar!\n";
        case Degeneracy::None: break;
    }
    return "";
}

Degeneracy DoubleTriangle() {
    // An empty list has no three points off a line either.
    if (!vertices) return Degeneracy::Collinear;

    // Three consecutive vertices that are not collinear, as the plain
    // algorithm takes them. Only a list without such a triple (every point
    // written twice in a row, say) falls back to the first triple anywhere.
    tVertex v0 = vertices;
    tVertex v1 = nullptr;
    tVertex v2 = nullptr;
    while (Collinear(v0, v0->next, v0->next->next)) {
        v0 = v0->next;
        if (v0 == vertices) break;
    }
    if (!Collinear(v0, v0->next, v0->next->next)) {
        v1 = v0->next;
        v2 = v1->next;
    } else if (!FirstTriangleAnywhere(v0, v1, v2)) {
        return Degeneracy::Collinear;
    }
    v0->mark = TRUE;
    v1->mark = TRUE;
    v2->mark = TRUE;

    tFace f0 = MakeFace(v0, v1, v2, nullptr);
    tFace f1 = MakeFace(v2, v1, v0, f0);
    for (int i = 0; i < 3; ++i) f0->edge[i]->adjface[1] = f1;
    for (int i = 0; i < 3; ++i) f1->edge[i]->adjface[1] = f0;

    // Every vertex but v0, v1, v2 is tried, in list order from v2's
    // successor round to v2.
    tVertex v3 = v2->next;
    while (v3 != v2 && (v3 == v0 || v3 == v1 || VolumeSign(f0, v3) == 0)) v3 = v3->next;
    if (v3 == v2) return Degeneracy::Coplanar;

    vertices = v3;
    ResetEngineState();
    KeepPlaneColumns();
    return Degeneracy::None;
}
