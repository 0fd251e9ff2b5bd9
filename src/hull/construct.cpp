// Incremental construction: adds the points one at a time to the double
// triangle, building a cone of faces from each point to its horizon.
#include <algorithm>

#include "hull/engine_internal.h"

namespace {

// An axis-aligned box of integer points that lies inside the hull built so
// far. Every addition only grows the hull, so the box stays inside it until a
// new hull is started, and a point in the box sees no face: AddOne can answer
// for it without walking the faces. Most random points fall in such a box
// once a few hundred have been added.
struct InnerBox {
    bool valid = false;
    int lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    long additions = 0;        // AddOne calls since the hull was started
    long next_attempt = 8;     // when to look for a larger box next
    bool grown = false;        // the hull grew since the last attempt

    bool Contains(tVertex p) const
    {
        if (!valid) return false;
        for (int k = 0; k < 3; ++k)
            if (p->v[k] < lo[k] || p->v[k] > hi[k]) return false;
        return true;
    }
    long Volume() const
    {
        return valid ? long(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1) : 0;
    }
};

InnerBox box;

// True when no corner of [lo, hi] sees a face: the hull, being convex,
// then holds the whole box.
bool InsideHull(const int lo[3], const int hi[3])
{
    for (int c = 0; c < 8; ++c) {
        tsVertex q{};
        for (int k = 0; k < 3; ++k) q.v[k] = static_cast<int16_t>((c >> k) & 1 ? hi[k] : lo[k]);
        tFace f = faces;
        do {
            if (VolumeSign(f, &q) < 0) return false;
            f = f->next;
        } while (f != faces);
    }
    return true;
}

// Shrinks the bounding box of the hull by growing margins until it fits
// inside; keeps the result if it is larger than the box held.
void TryLargerBox()
{
    int lo[3], hi[3];
    for (int k = 0; k < 3; ++k) lo[k] = hi[k] = edges->endpts[0]->v[k];
    tEdge e = edges;
    do {
        for (tVertex v : e->endpts)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min<int>(lo[k], v->v[k]);
                hi[k] = std::max<int>(hi[k], v->v[k]);
            }
        e = e->next;
    } while (e != edges);

    for (int share : {64, 32, 16, 8, 4}) {  // margins of 1/64 .. 1/4, at least 1
        InnerBox b;
        b.valid = true;
        for (int k = 0; k < 3; ++k) {
            int m = (hi[k] - lo[k]) / share + 1;
            b.lo[k] = lo[k] + m;
            b.hi[k] = hi[k] - m;
            if (b.lo[k] > b.hi[k]) b.valid = false;
        }
        if (!b.valid || b.Volume() <= box.Volume()) return;
        if (InsideHull(b.lo, b.hi)) {
            std::copy(b.lo, b.lo + 3, box.lo);
            std::copy(b.hi, b.hi + 3, box.hi);
            box.valid = true;
            return;
        }
    }
}

}  // namespace

void ForgetInnerBox()
{
    box = InnerBox{};
}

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
    // Between two additions, the lists are a closed hull: the time to check
    // a larger box, at doubling intervals and only if the hull has grown.
    if (++box.additions >= box.next_attempt) {
        box.next_attempt *= 2;
        if (box.grown) TryLargerBox();
        box.grown = false;
    }
    if (box.Contains(p)) {
        p->onhull = FALSE;
        unseen_point = p;
        return FALSE;
    }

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
        unseen_point = p;
        return FALSE;
    }
    unseen_point = nullptr;
    box.grown = true;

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
