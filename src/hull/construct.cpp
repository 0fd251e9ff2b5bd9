// Incremental construction: adds the points one at a time to the double
// triangle, building a cone of faces from each point to its horizon.
#include "hull/engine_internal.h"

void ConstructHull()
{
    tVertex v = vertices;
    do {
        tVertex vnext = v->next;
        if (!v->mark) {
            v->mark = TRUE;
            Bool seen = AddOne(v);
            CleanUp();
            // A point that saw a face is on the hull now and stays in the
            // list, but its old successor may have been enclosed and freed:
            // its successor after the clean-up is the first one that stayed.
            // A point that saw nothing was removed itself, and nothing else
            // was, so the successor taken before is still valid.
            if (seen) vnext = v->next;
        }
        v = vnext;
    } while (v != vertices);
}

Bool AddOne(tVertex p)
{
    // p is the one vertex of this addition that may end up an end of no
    // edge; the ends of removed edges are added by the edge clean-up.
    AddRemovalCandidate(p);

    Bool vis = FALSE;
    tFace f = faces;
    do {
        if (VolumeSign(f, p) < 0) {
            f->visible = TRUE;
            vis = TRUE;
        }
        f = f->next;
    } while (f != faces);

    if (!vis) {
        p->onhull = FALSE;
        return FALSE;
    }

    // Cone edges are appended behind the edges present now, so the walk
    // reaches them last; both their faces are cone faces, never visible.
    tEdge e = edges;
    do {
        tEdge temp = e->next;
        if (e->adjface[0]->visible && e->adjface[1]->visible)
            e->delete_ = TRUE;
        else if (e->adjface[0]->visible || e->adjface[1]->visible)
            e->newface = MakeConeFace(e, p);
        e = temp;
    } while (e != edges);
    return TRUE;
}

tFace MakeConeFace(tEdge e, tVertex p)
{
    tEdge new_edge[2];
    for (int i = 0; i < 2; ++i) {
        new_edge[i] = e->endpts[i]->duplicate;
        if (!new_edge[i]) {
            new_edge[i] = MakeNullEdge();
            new_edge[i]->endpts[0] = e->endpts[i];
            new_edge[i]->endpts[1] = p;
            e->endpts[i]->duplicate = new_edge[i];
        }
    }

    tFace new_face = MakeNullFace();
    new_face->edge[0] = e;
    new_face->edge[1] = new_edge[0];
    new_face->edge[2] = new_edge[1];
    MakeCcw(new_face, e, p);

    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            if (!new_edge[i]->adjface[j]) {
                new_edge[i]->adjface[j] = new_face;
                break;
            }
        }
    }
    return new_face;
}

// Orders the corners of the cone face f so that it runs along e in the same
// direction as the seen face it replaces, which keeps its normal outwards.
void MakeCcw(tFace f, tEdge e, tVertex p)
{
    tFace fv = e->adjface[0]->visible ? e->adjface[0] : e->adjface[1];

    int i = 0;
    while (i < 2 && fv->vertex[i] != e->endpts[0]) ++i;

    if (fv->vertex[(i + 1) % 3] == e->endpts[1]) {
        f->vertex[0] = e->endpts[0];
        f->vertex[1] = e->endpts[1];
        tEdge s = f->edge[1];
        f->edge[1] = f->edge[2];
        f->edge[2] = s;
    } else {
        f->vertex[0] = e->endpts[1];
        f->vertex[1] = e->endpts[0];
    }
    f->vertex[2] = p;
}
