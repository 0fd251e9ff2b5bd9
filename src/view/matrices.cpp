#include "view/matrices.h"

#include "hull/hull.h"
#include "view/view.h"

ViewMatrices matrices;

void reset_view_matrices() { matrices = ViewMatrices{}; }

namespace {
void put_vertex(int col, const tVertex p) {
    matrices.vertex.reserve_columns(static_cast<std::size_t>(col) + 1);
    matrices.vertex[0][col] = p->v[0];
    matrices.vertex[1][col] = p->v[1];
    matrices.vertex[2][col] = p->v[2];
    matrices.vertex[3][col] = 1;
}
}  // namespace

// Vertices take the columns of the vertex matrix in the order a walk over
// the faces first meets them, identified by their coordinates; faces take the
// columns of the face matrix in list order.
void build_matrices() {
    tFace f = faces;
    if (f == nullptr) {
        matrices.last_vertex = matrices.last_face = -1;
        return;
    }
    int k = 2;
    for (int i = 0; i < 3; ++i) put_vertex(i, f->vertex[i]);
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
            const double x = f->vertex[i]->v[0];
            const double y = f->vertex[i]->v[1];
            const double z = f->vertex[i]->v[2];
            int p = -1;
            for (int j = 0; j <= k; ++j)
                if (matrices.vertex[0][j] == x && matrices.vertex[1][j] == y && matrices.vertex[2][j] == z)
                    p = j;
            if (p == -1) {
                ++k;
                put_vertex(k, f->vertex[i]);
                p = k;
            }
            matrices.face[i + 1][matrices.last_face] = p;
        }
        f = f->next;
    }
    matrices.last_vertex = k;
}
