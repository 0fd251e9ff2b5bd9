// Wrapping at the level of whole facets, for gift wrapping and the merge of
// divide and conquer: a facet is the convex polygon of the points in one
// supporting plane, its corners only (points inside it or on its sides are
// left out), so two facets that meet always share one whole side, and a
// flat region of many coplanar points is one facet, cut into a fan of
// triangles.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "algorithms/work.h"

struct Facet {
    std::vector<int> corners;  // counter-clockwise seen from outside
    Plane h;                   // outward
};

// The plane of a facet in lowest terms, to tell facets apart.
using PlaneKey = std::array<int64_t, 4>;
PlaneKey KeyOf(const Plane& h);

class Wrapper {
public:
    // The points to wrap; they need not be full-dimensional for Across.
    Wrapper(Work& work, const std::vector<int>& points) : w_(work), pts_(points) {}

    // A first facet of a full-dimensional set, through its smallest point
    // (x, then y, then z).
    Facet First();
    // The facet across a facet's side from u to v (which runs from v to u in
    // the facet found). tried gets the candidates that became the best so
    // far.
    Facet Across(int u, int v, std::vector<int>* tried = nullptr);
    // The corners of the points of on (all in plane h), counter-clockwise
    // seen from the side h's normal points to.
    std::vector<int> PlanarHull(const Plane& h, std::vector<int> on);
    // The point c of the points to wrap (neither u nor v) for which none lies
    // above the plane through v, u and c: the plane turned about the line
    // from u to v; -1 when all lie on that line.
    int Turn(int u, int v, std::vector<int>* tried = nullptr) { return Around(w_.at(u), w_.at(v), u, v, tried); }

private:
    int Around(const P3& u, const P3& v, int skip_u, int skip_v, std::vector<int>* tried);
    std::vector<int> OnPlane(const Plane& h);
    Work& w_;
    const std::vector<int>& pts_;
};

// The triangles of a facet's fan, made in work; their ids.
std::vector<int> MakeFan(Work& work, const Facet& f);
