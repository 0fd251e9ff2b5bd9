// The plane's point sets: n pseudo-random points in a square, in a disc, on
// a circle or in a thin strip, and a fixed example of twelve points. The
// same seed gives the same points everywhere (the generator is written out,
// not the library's distributions).
#pragma once

#include <cstdint>
#include <vector>

#include "plane/plane.h"

enum class PlaneSet { Square, Disc, Circle, Strip };

// n points of set, size the half-width of the square, the disc's radius, the
// strip's half-length (the strip is a hundredth as high). On the circle the
// points are the corners of a convex polygon whose sides are the shortest
// lattice directions, each with its opposite (for odd n one corner left
// out), so every point is a corner from n = 3 on; size is then ignored.
std::vector<PlanePoint> plane_random_points(PlaneSet set, int n, int32_t size, uint32_t seed);

// The fixed example: twelve points, seven of them corners, one on an edge
// between two corners and one repeated, so that every algorithm meets the
// cases it must pass over.
const std::vector<PlanePoint>& plane_example_points();
