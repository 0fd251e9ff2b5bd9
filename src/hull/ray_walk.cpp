// The walk towards a point. The centre c lies strictly inside the hull, and
// the hull only grows, so it stays inside. Seen from c, the faces tile every
// direction once: the ray from c through p leaves the hull through a face f
// whose cone (c and its corners) holds p. If p is outside, it lies beyond
// the exit point, and so beyond the plane of every face through that point,
// f among them; if p is inside or on the surface, it sees no face at all.
//
// A point that sees a cone face of the last addition needs no walk (points
// that come in order lie close together). Otherwise the walk starts from the
// face where the last walk in the point's cell of a coarse grid ended, or
// else from one of the last point's cone faces, and crosses, from the face
// it stands on, an edge whose plane through c has p on the far side, until
// no edge has. The edge tried first is drawn at random, which keeps the walk
// from circling forever; a walk that still goes on longer than a few
// times the square root of the hull's faces hands the question to the
// plane table.
//
// Coordinates are taken four times, so that c, the mean of four corners, is
// an integer point: for 16-bit coordinates every term then stays below 2^18
// and the triple products below 2^57, exact in 64-bit integers; on a finer
// grid they are taken in 128 bits (TripleSign).
#include "hull/ray_walk.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "hull/engine_state.h"
#include "hull/hull.h"
#include "hull/nodes.h"
#include "hull/plane_table.h"
#include "hull/predicates.h"

namespace {

struct Vec {
    int64_t x, y, z;
};

Vec FromCentre(const tCoord v[3]) {
    const int64_t* c = engine.centre;
    return {4 * int64_t(v[0]) - c[0], 4 * int64_t(v[1]) - c[1], 4 * int64_t(v[2]) - c[2]};
}

// The sign of det(a, b, r): positive when r lies on the side of the plane
// through c, a and b that a face running from a to b covers.
int Side(const Vec& a, const Vec& b, const Vec& r, bool narrow) {
    const int64_t u[3] = {a.x, a.y, a.z}, w[3] = {b.x, b.y, b.z}, q[3] = {r.x, r.y, r.z};
    return TripleSign(u, w, q, narrow);
}

// The edge of f from a to b, in either direction.
tEdge EdgeBetween(tFace f, tVertex a, tVertex b) {
    for (tEdge e : f->edge)
        if ((e->endpts[0] == a && e->endpts[1] == b) || (e->endpts[0] == b && e->endpts[1] == a)) return e;
    return nullptr;
}

// The grid's cell of p, the grid laid out on first use over the points now
// in the vertex list (points made later fall in the border cells).
uint32_t HintCell(const tsVertex* p) {
    WalkHints& h = engine.hints;
    if (!h.bits) {
        int lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
        long n = 0;
        ListForEach(vertices, [&](tVertex v) {
            for (int k = 0; k < 3; ++k) lo[k] = std::min<int>(lo[k], v->v[k]), hi[k] = std::max<int>(hi[k], v->v[k]);
            ++n;
        });
        // About eight points a cell, at most 32 cells a side.
        h.bits = 1;
        while (h.bits < 5 && (1L << (3 * (h.bits + 1))) * 8 <= n) ++h.bits;
        for (int k = 0; k < 3; ++k) {
            h.lo[k] = lo[k];
            h.shift[k] = 0;
            while (((hi[k] - lo[k]) >> h.shift[k]) >= (1 << h.bits)) ++h.shift[k];
        }
        try {
            h.cells.assign(std::size_t(1) << (3 * h.bits), FaceHint{});
        } catch (const std::bad_alloc&) {
            HullFatal(OUT_OF_MEMORY_MESSAGE);
        }
    }
    uint32_t at = 0;
    for (int k = 0; k < 3; ++k) {
        const int c = std::clamp((p->v[k] - h.lo[k]) >> h.shift[k], 0, (1 << h.bits) - 1);
        at = (at << h.bits) | uint32_t(c);
    }
    return at;
}

// The cell that remembered f before forgets it: one cell a face, so that
// freeing the face clears the one hint that names it.
void Remember(uint32_t cell, tFace f) {
    std::vector<FaceHint>& cells = engine.hints.cells;
    tFaceNode* node = NodeOf(f);
    if (node->hint_cell == cell) return;
    if (node->hint_cell < cells.size() && cells[node->hint_cell].face == f) cells[node->hint_cell] = FaceHint{};
    cells[cell] = FaceHint{f, node->seq};
    node->hint_cell = cell;
}

tFace Recall(uint32_t cell) {
    const FaceHint& hint = engine.hints.cells[cell];
    return hint.face && NodeOf(hint.face)->seq == hint.seq ? hint.face : nullptr;
}

// How far a walk may go before the plane table answers instead: a walk
// towards a point crosses about the square root of the hull's faces on
// the way, and one that goes much farther is circling.
std::size_t WalkLimit(std::size_t faces) {
    std::size_t root = 1;
    while (root * root < faces) root *= 2;
    return std::min(faces, 64 + 8 * root);
}

}  // namespace

