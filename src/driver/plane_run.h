// --plane: points in the plane, from the plane's chooser or a file, and a
// plane algorithm's steps on the plane's step screen.
#pragma once

#include <string>
#include <vector>

#include "driver/program_options.h"
#include "plane/plane.h"

// The plane's points of a file: two numbers a line (x y), or any file the
// solid takes (x y z, CSV, OFF, PLY, OBJ, STL), whose z is ignored after a
// note on standard error. Exit 2 with the reader's message when it cannot be
// read; coordinates mapped onto the grid are said as for the solid.
std::vector<PlanePoint> plane_points_or_exit(const std::string& path);

// The file's points, or (none given) the plane chooser's, seeded by the
// calendar clock; called once the screen is open (init).
std::vector<PlanePoint> file_or_chosen_plane_points(const std::vector<PlanePoint>& file_points);

// Sets recorded step by step up to this many points; more are shown hulled.
constexpr std::size_t PLANE_STEP_LIMIT = 2048;

// The plane mode, the backend started, to the farewell; the runner's
// steps.tsv (compare.tsv with --compare) is written
// before the first step is shown. A set without area ends the program
// with its line on standard output and status 1.
int run_plane(const ProgramOptions& options, const std::vector<PlanePoint>& file_points);
