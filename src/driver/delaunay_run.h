// --delaunay: points in the plane lifted onto a paraboloid, a 3-D algorithm's
// construction of their hull on the Delaunay screen.
#pragma once

#include <vector>

#include "driver/program_options.h"
#include "plane/plane.h"

// Sets recorded step by step up to this many points; more are shown
// triangulated.
constexpr std::size_t DELAUNAY_STEP_LIMIT = 10000;

// The Delaunay mode, the backend started, to the farewell. The runner's
// delaunay.tsv is written before the first step is shown, and --hull the
// lifted hull. A set without area ends the program with its line on
// standard output and status 1.
int run_delaunay(const ProgramOptions& options, const std::vector<PlanePoint>& file_points);
