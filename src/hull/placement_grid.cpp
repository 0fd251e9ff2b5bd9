// The placement grid. Its cells are the leaves of an octree over a box,
// classified from the root down against the planes of the hull's faces: a
// plane with the whole box below it is no matter for any point of the box
// or its parts; one with the whole box beyond it is seen by all of them;
// only the planes that cut the box are handed down to its eighths. A point
// is outside the hull exactly when it is beyond some plane, so a cell that
// no plane cuts lies inside, and a point of any other cell is outside
// exactly when it is beyond one of the cell's few planes. Near the surface
// a small box is cut by the planes of the faces close by alone, and most
// boxes lie wholly inside or wholly beyond a face.
//
// The tests are the planes' own integers at the integer corners of the
// boxes, so every answer is exact.
#include "hull/placement_grid.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <new>
#include <numeric>

#include "hull/engine_state.h"
#include "hull/hull.h"
#include "hull/nodes.h"

namespace {

// About this many points a cell, and at most 2^kMaxBits cells a side.
constexpr std::size_t kPointsPerCell = 4;
constexpr int kMaxBits = 6;
// Planes a box may keep without being cut into eighths.
constexpr std::size_t kFewPlanes = 3;

// A plane for the box tests, in integers: for a box of centre c and half
// sides h, n . x ranges over n . c +- |n| . h; twice that is an integer, in
// 128 bits, since on the finest grid it may reach 2^64.
typedef __int128 Wide;
struct BoxPlane {
    int64_t n[3], size[3];  // size: |n|
    Wide twice_d;
    double inverse_length;  // 1 / the length of n
};

struct Classifier {
    PlacementGrid& grid;
    std::vector<BoxPlane> plane;             // grid.planes in integers
    std::vector<std::vector<uint32_t>> cut;  // the planes cutting the box, by level

    // Every cell of the box at `at`, 2^level boxes a side, gets cell.
    void Fill(int level, const int at[3], PlacementGrid::Cell cell) {
        const int span_bits = grid.bits - level, n = 1 << span_bits;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                std::size_t c = ((std::size_t(at[0] << span_bits) + x) << (2 * grid.bits)) |
                                ((std::size_t(at[1] << span_bits) + y) << grid.bits) | std::size_t(at[2] << span_bits);
                std::fill_n(grid.cells.begin() + std::ptrdiff_t(c), n, cell);
            }
    }

    PlacementGrid::Cell NewCell(const uint32_t* planes, std::size_t count) {
        const PlacementGrid::Cell cell{uint32_t(grid.index.size()), uint32_t(count)};
        grid.index.insert(grid.index.end(), planes, planes + count);
        return cell;
    }

    void Classify(int level, const int at[3], const std::vector<uint32_t>& planes) {
        // The box's integer points: twice its centre and its side. Only the
        // part within the grid's own box holds points: a box reaching past
        // it would be cut by the planes of the hull's flat sides there, on
        // which the points of many sets lie.
        int64_t twice_centre[3], side[3];
        for (int k = 0; k < 3; ++k) {
            const int size_bits = grid.bits - level + grid.shift[k];
            const int64_t lo = grid.lo[k] + (int64_t(at[k]) << size_bits);
            const int64_t hi = std::min<int64_t>(lo + (int64_t(1) << size_bits) - 1, grid.hi[k]);
            if (hi < lo) return;  // no point lies there
            side[k] = hi - lo;
            twice_centre[k] = lo + hi;
        }
        std::vector<uint32_t>& cutting = cut[std::size_t(level)];
        cutting.clear();
        for (uint32_t i : planes) {
            const BoxPlane& p = plane[i];
            const Wide mid =
                Wide(p.n[0]) * twice_centre[0] + Wide(p.n[1]) * twice_centre[1] + Wide(p.n[2]) * twice_centre[2];
            const Wide spread = Wide(p.size[0]) * side[0] + Wide(p.size[1]) * side[1] + Wide(p.size[2]) * side[2];
            if (mid - spread > p.twice_d) {  // the whole box is beyond the plane
                Fill(level, at, NewCell(&i, 1));
                return;
            }
            if (mid + spread > p.twice_d) cutting.push_back(i);
        }
        if (cutting.empty()) return;  // inside: the cells list no face
        // A few planes are as quickly tested as a finer cell is found.
        if (level == grid.bits || cutting.size() <= kFewPlanes) {
            // The plane the box's centre lies farthest beyond first: a point
            // of the box outside the hull most likely sees that one, and its
            // look-up ends at the first plane it is beyond.
            if (cutting.size() > kFewPlanes) {
                std::size_t best = 0;
                double farthest = -HUGE_VAL;
                for (std::size_t k = 0; k < cutting.size(); ++k) {
                    const BoxPlane& p = plane[cutting[k]];
                    const Wide mid = Wide(p.n[0]) * twice_centre[0] + Wide(p.n[1]) * twice_centre[1] +
                                     Wide(p.n[2]) * twice_centre[2];
                    const double beyond = double(mid - p.twice_d) * p.inverse_length;
                    if (beyond > farthest) farthest = beyond, best = k;
                }
                std::swap(cutting[0], cutting[best]);
            }
            Fill(level, at, NewCell(cutting.data(), cutting.size()));
            return;
        }
        for (int child = 0; child < 8; ++child) {
            const int next[3] = {2 * at[0] + (child >> 2 & 1), 2 * at[1] + (child >> 1 & 1), 2 * at[2] + (child & 1)};
            Classify(level + 1, next, cutting);
        }
    }
};

}  // namespace

void BuildPlacementGrid(PlacementGrid& grid, const int lo[3], const int hi[3], std::size_t n) {
    grid.bits = 0;
    while (grid.bits < kMaxBits && (std::size_t(1) << (3 * (grid.bits + 1))) * kPointsPerCell <= n) ++grid.bits;
    for (int k = 0; k < 3; ++k) {
        grid.lo[k] = lo[k];
        grid.hi[k] = hi[k];
        grid.shift[k] = 0;
        while (((hi[k] - lo[k]) >> grid.shift[k]) >= (1 << grid.bits)) ++grid.shift[k];
    }
    try {
        grid.cells.assign(std::size_t(1) << (3 * grid.bits), PlacementGrid::Cell{});
        grid.index.clear();
        grid.planes = PlanesOfFaces();
        std::vector<uint32_t> all(grid.planes.size());
        std::iota(all.begin(), all.end(), 0);
        Classifier classify{grid, {}, std::vector<std::vector<uint32_t>>(std::size_t(grid.bits) + 1)};
        for (const FacePlane& p : grid.planes) {
            const tFaceNode* node = NodeOf(p.face);
            BoxPlane b{};
            for (int k = 0; k < 3; ++k) b.n[k] = node->n[k], b.size[k] = node->n[k] < 0 ? -node->n[k] : node->n[k];
            b.twice_d = 2 * Wide(node->d);
            b.inverse_length = 1 / std::sqrt(p.n[0] * p.n[0] + p.n[1] * p.n[1] + p.n[2] * p.n[2]);
            classify.plane.push_back(b);
        }
        const int root[3] = {0, 0, 0};
        classify.Classify(0, root, all);
    } catch (const std::bad_alloc&) {
        HullFatal(OUT_OF_MEMORY_MESSAGE);
    }
}
