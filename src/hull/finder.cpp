// The finder of each addition: the face list, the plane table, the conflict
// graph or the walk, and the one decision that moves between them.
#include "hull/finder.h"

#include <algorithm>

#include "hull/conflicts.h"
#include "hull/engine_state.h"
#include "hull/nodes.h"
#include "hull/predicates.h"
#include "hull/ray_walk.h"

namespace {

// The faces across f's edges, from the edge records of a closed hull.
void SetAdjacent(tFace f) {
    for (int i = 0; i < 3; ++i) {
        const tEdge e = f->edge[i];
        NodeOf(f)->adjacent[i] = e->adjface[0] == f ? e->adjface[1] : e->adjface[0];
    }
}

// Every face's plane and neighbours, the hull's bounding box and the centre
// of the walk, from the lists; true when they had to be worked out (the
// first time, or after records were changed behind the engine's back).
bool PrepareTable() {
    if (engine.planes_ready) return false;
    // Until a graph is built again, points walk the table's columns.
    if (engine.finder != Finder::Walk) KeepPlaneColumns();
    planes.small = true;
    // Whether the doubles of the table are exact (for points within 16 bits,
    // which each search checks): SetPlane clears it for a corner beyond.
    planes.narrow = true;
    InnerBox& box = engine.box;
    std::copy(faces->vertex[0]->v, faces->vertex[0]->v + 3, box.hull_lo);
    std::copy(faces->vertex[0]->v, faces->vertex[0]->v + 3, box.hull_hi);
    ListForEach(faces, [&](tFace f) {
        SetPlane(f);
        SetAdjacent(f);
        for (tVertex v : f->vertex) box.Cover(v);
    });
    PlaceCentre();
    engine.planes_ready = true;
    return true;
}

// In a table state, once the hull has grown large enough (see SearchPolicy):
// the graph built, at once or later, or the walk for points that come in
// order.
Finder AfterTable(Finder now) {
    const std::size_t faces_now = planes.face.size(), graph_faces = search_policy.GraphFaces(vertices_made);
    if (faces_now < graph_faces) return now;
    // The last 32 points looked up, or as many as there were.
    const uint64_t window = std::min<uint64_t>(engine.looked_up, 32);
    const uint64_t inside = uint64_t(__builtin_popcount(engine.recent_inside & uint32_t((uint64_t(1) << window) - 1)));
    bool by_direction = false;
    if (now == Finder::Table) {
        if (window >= 8 && 32 * inside < uint64_t(search_policy.postpone_inside) * window) {
            engine.stats.graph_postponed = true;
            engine.recent_cone.clear();
            return Finder::TableWaiting;
        }
    } else {
        // Points that come in order see a cone face of the last addition,
        // and would hold faces of the front that every addition rebuilds:
        // they are found by the walk, with no graph.
        if (engine.looked_up_waiting >= 32 && 4 * __builtin_popcount(engine.recent_cone_hits) >= 3 * 32) {
            StartWalking(engine.cone);
            DropPlaneColumns();
            return Finder::Walk;
        }
        // Once most points looked up lie inside, each walks the whole table.
        if (2 * inside <= window) {
            if (now == Finder::TableDeclined || faces_now < search_policy.postpone_factor * graph_faces) return now;
            if (vertices_made <= engine.looked_up + faces_now) return Finder::TableDeclined;  // few points left
        }
        by_direction = true;
    }
    engine.stats.graph_faces = faces_now;
    BuildConflicts(by_direction);
    engine.graph_from = now;
    // From here on the graph, or the walk, finds the faces a point sees: the
    // columns, kept up for every face made and removed, would serve the rare
    // point the graph does not hold.
    DropPlaneColumns();
    return Finder::Graph;
}

Finder NextFinder(bool table_prepared) {
    Finder now = engine.finder;
    switch (now) {
        case Finder::FaceList:
            if (!engine.solid) return now;
            now = Finder::Table;
            break;
        case Finder::Graph:
            if (table_prepared) {
                // The records changed behind the graph's back: it knows them no more.
                now = engine.graph_from;
                break;
            }
            if (engine.hand_over.too_costly) {
                GiveUpConflicts();
                StartWalking(engine.cone);
                return Finder::Walk;
            }
            return now;
        case Finder::Walk: return now;
        case Finder::Table:
        case Finder::TableWaiting:
        case Finder::TableDeclined: break;
    }
    ++engine.looked_up;
    return AfterTable(now);
}

}  // namespace

void ChooseFinder() {
    bool prepared = false;
    if (engine.solid) {
        prepared = PrepareTable();
        BeforeAddition();
    }
    engine.finder = NextFinder(prepared);
}

tFace StartFace(tVertex p) {
    if (KnownToGraph(p)) return ConflictOf(p);
    // A point the graph does not hold while it is kept (the one being added
    // as the graph is built, or one made since) walks the plane table:
    // laying out the walk's grid would cost a pass over all points.
    const bool deciding = InTable(engine.finder);
    if (deciding) engine.recent_inside <<= 1;
    tFace start = nullptr;
    if (!engine.box.Contains(p->v)) {
        if (engine.finder == Finder::Walk) {
            start = FaceSeenByWalk(p);
        } else {
            // While the graph waits for a larger hull, points that come in
            // order see a cone face of the last addition.
            if (GraphWaits(engine.finder)) {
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
    if (!start && deciding) engine.recent_inside |= 1;
    return start;
}
