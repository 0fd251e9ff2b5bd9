// Points from a file, for the vertex list. Two formats: plain text, one point
// a line as three integers separated by blanks or commas, with # comments and
// blank lines ignored; or OFF, recognised by its header, whose vertex block
// is read and whose faces are ignored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using PointCoords = std::array<int16_t, 3>;

// As many points as a vertex number can count.
constexpr std::size_t MAX_FILE_POINTS = 32767;

struct PointFile {
    std::vector<PointCoords> points;
    // Empty when the file was read whole; otherwise "NAME:LINE: message", or
    // "NAME: message" when the file could not be opened or read at all.
    std::string error;
};

// Reads the file at path; messages name it as path.
PointFile read_point_file(const std::string& path);

// The same for a file's text already in memory, its messages naming it name.
PointFile parse_point_text(std::string_view text, const std::string& name);

// Appends one vertex per point in the order given, numbered from 0, as
// ReadVertices does for its sets.
void ReadPointList(const std::vector<PointCoords>& points);
