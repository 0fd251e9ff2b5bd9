// One addition: the faces a point sees, and the cone of new faces from the
// point to its horizon.
#include <algorithm>
#include <new>

#include "hull/conflicts.h"
#include "hull/engine_state.h"
#include "hull/finder.h"
#include "hull/hull.h"
#include "hull/nodes.h"
#include "hull/ray_walk.h"

namespace {

Bool SeesNothing(tVertex p, uint64_t started) {
    engine.stats.finding_time += FindingClock() - started;
    p->onhull = FALSE;
    engine.unseen_point = p;
    return FALSE;
}

// Every face p sees, by a walk over the whole face list: for a point the
// conflict graph does not hold (the first addition, or a point made later).
void SeenByWalk(tVertex p) {
    ListForEach(faces, [&](tFace f) {
        if (VolumeSign(f, p) < 0) {
            f->visible = TRUE;
            PushOrDie(engine.seen, f);
        }
    });
}

// From the seen faces: the edges between two of them are marked for
// removal, those between a seen and an unseen face are the horizon, put in
// edge list order, which is the order the cone is built in.
void FindHorizon() {
    for (tFace f : engine.seen) {
        for (tEdge e : f->edge) {
            tFace g = e->adjface[0] == f ? e->adjface[1] : e->adjface[0];
            if (!g->visible) {
                PushOrDie(engine.horizon, e);
            } else if (!e->delete_) {
                e->delete_ = TRUE;
                PushOrDie(engine.doomed, e);
            }
        }
    }
    std::sort(engine.horizon.begin(), engine.horizon.end(),
              [](tEdge a, tEdge b) { return NodeOf(a)->seq < NodeOf(b)->seq; });
}

// The neighbours of a cone face, once the whole cone is made: across its
// horizon edge (edge[0]) the face that was not seen, which now has c in the
// place of the seen face (the two share no other edge), and across its two
// other edges the cone faces beside it.
void LinkCone(tFace c) {
    const tEdge e = c->edge[0];
    const int unseen = e->adjface[0]->visible ? 1 : 0;
    const tFace g = e->adjface[unseen], seen = e->adjface[1 - unseen];
    tFaceNode* node = NodeOf(c);
    node->adjacent[0] = g;
    for (int i = 1; i < 3; ++i) {
        const tEdge side = c->edge[i];
        node->adjacent[i] = side->adjface[0] == c ? side->adjface[1] : side->adjface[0];
    }
    for (tFace& across : NodeOf(g)->adjacent)
        if (across == seen) across = c;
}

// The faces p sees, marked visible and listed in engine.seen, by the
// finder of this addition; false when it sees none.
bool FindSeenFaces(tVertex p) {
    if (engine.finder == Finder::FaceList) {
        SeenByWalk(p);
        return !engine.seen.empty();
    }
    const tFace start = StartFace(p);
    if (!start) return false;
    SeenFrom(start, p);
    return true;
}

// The cone of new faces from p to the horizon, in edge list order.
void MakeCone(tVertex p) {
    FindHorizon();
    for (tEdge e : engine.horizon) {
        e->newface = MakeConeFace(e, p);
        PushOrDie(engine.cone, e->newface);
    }
    engine.stats.faces_made += engine.cone.size();
}

// What the search needs of the new faces: their planes and neighbours, the
// points of the removed faces passed on to them, and where the next walk
// starts; the removed faces leave the plane table.
void HandOn(tVertex p) {
    for (tFace c : engine.cone) SetPlane(c);
    if (engine.planes_ready)
        for (tFace c : engine.cone) LinkCone(c);
    if (engine.finder == Finder::Graph) {
        PassOnConflicts(p);
        engine.hand_over.too_costly = HandOversCostTooMuch();
        // The next point to be added is nearly always p's successor: the
        // face it holds is fetched while the lists are cleaned up.
        if (KnownToGraph(p->next))
            if (tFace next = ConflictOf(p->next)) __builtin_prefetch(&NodeOf(next)->tested);
    } else if (engine.finder == Finder::Walk) {
        SetWalkStart(engine.cone, p);
    } else if (GraphWaits(engine.finder)) {
        try {
            engine.recent_cone.assign(engine.cone.begin(), engine.cone.end());
        } catch (const std::bad_alloc&) {
            HullFatal(OUT_OF_MEMORY_MESSAGE);
        }
    }
    for (tFace f : engine.seen) TakeFromTable(f);
}

}  // namespace

Bool AddOne(tVertex p) {
    const uint64_t started = FindingClock();
    ChooseFinder();
    engine.seen.clear();
    engine.doomed.clear();
    engine.horizon.clear();
    engine.cone.clear();
    engine.tracked = false;
    if (!FindSeenFaces(p)) return SeesNothing(p, started);
    engine.stats.finding_time += FindingClock() - started;
    engine.unseen_point = nullptr;
    engine.tracked = true;
    engine.box.grown = true;
    engine.box.Cover(p);

    MakeCone(p);

    const uint64_t handing_on = FindingClock();
    HandOn(p);
    engine.stats.finding_time += FindingClock() - handing_on;
    return TRUE;
}

tFace MakeConeFace(tEdge e, tVertex p) {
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
void MakeCcw(tFace f, tEdge e, tVertex p) {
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
