/*
 * Draws each face of the hull's list as three separate lines, so an edge shared by two faces is
 * drawn twice. Corners reach the screen by one of two routes, chosen by view_fit.active: through
 * the fit, or through the projection and then mapping A.
 */
#include "hull/hull.h"
#include "platform/graphics.h"
#include "view/fit.h"
#include "view/view.h"

// Each face in a colour of its own, 2, 3, ..., 15, 1, 2, ... in list order;
// a later face draws over the shared edges of an earlier one.
void draw_hull_wireframe(int kind) {
    if (faces == nullptr) return;
    const FitClip clip;
    int k = 0;
    ListForEach(faces, [&](tFace f) {
        ++k;
        // k % 15 + 1 stays within 1 .. 15, so colour 0 is never used: k = 14 gives 15, k = 15
        // gives 1.
        setcolor(k % 15 + 1);
        for (int i = 0; view_fit.active && i < 3; ++i) {
            double a[3], b[3];
            fitted_coordinates(f->vertex[i]->v, a);
            fitted_coordinates(f->vertex[(i + 1) % 3]->v, b);
            const ScreenPoint s = fitted_point(a[0], a[1], a[2], kind), t = fitted_point(b[0], b[1], b[2], kind);
            line(s.x, s.y, t.x, t.y);
        }
        for (int i = 0; !view_fit.active && i < 3; ++i) {
            const tVertex a = f->vertex[i];
            const tVertex b = f->vertex[(i + 1) % 3];
            const int x = screen_x(project_x(a->v[0], a->v[1], a->v[2], kind));
            const int y = screen_y(project_y(a->v[0], a->v[1], a->v[2], kind));
            const int x1 = screen_x(project_x(b->v[0], b->v[1], b->v[2], kind));
            const int y1 = screen_y(project_y(b->v[0], b->v[1], b->v[2], kind));
            line(x, y, x1, y1);
        }
    });
}
