// The files the program reads and writes behind its options: the points of
// --points and the finished hull of --hull. A problem with either is told on
// standard error and ends the program with status 2, before any window opens
// wherever it can be found out that early.
#pragma once

#include <string>
#include <vector>

#include "driver/program_options.h"
#include "hull/hull.h"
#include "points/point_file.h"

// The points of the file, or exit 2 with "FILE:LINE: message" (or "FILE:
// message at byte N"). Coordinates mapped onto the grid are said once on
// standard error.
PointFile points_or_exit(const std::string& path);

// What the mapping onto the grid may have done to a file's points: nothing
// when the file was not mapped; else its scale and the dimension of the
// file's own values (0 a point, 1 a line, 2 a plane, 3 a solid).
struct FileShape {
    bool mapped = false;
    double scale = 1;
    int dimension = 3;
};
FileShape file_shape(const PointFile& file);

// The line for a set with no hull: the engine's, or, when only the mapping
// merged or flattened the file's points, a line that says so, e.g. "After
// mapping onto the grid (scale S) the points lie in a plane (the file's own
// points do not).".
std::string degeneracy_line(Degeneracy d, const FileShape& shape);

// Builds the hull of the points read from path (as ConstructHull does), saying
// how far it has come when that takes more than half a second.
void construct_file_hull(const std::string& path);

// Exit 2 when an output file of the run (--hull, the backend's) is one of
// its input files (--points, the script) through any name or link, or two
// outputs are one file: the run would overwrite what it reads or writes.
void check_outputs_apart_or_exit(const ProgramOptions& options);

// Exit 2 when path clearly cannot be written (a missing or read-only folder).
void check_hull_file_or_exit(const std::string& path);

// Writes the hull in the lists to path, whole or not at all; exit 2 when it
// cannot. With points from a file whose coordinates were mapped onto the
// grid, the vertices are written in the file's own values.
void write_hull_or_exit(const std::string& path, const PointFile* points);
