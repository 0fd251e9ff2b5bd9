#include "hull/hull.h"
#include "platform/graphics.h"
#include "view/view.h"

// Each face in a colour of its own, 2, 3, ..., 15, 1, 2, ... in list order;
// a later face draws over the shared edges of an earlier one.
void draw_hull_wireframe(int p) {
    tFace f = faces;
    if (f == nullptr) return;
    int k = 0;
    do {
        ++k;
        setcolor(k % 15 + 1);
        for (int i = 0; i < 3; ++i) {
            const tVertex P = f->vertex[i];
            const tVertex Q = f->vertex[(i + 1) % 3];
            const int x = screen_x(project_x(P->v[0], P->v[1], P->v[2], p));
            const int y = screen_y(project_y(P->v[0], P->v[1], P->v[2], p));
            const int x1 = screen_x(project_x(Q->v[0], Q->v[1], Q->v[2], p));
            const int y1 = screen_y(project_y(Q->v[0], Q->v[1], Q->v[2], p));
            line(x, y, x1, y1);
        }
        f = f->next;
    } while (f != faces);
}
