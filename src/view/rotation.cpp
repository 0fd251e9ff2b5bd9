#include <cmath>
#include <vector>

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
        default:
            break;
    }

    // VT = M * vertex matrix over the used columns, summed in row order k = 0..3.
    const std::size_t cols =
        static_cast<std::size_t>(matrices.last_vertex + 1 > 0 ? matrices.last_vertex + 1 : 0);
    std::vector<double> VT[4];
    for (auto& r : VT) r.resize(cols);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j <= matrices.last_vertex; ++j) {
            VT[i][j] = 0;
            for (int k = 0; k < 4; ++k) VT[i][j] = M[i][k] * matrices.vertex[k][j] + VT[i][j];
        }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j <= matrices.last_vertex; ++j) matrices.vertex[i][j] = VT[i][j];
}
