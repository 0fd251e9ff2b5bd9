// The conflict graph: every point not yet added holds one face of the hull
// that it sees, or is known to lie inside the hull; each face lists the
// points that hold it. An addition then finds the faces its point sees by
// walking from that one face across edges (the faces a point outside a
// convex hull sees are edge-connected), and only the points of the faces it
// removes need a new face. For those, the cone faces are all there is to try:
// a point that saw a removed face but sees no cone face lies inside the new
// hull (between the new point and the horizon), and the hull only grows.
// The arithmetic is exact, so the faces found are exactly those a walk over
// the whole face list would find.
//
// Points that come sorted (loop order and its reverse) all hold faces of the
// hull's front, which nearly every addition rebuilds, so they are passed on
// again and again. Once the plane tests of a window of recent additions
// outnumber by far what points spread as a shuffled order spreads them would
// cost, and the lists' own work (search_policy), it is given up for the rest
// of the hull, and each point's face is found by the walk towards it
// (ray_walk.cpp) instead.
#include "hull/conflicts.h"

#include <algorithm>
#include <array>
#include <new>

#include "hull/direction_grid.h"
#include "hull/engine_state.h"
#include "hull/hull.h"
#include "hull/nodes.h"
#include "hull/placement_grid.h"
#include "hull/predicates.h"

