// The mesh formats: PLY (ASCII and binary, both byte orders), OBJ (its v
// lines) and STL (ASCII and binary). Faces are ignored: the vertices are the
// points (every v line of an OBJ, whether a face uses it or not), STL's
// corners repeated from facet to facet merged. The whole structure is checked
// as the values are taken out (a PLY's header against its body, list counts
// and all; a binary STL's triangle count against its size), so that no count
// a file gives makes the reader hold more than the file's own bytes hold.
// Values are kept at the precision the file holds; values that are not
// finite are refused.
#pragma once

#include <string>
#include <string_view>

#include "points/point_file.h"

enum class MeshFormat { None, Ply, Obj, Stl };

// The mesh format of a file by its content where it shows, else by its name;
// None for the plain text formats.
MeshFormat mesh_format(std::string_view bytes, const std::string& name);

// An 80-byte header and a triangle count that the file's size matches.
bool is_binary_stl(std::string_view bytes);

// The points of a mesh file's bytes, its messages naming it name.
PointFile read_mesh(std::string_view bytes, MeshFormat format, const std::string& name,
                    const ReadProgress& progress = {});
