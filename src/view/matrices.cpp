#include "view/matrices.h"

#include <functional>
#include <unordered_map>

#include "hull/hull.h"
#include "view/fit.h"
#include "view/view.h"

ViewMatrices matrices;

void reset_view_matrices() { matrices = ViewMatrices{}; }

namespace {
// A vertex's coordinates in the matrix: as they are, or fitted.
void matrix_coordinates(const tVertex p, double out[3]) {
    if (view_fit.active)
        fitted_coordinates(p->v, out);
    else
        for (int k = 0; k < 3; ++k) out[k] = p->v[k];
}

void put_vertex(int col, const tVertex p) {
    double c[3];
    matrix_coordinates(p, c);
    matrices.vertex.reserve_columns(static_cast<std::size_t>(col) + 1);
    matrices.vertex[0][col] = c[0];
    matrices.vertex[1][col] = c[1];
    matrices.vertex[2][col] = c[2];
    matrices.vertex[3][col] = 1;
}
}  // namespace

namespace {
// Coordinates as a key: the same for values that compare equal (0 and -0).
struct CoordinateKey {
    double c[3];
    bool operator==(const CoordinateKey& o) const { return c[0] == o.c[0] && c[1] == o.c[1] && c[2] == o.c[2]; }
};
struct CoordinateHash {
    std::size_t operator()(const CoordinateKey& k) const {
        std::size_t h = 0;
        for (double v : k.c) h = h * 1000003u ^ std::hash<double>()(v + 0.0);
        return h;
    }
};
}  // namespace

// Vertices take the columns of the vertex matrix in the order a walk over
// the faces first meets them, identified by their coordinates; faces take the
// columns of the face matrix in list order. Each coordinate triple has one
// column, found through a table (a hull of a million points has about as
// many vertices).
void build_matrices() {
    tFace f = faces;
    if (f == nullptr) {
        matrices.last_vertex = matrices.last_face = -1;
        return;
    }
    int k = 2;
    std::unordered_map<CoordinateKey, int, CoordinateHash> column;
    for (int i = 0; i < 3; ++i) {
        put_vertex(i, f->vertex[i]);
        double c[3];
        matrix_coordinates(f->vertex[i], c);
        // The first face's corners are put as they are; a later search finds
        // the last column holding the same coordinates.
        column[CoordinateKey{{c[0], c[1], c[2]}}] = i;
    }
    matrices.face.reserve_columns(1);
    matrices.face[0][0] = 3;
    matrices.face[1][0] = 0;
    matrices.face[2][0] = 1;
    matrices.face[3][0] = 2;

    f = f->next;
    matrices.last_face = 0;
    while (f != faces) {
        ++matrices.last_face;
        matrices.face.reserve_columns(static_cast<std::size_t>(matrices.last_face) + 1);
        matrices.face[0][matrices.last_face] = 3;
        for (int i = 0; i < 3; ++i) {
            double c[3];
            matrix_coordinates(f->vertex[i], c);
            const auto [at, added] = column.try_emplace(CoordinateKey{{c[0], c[1], c[2]}}, k + 1);
            if (added) {
                ++k;
                put_vertex(k, f->vertex[i]);
            }
            const int p = at->second;
            matrices.face[i + 1][matrices.last_face] = p;
        }
        f = f->next;
    }
    matrices.last_vertex = k;
}