namespace {

// No cell: beyond the placement grid, or the direction grid's centre.
constexpr std::size_t kNoCell = SIZE_MAX;

// q takes face f, or none (NULL) when it is inside the hull.
void Hold(const tPendingPoint& q, tFace f) {
    if (f) NodeOf(f)->conflicts.Push(q);
    engine.conflict[q.id] = f;
}

// True when no corner of [lo, hi] sees a face: the hull, being convex,
// then holds the whole box. Of the eight corners, the one farthest along a
// face's normal is the one that sees it if any does, so each face takes one
// test, from its own plane.
bool InsideHull(const int lo[3], const int hi[3]) {
    for (tFace f : planes.face) {
        const tFaceNode* node = NodeOf(f);
        int64_t reach = 0;
        for (int k = 0; k < 3; ++k) reach += node->n[k] * (node->n[k] > 0 ? hi[k] : lo[k]);
        if (reach > node->d) return false;
    }
    return true;
}

// Shrinks the bounding box of the hull by growing margins until it fits
// inside; keeps the result if it is larger than the box held.
void TryLargerBox(InnerBox& box) {
    for (int share : {64, 32, 16, 8, 4}) {  // margins of 1/64 .. 1/4, at least 1
        InnerBox b;
        b.valid = true;
        for (int k = 0; k < 3; ++k) {
            int m = (box.hull_hi[k] - box.hull_lo[k]) / share + 1;
            b.lo[k] = box.hull_lo[k] + m;
            b.hi[k] = box.hull_hi[k] - m;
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

// Places every point not yet added on a face it sees, or finds it inside:
// cell_of(v) is the cell of a grid that v's answer is looked up in (or
// kNoCell), fetch(cell) fetches it, seen_in(cell, b) gives the answer. The
// points are looked up a batch at a time, after the walk over their records,
// which fetches their cells: the records of a large set stream through the
// caches, and the cells of points in a shuffled order are far apart.
template <typename CellOf, typename Fetch, typename SeenIn>
void PlacePoints(CellOf cell_of, Fetch fetch, SeenIn seen_in) {
    constexpr std::size_t kBatch = 1024;
    struct Batched {
        tVertex v;
        std::size_t cell;
    } batch[kBatch];
    std::size_t batched = 0;
    auto place = [&] {
        for (std::size_t i = 0; i < batched; ++i) {
            tVertex b = batch[i].v;
            // A point made since the table was laid out may lie beyond the
            // 16 bits its doubles are exact for.
            const tFace seen = planes.narrow && !Narrow(b->v) ? FirstFaceSeen(b) : seen_in(batch[i].cell, b);
            if (seen) {
                const uint32_t entry = uint32_t(engine.conflict.size());
                engine.conflict.push_back(seen);
                b->graph_entry = 2 + entry;
                NodeOf(seen)->conflicts.Push(tPendingPoint{{b->v[0], b->v[1], b->v[2]}, entry});
                ++engine.stats.placed;
            }
        }
        batched = 0;
    };
    ListForEach(vertices, [&](tVertex v) {
        // Records made in order lie in order: the ones ahead are fetched
        // while this one is looked at, rather than one after the other.
        __builtin_prefetch(reinterpret_cast<const char*>(v) + 16 * sizeof(tVertexNode));
        // A point added before, or being added now, is not the graph's, even
        // if a graph built earlier for this hull held it.
        v->graph_entry = v->mark ? 0 : 1;
        if (!v->mark && !engine.box.Contains(v->v)) {
            const std::size_t cell = cell_of(v->v);
            if (cell != kNoCell) fetch(cell);
            batch[batched++] = {v, cell};
            if (batched == kBatch) place();
        }
    });
    place();
}

}  // namespace

void BeforeAddition() {
    // Between two additions, the lists are a closed hull: the time to check
    // a larger box, at doubling intervals and only if the hull has grown.
    InnerBox& box = engine.box;
    if (++box.additions >= box.next_attempt) {
        box.next_attempt *= 2;
        if (box.grown) TryLargerBox(box);
        box.grown = false;
    }
}

void BuildConflicts(bool by_direction) {
    // The larger the box, the fewer points need looking up.
    if (engine.box.grown) TryLargerBox(engine.box);
    engine.box.grown = false;
    ListForEach(faces, [&](tFace f) { NodeOf(f)->conflicts.size = 0; });

    // Entries only for the points outside the hull (in most sets a few), in
    // room for all, so that the list never grows: only the pages used are
    // ever touched.
    try {
        engine.conflict.clear();
        engine.conflict.reserve(vertices_made);
    } catch (const std::bad_alloc&) {
        HullFatal(OUT_OF_MEMORY_MESSAGE);
    }
    if (by_direction) {
        // Points from the centre in every direction, most of them outside
        // (see DirectionGrid): one look-up and a few tests each.
        DirectionGrid grid;
        BuildDirectionGrid(grid);
        PlacePoints([&](const tCoord v[3]) { return DirectionCell(grid, v); },
                    [&](std::size_t cell) { __builtin_prefetch(&grid.first[cell]); },
                    [&](std::size_t cell, tVertex b) {
                        return cell != kNoCell ? FaceSeenInDirection(grid, cell, b->v)
                                               : nullptr;  // the centre is inside
                    });
    } else {
        // Each point is looked up in a grid over the hull's bounding box,
        // whose cells know the few faces their points may see, rather than
        // walking the plane table: most points of a large set lie inside,
        // and would test every plane. Points in the box are inside; those
        // beyond the grid are outside and see many faces, which the plane
        // table soon comes to.
        PlacementGrid grid;
        BuildPlacementGrid(grid, engine.box.hull_lo, engine.box.hull_hi, vertices_made);
        PlacePoints([&](const tCoord v[3]) { return grid.Covers(v) ? CellNumber(grid, v) : kNoCell; },
                    [&](std::size_t cell) { __builtin_prefetch(&grid.cells[cell]); },
                    [&](std::size_t cell, tVertex b) {
                        return cell != kNoCell ? FaceSeenInCell(grid, grid.cells[cell], b->v) : FirstFaceSeen(b);
                    });
    }
    engine.hand_over = HandOverWindow{};
    engine.hand_over.held = engine.conflict.size();
}

void GiveUpConflicts() {
    ListForEach(faces, [&](tFace f) { ForgetConflicts(f); });
    engine.stats.graph_given_up = true;
    FreePendingBlocks();
}

void SeenFrom(tFace start, tVertex p) {
    std::vector<tFace>& seen = engine.seen;
    const uint64_t search = ++engine.search;
    // The points of the faces seen are passed on once the cone is made: their
    // lists are fetched meanwhile.
    start->visible = TRUE;
    __builtin_prefetch(NodeOf(start)->conflicts.at);
    NodeOf(start)->tested = search;
    PushOrDie(seen, start);
    // seen is its own work list: each face in it is looked across once.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        for (tFace g : NodeOf(seen[i])->adjacent) {
            tFaceNode* node = NodeOf(g);
            if (node->tested == search) continue;
            node->tested = search;
            if (Sees(node, p)) {
                __builtin_prefetch(node->conflicts.at);
                g->visible = TRUE;
                PushOrDie(seen, g);
            }
        }
    }
}

void PassOnConflicts(tVertex p) {
    // p's own entry, if it has one: p lies in the list of the first face it
    // saw, and is kept there as a point inside, whose entry names no face.
    const uint32_t pid = p->graph_entry >= 2 ? p->graph_entry - 2 : UINT32_MAX;
    std::vector<ConePlane>& cone_planes = engine.cone_planes;
    cone_planes.clear();
    for (tFace c : engine.cone) {
        const tFaceNode* node = NodeOf(c);
        PushOrDie(cone_planes, ConePlane{{node->n[0], node->n[1], node->n[2]}, node->d});
    }
    const std::size_t h = cone_planes.size();
    // Copies, which the points appended to the cone's lists cannot change
    // (the compiler would read the originals again after every one).
    const ConePlane* planes = cone_planes.data();
    const InnerBox box = engine.box;
    uint64_t passed = 0, tests = 0, released = 0, taken_on = 0;
    for (tFace f : engine.seen) {
        const tPendingList list = NodeOf(f)->conflicts;
        released += list.size;
        // Points of one face lie close together: the cone face the last one
        // took is tried first.
        std::size_t hit = 0;
        for (uint32_t i = 0; i < list.size; ++i) {
            const tPendingPoint q = list.at[i];
            // The point's entry is written once: the cone face it takes, or
            // none when it is inside.
            tFace taken = nullptr;
            if (q.id != pid && !box.Contains(q.v)) {
                const int64_t x = q.v[0], y = q.v[1], z = q.v[2];
                ++passed;
                std::size_t t = 0;
                for (std::size_t j = hit; t < h; ++t, j = j + 1 == h ? 0 : j + 1) {
                    const ConePlane& c = planes[j];
                    if (c.n[0] * x + c.n[1] * y + c.n[2] * z > c.d) {
                        taken = engine.cone[j];
                        hit = j;
                        break;
                    }
                }
                tests += t < h ? t + 1 : h;
            }
            taken_on += taken != nullptr;
            Hold(q, taken);
        }
        ForgetConflicts(f);
    }
    engine.stats.hand_overs += passed;
    engine.stats.hand_over_tests += tests;

    // The window: faces_before counts the hull's faces before the cone.
    HandOverWindow& w = engine.hand_over;
    const std::size_t faces_before = ::planes.face.size() - engine.cone.size();
    if (faces_before) w.allowance += double(w.held) * double(engine.seen.size()) / double(faces_before);
    w.allowance += double(engine.cone.size() + engine.seen.size());
    w.held = w.held + taken_on - released;
    w.tests += tests;
    ++w.additions;
}

bool HandOversCostTooMuch() {
    // Checked after every addition, so that a burst of hand-overs is cut
    // short; the window starts again once full.
    HandOverWindow& w = engine.hand_over;
    const bool too_much =
        double(w.tests) > double(search_policy.give_up_share) * w.allowance + double(search_policy.give_up_slack);
    if (w.additions >= search_policy.give_up_window) w = HandOverWindow{w.held};
    return too_much;
}

bool KnownToGraph(tVertex p) { return engine.finder == Finder::Graph && p->graph_entry != 0; }

tFace ConflictOf(tVertex p) {
    const uint32_t entry = p->graph_entry;
    return entry >= 2 ? engine.conflict[entry - 2] : nullptr;
}
