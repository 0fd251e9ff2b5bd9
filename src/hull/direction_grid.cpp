// The direction grid. Each face's cone is cut to the square pyramid of each
// side of the cube (slightly widened, so that a direction on the edge between
// two sides is in both), and the cells of the box around the cut polygon's
// central projection, widened by far more than any rounding, list the face's
// plane. A cell may so list a plane its directions miss, but never misses
// one they meet; the answers come from the planes' exact tests alone.
#include "hull/direction_grid.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "hull/engine_state.h"
#include "hull/hull.h"

namespace {

// Widening of the pyramids and of the boxes of the polygons, against rounding
// (which stays below 1e-12 here).
constexpr double kWiden = 1e-9, kMargin = 1e-7;

struct Vec {
    double x[3];
};

// A cone's cross-section, cut by up to four planes: at most seven corners.
struct Polygon {
    Vec at[8];
    int size = 0;

    // Keeps the part with n . x >= 0.
    void Cut(const double n[3]) {
        Polygon out;
        for (int i = 0; i < size; ++i) {
            const Vec& a = at[i];
            const Vec& b = at[(i + 1) % size];
            const double sa = n[0] * a.x[0] + n[1] * a.x[1] + n[2] * a.x[2];
            const double sb = n[0] * b.x[0] + n[1] * b.x[1] + n[2] * b.x[2];
            if (sa >= 0) out.at[out.size++] = a;
            if ((sa >= 0) != (sb >= 0)) {
                const double t = sa / (sa - sb);
                out.at[out.size++] = {
                    {a.x[0] + t * (b.x[0] - a.x[0]), a.x[1] + t * (b.x[1] - a.x[1]), a.x[2] + t * (b.x[2] - a.x[2])}};
            }
        }
        *this = out;
    }
};

// The axes across side s (axis s / 2): j and l.
constexpr int AcrossJ(int axis) { return axis == 0 ? 1 : 0; }
constexpr int AcrossL(int axis) { return axis == 2 ? 1 : 2; }

// The side a corner lies strictly inside the pyramid of, or -1 when it lies
// on the edge between two.
int StrictSide(const int64_t r[3]) {
    const int64_t a[3] = {std::llabs(r[0]), std::llabs(r[1]), std::llabs(r[2])};
    for (int axis = 0; axis < 3; ++axis)
        if (a[axis] > a[AcrossJ(axis)] && a[axis] > a[AcrossL(axis)]) return 2 * axis + (r[axis] < 0);
    return -1;
}

struct Rasteriser {
    int k;
    std::vector<std::pair<uint32_t, uint32_t>>& hits;  // (cell, plane)

    // Truncation is the floor here: below 0 it is clamped to 0 either way.
    int CellOf(double t) const { return std::clamp(int((t + 1) * 0.5 * k), 0, k - 1); }

    // The cells of side `side` over the box [lo, hi] of central projections.
    void Box(int side, const double lo[2], const double hi[2], uint32_t plane) {
        const int u0 = CellOf(lo[0] - kMargin), u1 = CellOf(hi[0] + kMargin);
        const int w0 = CellOf(lo[1] - kMargin), w1 = CellOf(hi[1] + kMargin);
        for (int u = u0; u <= u1; ++u)
            for (int w = w0; w <= w1; ++w) hits.push_back({uint32_t((side * k + u) * k + w), plane});
    }

    // The cells of side `side` that the triangle t of central projections
    // may meet: those of its box not wholly beyond one of its edges.
    void Triangle(int side, const double (&t)[3][2], uint32_t plane) {
        double lo[2], hi[2];
        for (int c = 0; c < 2; ++c) {
            lo[c] = std::min({t[0][c], t[1][c], t[2][c]}) - kMargin;
            hi[c] = std::max({t[0][c], t[1][c], t[2][c]}) + kMargin;
        }
        const double area = (t[1][0] - t[0][0]) * (t[2][1] - t[0][1]) - (t[2][0] - t[0][0]) * (t[1][1] - t[0][1]);
        const double turn = area >= 0 ? 1 : -1;
        const int u0 = CellOf(lo[0]), u1 = CellOf(hi[0]), w0 = CellOf(lo[1]), w1 = CellOf(hi[1]);
        const double size = 2.0 / k;
        for (int u = u0; u <= u1; ++u)
            for (int w = w0; w <= w1; ++w) {
                const double cu[2] = {-1 + u * size - kMargin, -1 + (u + 1) * size + kMargin};
                const double cw[2] = {-1 + w * size - kMargin, -1 + (w + 1) * size + kMargin};
                bool meets = true;
                for (int e = 0; e < 3 && meets; ++e) {
                    const double* a = t[e];
                    const double* b = t[(e + 1) % 3];
                    const double du = (b[0] - a[0]) * turn, dw = (b[1] - a[1]) * turn;
                    // The cell's corner farthest to the edge's inner side.
                    const double fu = dw < 0 ? cu[1] : cu[0], fw = du > 0 ? cw[1] : cw[0];
                    meets = du * (fw - a[1]) - dw * (fu - a[0]) >= 0;
                }
                if (meets) hits.push_back({uint32_t((side * k + u) * k + w), plane});
            }
    }

