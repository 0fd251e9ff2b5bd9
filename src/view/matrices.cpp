#include "view/matrices.h"

#include "hull/hull.h"
#include "view/view.h"

Matrix4 V;
Matrix4 F;
int nv = 0;
int nf = 0;

void reset_matrices() {
    V = Matrix4{};
    F = Matrix4{};
    nv = 0;
    nf = 0;
}

namespace {
void put_vertex(int col, const tVertex p) {
    V.reserve_columns(static_cast<std::size_t>(col) + 1);
    V[0][col] = p->v[0];
    V[1][col] = p->v[1];
    V[2][col] = p->v[2];
    V[3][col] = 1;
}
}  // namespace

// Vertices take the columns of V in the order a walk over the faces first
// meets them, identified by their coordinates; faces take the columns of F in
// list order.
void calcule() {
    tFace f = faces;
    if (f == nullptr) {
        nv = nf = -1;
        return;
    }
    int k = 2;
    for (int i = 0; i < 3; ++i) put_vertex(i, f->vertex[i]);
    F.reserve_columns(1);
    F[0][0] = 3;
    F[1][0] = 0;
    F[2][0] = 1;
    F[3][0] = 2;

    f = f->next;
    nf = 0;
    while (f != faces) {
        ++nf;
        F.reserve_columns(static_cast<std::size_t>(nf) + 1);
        F[0][nf] = 3;
        for (int i = 0; i < 3; ++i) {
            const double x = f->vertex[i]->v[0];
            const double y = f->vertex[i]->v[1];
            const double z = f->vertex[i]->v[2];
            int p = -1;
            for (int j = 0; j <= k; ++j)
                if (V[0][j] == x && V[1][j] == y && V[2][j] == z) p = j;
            if (p == -1) {
                ++k;
                put_vertex(k, f->vertex[i]);
                p = k;
            }
            F[i + 1][nf] = p;
        }
        f = f->next;
    }
    nv = k;
}
