// The program's command line: the options of the program itself (one table,
// below in program_options.cpp) and those of the backend it is linked with.
#pragma once

#include <string>

#include "algorithms/algorithms.h"
#include "hull/random_sets.h"
#include "plane/plane.h"
#include "platform/command_line.h"

struct ProgramOptions {
    bool steps = false;                            // watch the construction step by step
    bool edit = false;                             // --edit: the points edited by hand first
    platform::CommandLine backend;                 // what the backend is started with
    std::string points_file;                       // --points: take the points from this file ("" = the chooser)
    RandomSet random_set = RandomSet::Cube;        // --set: what the chooser's random button makes
    Algorithm algorithm = Algorithm::Incremental;  // --algorithm: what builds the hull
    bool compare = false;                          // --compare A B: two side by side
    Algorithm compared[2] = {Algorithm::Incremental, Algorithm::Incremental};
    std::string hull_file;  // --hull: write the finished hull here as OFF ("" = not at all)
    bool plane = false;     // --plane: points in the plane, a 2-D algorithm step by step
    PlaneAlgorithm plane_algorithm = PlaneAlgorithm::Graham;  // --algorithm with --plane
    bool delaunay = false;  // --delaunay: plane points lifted, their Delaunay triangulation
    PlaneAlgorithm plane_compared[2] = {PlaneAlgorithm::Graham, PlaneAlgorithm::Graham};  // --compare with --plane
};

// Parses the command line. --help and --version print to standard output and
// exit 0; a bad command line prints the reason and the usage on standard
// error and exits with status 2.
ProgramOptions read_command_line(int argc, char** argv);