    // The box of the central projections of the corners on side `side`,
    // all of which lie on that side's half of space.
    void Project(int side, const Vec* corner, int n, uint32_t plane) {
        const int axis = side / 2, j = AcrossJ(axis), l = AcrossL(axis);
        const double sign = side % 2 ? -1 : 1;
        double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
        for (int i = 0; i < n; ++i) {
            const double along = sign * corner[i].x[axis];
            if (!(along > 0)) {  // a cut reached the centre: the whole side
                lo[0] = lo[1] = -1, hi[0] = hi[1] = 1;
                break;
            }
            const double u = corner[i].x[j] / along, w = corner[i].x[l] / along;
            lo[0] = std::min(lo[0], u), hi[0] = std::max(hi[0], u);
            lo[1] = std::min(lo[1], w), hi[1] = std::max(hi[1], w);
        }
        Box(side, lo, hi, plane);
    }

    // The cells of every side that the cone of the triangle r meets.
    void Face(const int64_t r[3][3], uint32_t plane) {
        Vec corner[3];
        for (int i = 0; i < 3; ++i)
            for (int c = 0; c < 3; ++c) corner[i].x[c] = double(r[i][c]);
        // Corners strictly inside one pyramid: so is the whole cone, and no
        // direction of it belongs to another side.
        const int side = StrictSide(r[0]);
        if (side >= 0 && StrictSide(r[1]) == side && StrictSide(r[2]) == side) {
            const int axis = side / 2, j = AcrossJ(axis), l = AcrossL(axis);
            const double sign = side % 2 ? -1 : 1;
            double t[3][2];
            for (int i = 0; i < 3; ++i) {
                const double along = sign * corner[i].x[axis];
                t[i][0] = corner[i].x[j] / along, t[i][1] = corner[i].x[l] / along;
            }
            return Triangle(side, t, plane);
        }
        for (int s = 0; s < 6; ++s) {
            const int axis = s / 2, j = AcrossJ(axis), l = AcrossL(axis);
            // The widened pyramid: sign x[axis] (1 + kWiden) >= +-x[j], +-x[l].
            double bound[4][3] = {};
            bool inside = true, outside = false;
            for (int b = 0; b < 4; ++b) {
                bound[b][axis] = (s % 2 ? -1 : 1) * (1 + kWiden);
                bound[b][b < 2 ? j : l] = b % 2 ? -1 : 1;
                int below = 0;
                for (const Vec& v : corner)
                    below += bound[b][0] * v.x[0] + bound[b][1] * v.x[1] + bound[b][2] * v.x[2] < 0;
                outside |= below == 3;
                inside &= below == 0;
            }
            if (outside) continue;
            Polygon p;
            std::copy(corner, corner + 3, p.at);
            p.size = 3;
            if (!inside)
                for (const double* n : bound)
                    if (p.Cut(n), p.size == 0) break;
            if (p.size > 0) Project(s, p.at, p.size, plane);
        }
    }
};

}  // namespace

void BuildDirectionGrid(DirectionGrid& grid) {
    try {
        std::copy(engine.centre, engine.centre + 3, grid.centre);
        // Faces in one plane (a flat side of the hull) are one plane: a point
        // beyond it sees them all.
        std::vector<std::pair<tFace, uint32_t>> face_plane;
        grid.planes = PlanesOfFaces(&face_plane);
        std::vector<uint32_t> faces_of(grid.planes.size(), 0);
        for (const auto& fp : face_plane) ++faces_of[fp.second];

        // About two cells a face.
        grid.k = std::max(1, int(std::ceil(std::sqrt(double(face_plane.size()) / 3))));
        const std::size_t cells = 6 * std::size_t(grid.k) * std::size_t(grid.k);
        std::vector<std::pair<uint32_t, uint32_t>> hits;
        hits.reserve(12 * face_plane.size());
        Rasteriser raster{grid.k, hits};
        for (const auto& [face, plane] : face_plane) {
            int64_t r[3][3];
            for (int i = 0; i < 3; ++i)
                for (int c = 0; c < 3; ++c) r[i][c] = 4 * int64_t(face->vertex[i]->v[c]) - grid.centre[c];
            raster.Face(r, plane);
        }
        // By cell; a plane of several faces once a cell.
        grid.first.assign(cells + 1, 0);
        for (const auto& h : hits) ++grid.first[h.first + 1];
        for (std::size_t i = 0; i < cells; ++i) grid.first[i + 1] += grid.first[i];
        std::vector<uint32_t> end(grid.first.begin(), grid.first.end() - 1);
        grid.index.resize(hits.size());
        uint32_t* index = grid.index.data();
        bool repeats = false;
        for (const auto& [cell, plane] : hits) {
            if (faces_of[plane] > 1) {
                uint32_t* from = index + grid.first[cell];
                if (std::find(from, index + end[cell], plane) != index + end[cell]) {
                    repeats = true;
                    continue;
                }
            }
            index[end[cell]++] = plane;
        }
        if (repeats) {  // close the gaps the repeated planes left
            std::size_t kept = 0;
            for (std::size_t c = 0; c < cells; ++c) {
                const uint32_t from = grid.first[c], to = end[c];
                grid.first[c] = uint32_t(kept);
                for (uint32_t i = from; i < to; ++i) index[kept++] = index[i];
            }
            grid.first[cells] = uint32_t(kept);
            grid.index.resize(kept);
        }
    } catch (const std::bad_alloc&) {
        HullFatal(OUT_OF_MEMORY_MESSAGE);
    }
}
