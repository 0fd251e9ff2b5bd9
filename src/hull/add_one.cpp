// One addition: the faces a point sees, and the cone of new faces from the
// point to its horizon.
#include <algorithm>
#include <new>

#include "hull/conflicts.h"
#include "hull/engine_state.h"
#include "hull/nodes.h"
#include "hull/ray_walk.h"

namespace {

Bool SeesNothing(tVertex p, uint64_t started)
{
    engine.stats.finding_time += FindingClock() - started;
    p->onhull = FALSE;
    engine.unseen_point = p;
    return FALSE;
}

// Every face p sees, by a walk over the whole face list: for a point the
// conflict graph does not hold (the first addition, or a point made later).
void SeenByWalk(tVertex p)
{
    tFace f = faces;
    do {
        if (VolumeSign(f, p) < 0) {
            f->visible = TRUE;
            PushOrDie(engine.seen, f);
        }
        f = f->next;
    } while (f != faces);
}

// From the seen faces: the edges between two of them are marked for
// removal, those between a seen and an unseen face are the horizon, put in
// edge list order, which is the order the cone is built in.
void FindHorizon()
{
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

// The faces across f's edges, from the edge records of a closed hull.
void SetAdjacent(tFace f)
{
    for (int i = 0; i < 3; ++i) {
        const tEdge e = f->edge[i];
        NodeOf(f)->adjacent[i] = e->adjface[0] == f ? e->adjface[1] : e->adjface[0];
    }
}

// The neighbours of a cone face, once the whole cone is made: across its
// horizon edge (edge[0]) the face that was not seen, which now has c in the
// place of the seen face (the two share no other edge), and across its two
// other edges the cone faces beside it.
void LinkCone(tFace c)
{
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

// Builds the conflict graph when the hull has grown large enough (see
// SearchPolicy): at once, later, or never for this hull.
void MaybeBuildConflicts()
{
    const std::size_t now = planes.face.size(), graph_faces = search_policy.GraphFaces(vertices_made);
    if (now < graph_faces) return;
    // The last 32 points looked up, or as many as there were.
    const uint64_t window = std::min<uint64_t>(engine.looked_up, 32);
    const uint64_t inside = uint64_t(__builtin_popcount(engine.recent_inside & uint32_t((uint64_t(1) << window) - 1)));
    bool by_direction = false;
    if (!engine.stats.graph_postponed) {
        if (window >= 8 && 32 * inside < uint64_t(search_policy.postpone_inside) * window) {
            engine.stats.graph_postponed = true;
            engine.recent_cone.clear();
            return;
        }
    } else {
        // Points that come in order see a cone face of the last addition,
        // and would hold faces of the front that every addition rebuilds:
        // they are found by the walk, with no graph.
        if (engine.looked_up_waiting >= 32 && 4 * __builtin_popcount(engine.recent_cone_hits) >= 3 * 32) {
            engine.walking = true;
            engine.walk_start = faces;  // a face of the hull now; the walk's grid is laid on first use
            DropPlaneColumns();
            return;
        }
        // Once most points looked up lie inside, each walks the whole table.
        if (2 * inside <= window) {
            if (engine.graph_declined || now < search_policy.postpone_factor * graph_faces) return;
            if (vertices_made <= engine.looked_up + now) {  // few points left
                engine.graph_declined = true;
                return;
            }
        }
        by_direction = true;
    }
    engine.stats.graph_faces = now;
    BuildConflicts(by_direction);
    // From here on the graph, or the walk, finds the faces a point sees: the
    // columns, kept up for every face made and removed, would serve the rare
    // point the graph does not hold.
    DropPlaneColumns();
}

}  // namespace

Bool AddOne(tVertex p)
{
    engine.seen.clear();
    engine.doomed.clear();
    engine.horizon.clear();
    engine.cone.clear();
    engine.tracked = false;
    const uint64_t started = FindingClock();

    // Until the hull is a solid (the first addition) a plain walk; then the
    // plane table, and once the hull has many faces the conflict graph, or
    // the walk towards the point once the graph is given up.
    if (engine.solid) {
        if (!engine.planes_ready) {
            // Until the graph is built again, points walk the table's columns.
            if (!engine.walking) KeepPlaneColumns();
            planes.small = true;
            InnerBox& box = engine.box;
            std::copy(faces->vertex[0]->v, faces->vertex[0]->v + 3, box.hull_lo);
            std::copy(faces->vertex[0]->v, faces->vertex[0]->v + 3, box.hull_hi);
            tFace f = faces;
            do {
                SetPlane(f);
                SetAdjacent(f);
                for (tVertex v : f->vertex) box.Cover(v);
                f = f->next;
            } while (f != faces);
            PlaceCentre();
            engine.planes_ready = true;
        }
        BeforeAddition();
        if (!engine.graph_built && !engine.walking) {
            ++engine.looked_up;
            MaybeBuildConflicts();
        }
    }
    if (KnownToGraph(p)) {
        tFace start = ConflictOf(p);
        if (!start) return SeesNothing(p, started);
        SeenFrom(start, p);
    } else if (engine.planes_ready) {
        // Until the graph is built, whether the points lie inside.
        const bool counted = !engine.graph_built && !engine.walking;
        if (counted) engine.recent_inside <<= 1;
        tFace start = nullptr;
        if (!engine.box.Contains(p->v)) {
            // A point the graph does not hold while it is kept (the one being
            // added as the graph is built, or one made since) walks the plane
            // table: laying out the walk's grid would cost a pass over all
            // points. While the graph waits for a larger hull, points that
            // come in order see a cone face of the last addition.
            if (engine.walking) {
                start = FaceSeenByWalk(p);
            } else {
                if (counted && engine.stats.graph_postponed) {
                    ++engine.looked_up_waiting;
                    engine.recent_cone_hits <<= 1;
                    for (tFace c : engine.recent_cone)
                        if (Sees(NodeOf(c), p)) {
                            start = c;
                            engine.recent_cone_hits |= 1;
                            break;
                        }
                }
                if (!start) start = FirstFaceSeen(p);
            }
        }
        if (!start) {
            if (counted) engine.recent_inside |= 1;
            return SeesNothing(p, started);
        }
        SeenFrom(start, p);
    } else {
        SeenByWalk(p);
        if (engine.seen.empty()) return SeesNothing(p, started);
    }
    engine.stats.finding_time += FindingClock() - started;
    engine.unseen_point = nullptr;
    engine.tracked = true;
    engine.box.grown = true;
    engine.box.Cover(p);

    FindHorizon();
    for (tEdge e : engine.horizon) {
        e->newface = MakeConeFace(e, p);
        PushOrDie(engine.cone, e->newface);
    }
    engine.stats.faces_made += engine.cone.size();

    // What the search needs of the new faces: their planes and neighbours,
    // and the points of the removed faces passed on to them; the removed
    // faces leave the plane table.
    const uint64_t passing = FindingClock();
    for (tFace c : engine.cone) SetPlane(c);
    if (engine.planes_ready)
        for (tFace c : engine.cone) LinkCone(c);
    if (engine.graph_built) {
        PassOnConflicts(p);
        if (HandOversCostTooMuch()) GiveUpConflicts();
        // The next point to be added is nearly always p's successor: the
        // face it holds is fetched while the lists are cleaned up.
        if (KnownToGraph(p->next))
            if (tFace next = ConflictOf(p->next)) __builtin_prefetch(&NodeOf(next)->tested);
    }
    // Only the walk starts from the last cone (the graph may have been given
    // up just now, for the next point).
    if (engine.planes_ready && engine.walking) {
        SetWalkStart(engine.cone, p);
    } else if (engine.stats.graph_postponed && !engine.graph_built) {
        try {
            engine.recent_cone.assign(engine.cone.begin(), engine.cone.end());
        } catch (const std::bad_alloc&) {
            HullFatal(OUT_OF_MEMORY_MESSAGE);
        }
    }
    for (tFace f : engine.seen) TakeFromTable(f);
    engine.stats.finding_time += FindingClock() - passing;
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
