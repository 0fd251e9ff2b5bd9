/*
 * Derives the Voronoi edges from the triangles alone, without a neighbour table. voronoi_edges
 * computes a circumcentre per triangle, pairs triangles through a map keyed by their common edge,
 * and turns the edges left unpaired into rays that ray_end cuts at the area. The triangles must be
 * counter-clockwise, since the rays' direction rests on it.
 */
#include "delaunay/voronoi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

// Works relative to a, which is added back last. The points must not be collinear, or d is 0. For
// (0, 0), (2, 0), (0, 4): d = 16, bl = 4, cl = 16, and the centre is (1, 2).
Centre circumcentre(PlanePoint a, PlanePoint b, PlanePoint c) {
    // Exact integers up to the one division.
    const int64_t bx = int64_t(b.x) - a.x, by = int64_t(b.y) - a.y, cx = int64_t(c.x) - a.x, cy = int64_t(c.y) - a.y;
    const int64_t d = 2 * (bx * cy - by * cx);
    const int64_t bl = bx * bx + by * by, cl = cx * cx + cy * cy;
    return {a.x + double(cy * bl - by * cl) / double(d), a.y + double(bx * cl - cx * bl) / double(d)};
}

// Needs at least one point, as the box starts from the first. A box of 10 by 4 grows by 5 on every
// side, to 20 by 14.
Area voronoi_area(const std::vector<PlanePoint>& points) {
    Area r{double(points[0].x), double(points[0].y), double(points[0].x), double(points[0].y)};
    for (const PlanePoint& p : points)
        r.x0 = std::min(r.x0, double(p.x)), r.y0 = std::min(r.y0, double(p.y)), r.x1 = std::max(r.x1, double(p.x)),
        r.y1 = std::max(r.y1, double(p.y));
    const double grow = std::max(r.x1 - r.x0, r.y1 - r.y0) / 2;
    return {r.x0 - grow, r.y0 - grow, r.x1 + grow, r.y1 + grow};
}

namespace {

// Where the ray from s along (dx, dy) leaves the area; s itself when it
// starts outside and never enters.
Centre ray_end(Centre s, double dx, double dy, const Area& a) {
    double t = INFINITY;
    if (dx > 0) t = std::min(t, (a.x1 - s.x) / dx);
    if (dx < 0) t = std::min(t, (a.x0 - s.x) / dx);
    if (dy > 0) t = std::min(t, (a.y1 - s.y) / dy);
    if (dy < 0) t = std::min(t, (a.y0 - s.y) / dy);
    // A t of zero or less means a side the ray heads for is reached or already behind s; t stays
    // infinite when dx and dy are both 0.
    if (!(t > 0) || !std::isfinite(t)) return s;
    return {s.x + t * dx, s.y + t * dy};
}

// The same key for p, q and q, p, so two triangles that run along an edge in opposite directions
// meet in the map.
uint64_t edge_key(int p, int q) { return uint64_t(uint32_t(std::min(p, q))) << 32 | uint32_t(std::max(p, q)); }

}  // namespace

std::vector<VoronoiEdge> voronoi_edges(const std::vector<PlanePoint>& points, const std::vector<Triangle>& triangles,
                                       const Area& area) {
    std::vector<Centre> centre;
    centre.reserve(triangles.size());
    for (const Triangle& t : triangles) centre.push_back(circumcentre(points[t[0]], points[t[1]], points[t[2]]));
    // Each edge's first triangle; the second to meet it makes the pair.
    std::unordered_map<uint64_t, int> first;
    first.reserve(triangles.size() * 2);
    std::vector<VoronoiEdge> out;
    for (int i = 0; i < int(triangles.size()); ++i)
        for (int k = 0; k < 3; ++k) {
            const int p = triangles[i][k], q = triangles[i][(k + 1) % 3];
            const auto [at, fresh] = first.emplace(edge_key(p, q), i);
            if (!fresh) {
                // i runs along the edge as p -> q, so the first triangle runs q -> p: stored this
                // way round, left lies to the left of the stored edge, as it does for a ray.
                out.push_back({at->second, i, q, p, centre[at->second], centre[i]});
                // Leaves only one-triangle edges in the map for the loop below; at is read before
                // this, as erasing ends it.
                first.erase(at);
            }
        }
    // Goes through the triangles again rather than the map, so that the rays' order does not
    // depend on hashing.
    for (int i = 0; i < int(triangles.size()); ++i)
        for (int k = 0; k < 3; ++k) {
            const int p = triangles[i][k], q = triangles[i][(k + 1) % 3];
            if (!first.count(edge_key(p, q))) continue;
            // The triangle lies left of p -> q (counter-clockwise): out is to the right.
            const double dx = double(points[q].y) - points[p].y, dy = -(double(points[q].x) - points[p].x);
            out.push_back({i, -1, p, q, centre[i], ray_end(centre[i], dx, dy, area)});
        }
    return out;
}

std::string voronoi_tsv(const std::vector<VoronoiEdge>& edges) {
    std::string out = "kind\tleft\tright\tp\tq\tx1\ty1\tx2\ty2\n";
    char line[256];
    for (const VoronoiEdge& e : edges) {
        const std::string right = e.right < 0 ? "-" : std::to_string(e.right + 1);
        // 17 significant digits let a double be read back exactly. A row takes at most about 155
        // characters, so line holds it.
        std::snprintf(line, sizeof line, "%s\t%d\t%s\t%d\t%d\t%.17g\t%.17g\t%.17g\t%.17g\n",
                      e.right < 0 ? "ray" : "edge", e.left + 1, right.c_str(), e.p, e.q, e.from.x, e.from.y, e.to.x,
                      e.to.y);
        out += line;
    }
    return out;
}
