#include <cmath>

#include "platform/graphics.h"
#include "view/matrices.h"
#include "view/view.h"

// One step of about 45 degrees about the given axis through the origin; any
// other value leaves the vertex matrix as it is.
void rotate_step(int axis) {
    const double t = 0.785398163397425;
    setcolor(CYAN);

    double M[4][4] = {};
    for (int j = 0; j < 4; ++j) M[j][j] = 1;
    switch (axis) {
        case AXIS_OY:
            M[0][0] = std::cos(t);
            M[0][2] = -std::sin(t);
            M[2][0] = std::sin(t);
            M[2][2] = std::cos(t);
            break;
        case AXIS_OZ:
            M[0][0] = std::cos(t);
            M[1][1] = std::cos(t);
            M[0][1] = -std::sin(t);
            M[1][0] = std::sin(t);
            break;
        case AXIS_OX:
            M[1][1] = std::cos(t);
            M[1][2] = -std::sin(t);
            M[2][1] = std::sin(t);
            M[2][2] = std::cos(t);
            break;
        default: break;
    }

    // VT = M * vertex matrix over the used columns, each sum in row order
    // k = 0..3 over M's non-zero entries only: a zero entry adds nothing, so
    // the values are those of the whole sum (a zero at most changes its
    // sign), at a quarter of the work, which counts for a large hull turned
    // an hour long. Column by column, in place.
    struct Term {
        int k;
        double m;
    };
    Term terms[4][4];
    int count[4] = {};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            if (M[i][k] != 0) terms[i][count[i]++] = Term{k, M[i][k]};
    double* rows[4];
    for (int i = 0; i < 4; ++i) rows[i] = matrices.vertex[i].data();
    for (int j = 0; j <= matrices.last_vertex; ++j) {
        const double v[4] = {rows[0][j], rows[1][j], rows[2][j], rows[3][j]};
        for (int i = 0; i < 4; ++i) {
            const Term* term = terms[i];
            double sum = count[i] > 0 ? term[0].m * v[term[0].k] : 0;
            for (int t = 1; t < count[i]; ++t) sum = sum + term[t].m * v[term[t].k];
            rows[i][j] = sum;
        }
    }
}
