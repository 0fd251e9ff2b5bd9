// The Delaunay triangulation of points in the plane by the lift: each point
// (x, y) goes to (x, y, x^2 + y^2 - LIFT_SHIFT) and the faces of the lifted
// points' hull whose outward normal points down (negative z), seen from
// above, are the Delaunay triangles. The shift moves every lifted point by
// the same height, which keeps the hull's faces and brings z within the
// engine's exact range.
//
// Ties: four or more points on one circle lift into one plane; the engine
// keeps such a face as triangles, in the order its construction made them,
// so the triangulation of a co-circular polygon is the construction's
// choice (any is Delaunay). When every point lies on one circle the lift is
// flat and the engine has no hull: the polygon of the points is then fanned
// from its first corner.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plane/plane.h"

// Plane coordinates the lift takes as they are: |x| and |y| at most
// DELAUNAY_LIMIT, so that x^2 + y^2 - LIFT_SHIFT lies within the engine's
// +-2^19 (2 * 724^2 - 724^2 = 524 176).
constexpr int32_t DELAUNAY_LIMIT = 724;
constexpr int64_t LIFT_SHIFT = int64_t(DELAUNAY_LIMIT) * DELAUNAY_LIMIT;

using LiftedPoint = std::array<int32_t, 3>;
LiftedPoint lift(PlanePoint p);
bool within_lift(PlanePoint p);

// Three point numbers (indices into the input), counter-clockwise.
using Triangle = std::array<int, 3>;

struct Triangulation {
    PlaneShape shape = PlaneShape::Empty;  // Area, or why there are no triangles
    std::vector<Triangle> triangles;
    std::vector<int> corners;  // the 2-D hull, counter-clockwise (plane_hull's)
    bool cocircular = false;   // every point on one circle: fanned, no lifted hull
};

// The triangulation of points within the lift's range, by the engine's
// construction; the engine's lists are left holding the lifted hull (for
// --hull), empty for a set without area or on one circle. Throws
// std::invalid_argument for a point beyond DELAUNAY_LIMIT.
Triangulation delaunay_triangulate(const std::vector<PlanePoint>& points);

// The lifted points, numbered as the input, for the engine (ReadPointList).
std::vector<LiftedPoint> lifted_points(const std::vector<PlanePoint>& points);

// A face of the lifted hull with corners in the engine's orientation
// (counter-clockwise seen from outside) is a lower face when its projection
// turns clockwise; its triangle, counter-clockwise in the plane.
bool lower_face(PlanePoint a, PlanePoint b, PlanePoint c);
Triangle plane_triangle(int a, int b, int c);

// Twice the signed area of a, b, c: positive counter-clockwise.
int64_t cross(PlanePoint a, PlanePoint b, PlanePoint c);
// Where d lies against the circle through a, b, c (counter-clockwise): +1
// inside, 0 on it, -1 outside; exact in 128-bit integers for coordinates
// within +-2^29.
int incircle(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d);
// The first point strictly inside t's circumcircle, or -1: the empty-circle
// test, exact.
int point_inside_circumcircle(const std::vector<PlanePoint>& points, const Triangle& t);

// delaunay.tsv: a header, then one triangle a row, its three point numbers
// counter-clockwise, tab-separated.
std::string delaunay_tsv(const std::vector<Triangle>& triangles);

// How points beyond the lift's range were brought into it: q = round((p -
// centre) * scale), the longest side of their box becoming 2 * DELAUNAY_LIMIT.
struct LiftFit {
    std::vector<PlanePoint> points;
    bool mapped = false;  // false: every point was within the range as it is
    double scale = 1, centre_x = 0, centre_y = 0;
    std::size_t merged = 0;  // points that fell onto a point before them
};
LiftFit fit_to_lift(const std::vector<PlanePoint>& points);
// What the fit did, for a note on standard error ("NAME: ..."); empty when
// nothing was mapped.
std::string lift_fit_note(const LiftFit& fit, const std::string& name);

// The triangle that holds (x, y) (on its edge counts), or -1.
int triangle_at(const std::vector<PlanePoint>& points, const std::vector<Triangle>& triangles, double x, double y);
