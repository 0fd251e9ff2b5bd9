// The Voronoi diagram from a Delaunay triangulation: each edge two triangles
// share joins their circumcentres; each edge of one triangle only (on the
// points' 2-D hull) is a ray from its triangle's circumcentre, away from the
// triangulation, perpendicular to the edge, cut where it leaves the area.
#pragma once

#include <string>
#include <vector>

#include "delaunay/delaunay.h"

struct Centre {
    double x = 0, y = 0;
};
Centre circumcentre(PlanePoint a, PlanePoint b, PlanePoint c);

// The rectangle rays are cut at: the points' box grown on every side by half
// its longest side.
struct Area {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Area voronoi_area(const std::vector<PlanePoint>& points);

struct VoronoiEdge {
    int left = -1, right = -1;  // triangles (indices); right -1 for a ray
    int p = -1, q = -1;         // the Delaunay edge the Voronoi edge crosses
    Centre from, to;            // from: left's circumcentre; to: right's, or the ray's end
};

std::vector<VoronoiEdge> voronoi_edges(const std::vector<PlanePoint>& points, const std::vector<Triangle>& triangles,
                                       const Area& area);

// NAME.tsv: a header, then one edge a row: "edge" or "ray", the two
// triangles (rows of delaunay.tsv, from 1; "-" for a ray's second), the
// Delaunay edge's two point numbers, and the ends x1 y1 x2 y2.
std::string voronoi_tsv(const std::vector<VoronoiEdge>& edges);
