#include <vector>

#include "platform/graphics.h"
#include "view/axes.h"
#include "view/fit.h"
#include "view/matrices.h"
#include "view/projection.h"
#include "view/view.h"

namespace {
// Every bit set: each visible face is filled solidly in its colour.
constexpr char SOLID_PATTERN[8] = {'\xff', '\xff', '\xff', '\xff', '\xff', '\xff', '\xff', '\xff'};

// Even-odd test of s against the closed polygon through pts. A point on the
// outline may count either way: the outline's own pixel stops the fill there.
bool inside_outline(const std::vector<ScreenPoint>& pts, ScreenPoint s) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const ScreenPoint p = pts[i], q = pts[j];
        if ((p.y > s.y) == (q.y > s.y)) continue;
        // Column where the side crosses row s.y, compared without division.
        const long long lhs = static_cast<long long>(s.x - p.x) * (q.y - p.y);
        const long long rhs = static_cast<long long>(q.x - p.x) * (s.y - p.y);
        if ((q.y > p.y) ? lhs < rhs : lhs > rhs) in = !in;
    }
    return in;
}
}  // namespace

// Axes first, then every face whose outer side the viewer point sees,
// outlined in its colour and flood-filled up to that outline. Visibility is
// decided on the full coordinates; the picture uses their integer parts.
void fill_visible_faces(int mapping) {
    const int vertex_count = matrices.last_vertex + 1;
    const int face_count = matrices.last_face + 1;
    const FitClip clip;
    draw_axes(mapping);

    double centroid[3] = {0, 0, 0};
    for (int j = 0; j < vertex_count; ++j)
        for (int k = 0; k < 3; ++k) centroid[k] += matrices.vertex[k][j];
    for (int k = 0; k < 3; ++k) centroid[k] /= vertex_count;

    double eye[3];
    perspective_eye(eye);
    std::vector<ScreenPoint> outline;
    for (int i = 0; i < face_count; ++i) {
        const int colour = i % 14 + 1;
        setcolor(colour);
        const double k1 = matrices.face[1][i];
        const double k2 = matrices.face[2][i];
        const double k3 = matrices.face[3][i];
        const int c1 = static_cast<int>(k1);
        const int c2 = static_cast<int>(k2);
        const int c3 = static_cast<int>(k3);

        double aa[3], bb[3], cc[3], n[3];
        for (int k = 0; k < 3; ++k) {
            aa[k] = matrices.vertex[k][c2] - matrices.vertex[k][c1];
            bb[k] = matrices.vertex[k][c3] - matrices.vertex[k][c1];
            cc[k] = centroid[k] - matrices.vertex[k][c1];
        }
        n[0] = aa[1] * bb[2] - aa[2] * bb[1];
        n[1] = aa[2] * bb[0] - aa[0] * bb[2];
        n[2] = aa[0] * bb[1] - aa[1] * bb[0];

        // Turn n into the hull, then ask whether the eye is on its outer side.
        double ps = cc[0] * n[0] + cc[1] * n[1] + cc[2] * n[2];
        if (ps < 0)
            for (double& nk : n) nk = -nk;
        for (int k = 0; k < 3; ++k) cc[k] = matrices.vertex[k][c1] - eye[k];
        ps = cc[0] * n[0] + cc[1] * n[1] + cc[2] * n[2];
        if (ps < 0) continue;

        const int ni = static_cast<int>(matrices.face[0][i]);
        int j = static_cast<int>(matrices.face[ni][i]);
        ScreenPoint s = perspective_point(matrices.vertex[0][j], matrices.vertex[1][j], matrices.vertex[2][j], mapping);
        moveto(s.x, s.y);
        outline.clear();
        double x1 = 0, x2 = 0, x3 = 0;
        for (int k = 1; k <= ni; ++k) {
            j = static_cast<int>(matrices.face[k][i]);
            const double vx = matrices.vertex[0][j], vy = matrices.vertex[1][j], vz = matrices.vertex[2][j];
            x1 += vx;
            x2 += vy;
            x3 += vz;
            s = perspective_point(vx, vy, vz, mapping);
            lineto(s.x, s.y);
            outline.push_back(s);
        }
        x1 /= ni;
        x2 /= ni;
        x3 /= ni;

        setfillpattern(SOLID_PATTERN, colour);
        s = perspective_point(x1, x2, x3, mapping);
        // On a face only a few pixels across, the centroid taken from whole
        // units can land outside the outline; a fill from there would run
        // over the whole screen, so such a face keeps just its outline.
        if (inside_outline(outline, s)) floodfill(s.x, s.y, colour);
    }
    setcolor(WHITE);
}
