/*
 * Draws the outline of each face in the face matrix, hidden ones too, by looking up its corners'
 * columns in the vertex matrix; build_matrices must have filled both.
 */
#include "platform/graphics.h"
#include "view/axes.h"
#include "view/fit.h"
#include "view/matrices.h"
#include "view/view.h"

// Mapping A of mapped_x/mapped_y gives the same pixels as screen_x/screen_y.
void draw_matrix_wireframe() {
    const FitClip clip;
    draw_axes(MAPPING_A);
    for (int j = 0; j <= matrices.last_face; ++j) {
        setcolor(j % 15 + 1);
        const int nj = static_cast<int>(matrices.face[0][j]);
        // Starting at the last corner closes the outline: a triangle's sides run 3-1, 1-2, 2-3.
        int vj = static_cast<int>(matrices.face[nj][j]);
        ScreenPoint s =
            perspective_point(matrices.vertex[0][vj], matrices.vertex[1][vj], matrices.vertex[2][vj], MAPPING_A);
        moveto(s.x, s.y);
        for (int i = 1; i <= nj; ++i) {
            vj = static_cast<int>(matrices.face[i][j]);
            s = perspective_point(matrices.vertex[0][vj], matrices.vertex[1][vj], matrices.vertex[2][vj], MAPPING_A);
            lineto(s.x, s.y);
        }
    }
}
