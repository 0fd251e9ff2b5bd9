// One addition: the faces a point sees, and the cone of new faces from the
// point to its horizon.
#include <algorithm>

#include "hull/engine_state.h"

namespace {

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
void TryLargerBox(InnerBox& box)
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

Bool SeesNothing(tVertex p)
{
    p->onhull = FALSE;
    engine.unseen_point = p;
    return FALSE;
}

}  // namespace

Bool AddOne(tVertex p)
{
    InnerBox& box = engine.box;
    engine.seen.clear();
    engine.horizon.clear();
    engine.cone.clear();

    // Between two additions, the lists are a closed hull: the time to check
    // a larger box, at doubling intervals and only if the hull has grown.
    if (++box.additions >= box.next_attempt) {
        box.next_attempt *= 2;
        if (box.grown) TryLargerBox(box);
        box.grown = false;
    }
    if (box.Contains(p)) return SeesNothing(p);

    tFace f = faces;
    do {
        if (VolumeSign(f, p) < 0) {
            f->visible = TRUE;
            PushOrDie(engine.seen, f);
        }
        f = f->next;
    } while (f != faces);

    if (engine.seen.empty()) return SeesNothing(p);
    engine.unseen_point = nullptr;
    box.grown = true;

    // Cone edges are appended behind the edges present now, so the walk
    // reaches them last; both their faces are cone faces, never visible.
    tEdge e = edges;
    do {
        tEdge temp = e->next;
        if (e->adjface[0]->visible && e->adjface[1]->visible) {
            e->delete_ = TRUE;
        } else if (e->adjface[0]->visible || e->adjface[1]->visible) {
            e->newface = MakeConeFace(e, p);
            PushOrDie(engine.horizon, e);
            PushOrDie(engine.cone, e->newface);
        }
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