void PlaceCentre() {
    // Three corners of the first face and a corner of another face off its
    // plane: a tetrahedron inside the hull, whose centre lies strictly inside.
    tFace first = faces;
    tVertex off = nullptr;
    ListFind(faces, [&](tFace f) {
        for (tVertex v : f->vertex)
            if (!off && VolumeSign(first, v) != 0) off = v;
        return off != nullptr;
    });
    for (int k = 0; k < 3; ++k) {
        int64_t sum = 0;
        for (tVertex v : first->vertex) sum += v->v[k];
        engine.centre[k] = sum + (off ? off->v[k] : first->vertex[0]->v[k]);
    }
    engine.walk_start = faces;
    engine.recent_cone.clear();
}

void SetWalkStart(const std::vector<tFace>& cone, const tsVertex* p) {
    engine.walk_start = cone.front();
    if (engine.hints.bits) {
        // The cells that remembered a face p sees, which the clean-up frees,
        // take a cone face in its place: the cone covers what they saw.
        std::size_t next = 1;
        for (tFace f : engine.seen) {
            const uint32_t cell = NodeOf(f)->hint_cell;
            if (cell < engine.hints.cells.size() && engine.hints.cells[cell].face == f)
                Remember(cell, cone[next++ % cone.size()]);
        }
        Remember(HintCell(p), cone.front());
    }
    try {
        engine.recent_cone.assign(cone.begin(), cone.end());
    } catch (const std::bad_alloc&) {
        HullFatal(OUT_OF_MEMORY_MESSAGE);
    }
}

tFace FaceSeenByWalk(const tsVertex* p) {
    const Vec r = FromCentre(p->v);
    if (r.x == 0 && r.y == 0 && r.z == 0) return nullptr;  // p is the centre
    ++engine.stats.walks;
    // Points that come in order lie close to the last one added, and often
    // see one of its cone faces: no walk is needed then.
    for (tFace c : engine.recent_cone)
        if (Sees(NodeOf(c), p)) return c;
    const uint32_t cell = HintCell(p);
    tFace f = Recall(cell);
    if (!f) f = engine.walk_start;
    tEdge entered = nullptr;
    const std::size_t limit = WalkLimit(planes.face.size());
    const bool narrow = planes.narrow && Narrow(p->v);
    for (std::size_t steps = 0; steps <= limit; ++steps) {
        ++engine.stats.walk_steps;
        const Vec corner[3] = {FromCentre(f->vertex[0]->v), FromCentre(f->vertex[1]->v), FromCentre(f->vertex[2]->v)};
        engine.walk_random = engine.walk_random * 6364136223846793005ULL + 1442695040888963407ULL;
        const int first = int((engine.walk_random >> 33) % 3);
        tEdge cross = nullptr;
        for (int t = 0; t < 3 && !cross; ++t) {
            const int i = (first + t) % 3, j = (i + 1) % 3;
            if (Side(corner[i], corner[j], r, narrow) >= 0) continue;
            tEdge e = EdgeBetween(f, f->vertex[i], f->vertex[j]);
            if (e != entered) cross = e;
        }
        if (!cross) {
            engine.walk_start = f;
            Remember(cell, f);
            return Sees(NodeOf(f), p) ? f : nullptr;
        }
        entered = cross;
        f = cross->adjface[0] == f ? cross->adjface[1] : cross->adjface[0];
    }
    ++engine.stats.walk_fallbacks;
    return FirstFaceSeen(p);
}

void ForgetHint(tFace f) {
    std::vector<FaceHint>& cells = engine.hints.cells;
    const uint32_t cell = NodeOf(f)->hint_cell;
    if (cell < cells.size() && cells[cell].face == f) cells[cell] = FaceHint{};
}

void StartWalking(const std::vector<tFace>& cone) {
    if (cone.empty()) {
        engine.walk_start = faces;
        return;
    }
    engine.walk_start = cone.front();
    try {
        engine.recent_cone.assign(cone.begin(), cone.end());
    } catch (const std::bad_alloc&) {
        HullFatal(OUT_OF_MEMORY_MESSAGE);
    }
}
