// An independent reader of the mesh formats for the tests to hold the
// program's reader to: Debian's model importer (assimp), which reads single
// precision. Its points: every vertex of every mesh, in its order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "points/point_file.h"

struct ImportedPoints {
    std::vector<FileCoords> values;
    std::string error;  // the importer's own words, "" when it read the file
};

// hint is the format's extension ("ply", "obj", "stl", "off").
ImportedPoints import_points(std::string_view bytes, const char* hint);
