// The plane mode's screens: the chooser of points in the plane and the
// screen that steps a plane algorithm back and forth. Each keeps its state
// in a local object; nothing lasts from one call to the next.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "plane/plane.h"
#include "ui/button.h"

// The chooser in the title strip: the fixed example in the cube button's
// place, or n random points (the count prompt), then their shape from the
// menu column: in a square, in a disc, on a circle, in a thin strip. The
// random points come from seed.
std::vector<PlanePoint> choose_plane_points(uint32_t seed);

// The points' shapes as the chooser offers them, in the menu column.
std::span<const Button> plane_shape_buttons();

// Steps through hull (of points by algorithm) until Go on or Enter: Next and
// Previous step, Play / Pause, First step, To the end; keys Right, Left,
// Home, End, PageUp, PageDown (ten steps), Space (play), S and F (slower,
// faster), L (labels on or off), Enter (go on). After the last step, the
// last screen: the hull and its counts.
void run_plane_screen(const std::vector<PlanePoint>& points, PlaneAlgorithm algorithm, const PlaneHull& hull);

// The step screen's buttons at rest (Play reading "Play").
std::span<const Button> plane_screen_buttons();

// The words above the picture for step s of hull (the last screen's when s
// is steps.size()).
std::string plane_step_words(const PlaneHull& hull, std::size_t s, std::size_t point_count);
// The line below them: the orientation tests so far.
std::string plane_step_counts(const PlaneHull& hull, std::size_t s);

// Two plane algorithms' steps side by side on the same points, until Go on
// or Enter: Next and Previous step move both, or with By tests (T) the one
// that has made fewer orientation tests; Play, To the end, Home as on the
// step screen. When both are done, a table of their counts.
void run_plane_compare(const std::vector<PlanePoint>& points, PlaneAlgorithm a, const PlaneHull& ha, PlaneAlgorithm b,
                       const PlaneHull& hb);
std::span<const Button> plane_compare_buttons();
// The runner's compare.tsv: a header, then a line each: algorithm, steps,
// tests, corners.
std::string plane_compare_tsv(PlaneAlgorithm a, const PlaneHull& ha, PlaneAlgorithm b, const PlaneHull& hb);
