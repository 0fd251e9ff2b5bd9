/*
 * Solves the planar problem through a 3-D hull and keeps the faces that look down.
 * delaunay_triangulate checks and lifts the points, takes their planar outline, then loads the
 * lift into the hull engine, whose lists are shared state that it clears first. Point numbers stay
 * input indices throughout, so a hull face maps straight back to plane points. The in-circle test
 * needs no engine state.
 */
#include "delaunay/delaunay.h"

#include <stdexcept>

#include "hull/hull.h"

LiftedPoint lift(PlanePoint p) {
    // At the origin z is -524176 and at (724, 724) it is 524176, so narrowing to 32 bits loses
    // nothing; callers must check the range first, as lifted_points does.
    const int64_t z = int64_t(p.x) * p.x + int64_t(p.y) * p.y - LIFT_SHIFT;
    return {p.x, p.y, int32_t(z)};
}

bool within_lift(PlanePoint p) {
    return p.x >= -DELAUNAY_LIMIT && p.x <= DELAUNAY_LIMIT && p.y >= -DELAUNAY_LIMIT && p.y <= DELAUNAY_LIMIT;
}

std::vector<LiftedPoint> lifted_points(const std::vector<PlanePoint>& points) {
    std::vector<LiftedPoint> out;
    out.reserve(points.size());
    for (const PlanePoint& p : points) {
        if (!within_lift(p))
            throw std::invalid_argument("a point lies beyond +-" + std::to_string(DELAUNAY_LIMIT) + " (" +
                                        std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
        out.push_back(lift(p));
    }
    return out;
}

int64_t cross(PlanePoint a, PlanePoint b, PlanePoint c) {
    return (int64_t(b.x) - a.x) * (int64_t(c.y) - a.y) - (int64_t(b.y) - a.y) * (int64_t(c.x) - a.x);
}

// For (0,0), (0,1), (1,0) cross gives -1, a lower face, which plane_triangle makes
// counter-clockwise by swapping two corners. An upright face projects to a line, gives 0 and is
// left out.
bool lower_face(PlanePoint a, PlanePoint b, PlanePoint c) { return cross(a, b, c) < 0; }

Triangle plane_triangle(int a, int b, int c) { return {a, c, b}; }

int incircle(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d) {
    // The 3x3 determinant of the differences to d and their lifts: terms of
    // up to 2^61 * 2^61, within 127 bits for coordinates within 2^29.
    typedef __int128 W;
    const W ax = W(a.x) - d.x, ay = W(a.y) - d.y, bx = W(b.x) - d.x, by = W(b.y) - d.y;
    const W cx = W(c.x) - d.x, cy = W(c.y) - d.y;
    const W al = ax * ax + ay * ay, bl = bx * bx + by * by, cl = cx * cx + cy * cy;
    const W s = al * (bx * cy - by * cx) + bl * (cx * ay - cy * ax) + cl * (ax * by - ay * bx);
    return (s > 0) - (s < 0);
}

int point_inside_circumcircle(const std::vector<PlanePoint>& points, const Triangle& t) {
    const PlanePoint a = points[t[0]], b = points[t[1]], c = points[t[2]];
    // The triangle's own corners need no skipping, since incircle gives 0 for each.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (incircle(a, b, c, points[i]) > 0) return int(i);
    return -1;
}

namespace {

// Every point on one circle: the polygon of the corners, fanned from the first.
std::vector<Triangle> fan(const std::vector<int>& corners) {
    std::vector<Triangle> out;
    for (std::size_t k = 1; k + 1 < corners.size(); ++k) out.push_back({corners[0], corners[k], corners[k + 1]});
    return out;
}

}  // namespace

Triangulation delaunay_triangulate(const std::vector<PlanePoint>& points) {
    // Lifting comes first because it throws for an out-of-range point, before FreeHull drops the
    // engine's lists.
    const std::vector<LiftedPoint> lifted = lifted_points(points);
    Triangulation t;
    const PlaneHull outline = plane_hull(PlaneAlgorithm::Andrew, points);
    t.shape = outline.shape;
    t.corners = outline.corners;
    FreeHull();
    if (t.shape != PlaneShape::Area) return t;
    ReadPointList(lifted);
    // The outline has area here, so a degenerate lift means one common circle, not collinear
    // points.
    if (DoubleTriangle() != Degeneracy::None) {
        FreeHull();
        t.cocircular = true;
        t.triangles = fan(t.corners);
        return t;
    }
    ConstructHull();
    ListForEach(faces, [&](tFace f) {
        const int a = f->vertex[0]->vnum, b = f->vertex[1]->vnum, c = f->vertex[2]->vnum;
        if (lower_face(points[a], points[b], points[c])) t.triangles.push_back(plane_triangle(a, b, c));
    });
    return t;
}

std::string delaunay_tsv(const std::vector<Triangle>& triangles) {
    std::string out = "a\tb\tc\n";
    for (const Triangle& t : triangles)
        out += std::to_string(t[0]) + '\t' + std::to_string(t[1]) + '\t' + std::to_string(t[2]) + '\n';
    return out;
}

int triangle_at(const std::vector<PlanePoint>& points, const std::vector<Triangle>& triangles, double x, double y) {
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        bool inside = true;
        // Corners must run counter-clockwise, so that inside is left of each edge; a point on a
        // shared edge goes to the triangle listed first.
        for (int k = 0; k < 3 && inside; ++k) {
            const PlanePoint p = points[triangles[i][k]], q = points[triangles[i][(k + 1) % 3]];
            inside = (double(q.x) - p.x) * (y - p.y) - (double(q.y) - p.y) * (x - p.x) >= 0;
        }
        if (inside) return int(i);
    }
    return -1;
}
