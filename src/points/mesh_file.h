// The mesh formats, read through the model importer: PLY (ASCII and binary,
// both byte orders), OBJ (its v lines) and STL (ASCII and binary). Faces are
// ignored: the vertices are the points, STL's corners repeated from facet to
// facet (and OBJ's, which the importer repeats per face) merged into one.
// The importer trusts a file's counts, so the structure is checked here
// first: a PLY's header against its body, a binary STL's triangle count
// against its size; values that are not finite are refused.
#pragma once

#include <string>
#include <string_view>

#include "points/point_file.h"

enum class MeshFormat { None, Ply, Obj, Stl };

// An 80-byte header and a triangle count that the file's size matches.
bool is_binary_stl(std::string_view bytes);

// The points of a mesh file's bytes, its messages naming it name.
PointFile read_mesh(std::string_view bytes, MeshFormat format, const std::string& name,
                    const ReadProgress& progress = {});
