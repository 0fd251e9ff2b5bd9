#include "platform/graphics.h"
#include "view/axes.h"
#include "view/matrices.h"
#include "view/view.h"

// Mapping A of xe/ye gives the same pixels as XE/YE.
void desen() {
    draw_axes(MAPPING_A);
    for (int j = 0; j <= nf; ++j) {
        setcolor(j % 15 + 1);
        const int nj = static_cast<int>(F[0][j]);
        int vj = static_cast<int>(F[nj][j]);
        ScreenPoint s = perspective_point(V[0][vj], V[1][vj], V[2][vj], MAPPING_A);
        moveto(s.x, s.y);
        for (int i = 1; i <= nj; ++i) {
            vj = static_cast<int>(F[i][j]);
            s = perspective_point(V[0][vj], V[1][vj], V[2][vj], MAPPING_A);
            lineto(s.x, s.y);
        }
    }
}
