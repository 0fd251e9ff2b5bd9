// Points from a file, for the vertex list. The plain text formats are read
// here: one point a line as three numbers (integers or decimals) separated by
// blanks or commas, with # comments and blank lines ignored (and a first
// line of three names, none a number, taken as a column header); or OFF,
// recognised by its header, whose vertex block is read and whose faces are
// ignored. The mesh formats (PLY, OBJ, STL) go through the model importer
// (mesh_file.h); read_point_file tells the format by the content where it can,
// else by the name.
//
// The engine's predicates are exact on integers of up to 2^19. Coordinates
// that are all integers in -32768..32767 are taken as they are; any others
// are mapped onto a finer grid by one uniform scale and shift, the bounding
// box's longest side becoming GRID_SPAN units, each coordinate rounded to
// the nearest.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using PointCoords = std::array<int32_t, 3>;  // as the engine's coordinates
using FileCoords = std::array<double, 3>;

// As many points as a file may hold.
constexpr std::size_t MAX_FILE_POINTS = 16777216;
// The longest side of the bounding box of mapped points, in grid units:
// 2^20, so that mapped coordinates lie within +-2^19.
constexpr double GRID_SPAN = 1048576;

// How the file's coordinates became grid coordinates:
// grid = round((file - centre) * scale).
struct GridMapping {
    bool mapped = false;  // false: the file's integers are the grid's
    double scale = 1;
    FileCoords centre{};
};

struct PointFile {
    std::vector<PointCoords> points;  // on the grid, in file order
    // Empty when the file was read whole; otherwise "NAME:LINE: message",
    // "NAME: message at byte N" for a binary file, or "NAME: message" when
    // the file could not be opened or read at all.
    std::string error;
    GridMapping mapping;
    // The values the file gave, in file order, when mapped (empty otherwise).
    std::vector<FileCoords> values;
    // The file's values are single precision (written back as such).
    bool single_precision = false;
};

// Told how far a read has come, 0..1, now and then (never more often than
// about every 1/1000 of the way); empty for none.
using ReadProgress = std::function<void(double done)>;

// Reads the file at path, any format; messages name it as path.
PointFile read_point_file(const std::string& path, const ReadProgress& progress = {});

// Reads a file's bytes already in memory, any format, its messages naming it
// name (whose extension tells the format when the content does not).
PointFile parse_point_bytes(std::string_view bytes, const std::string& name, const ReadProgress& progress = {});

// The plain text formats only, from text in memory.
PointFile parse_point_text(std::string_view text, const std::string& name, const ReadProgress& progress = {});

// Puts values onto the grid (see above), filling the file's points, mapping
// and values. The values must be finite.
void map_onto_grid(std::vector<FileCoords> values, PointFile& file);

// The dimension of the smallest affine space that holds the values, to
// within 1e-13 of their extent (far below what a grid can tell, far above
// the rounding of the arithmetic): 0 one point, 1 a line, 2 a plane, 3 a
// solid (what a mapping onto the grid may have merged or flattened).
int affine_dimension(const std::vector<FileCoords>& values);

// The mapping as said once on standard error: "NAME: coordinates mapped ...".
std::string mapping_note(const PointFile& file, const std::string& name);

// The file's own values for grid points: those of the first point of the
// file that maps onto a grid point (or the grid point itself when the file
// was not mapped), as "x y z".
class FileValues {
public:
    explicit FileValues(const PointFile& file);
    std::string text(const int32_t* grid) const;

private:
    const PointFile& file_;
    std::vector<uint32_t> order_;  // indices of points, by grid point then file order
};

// A plain decimal (integer, fraction, exponent; optional sign) that is finite.
bool parse_decimal(std::string_view text, double& value);

// A value as the file gave it: the shortest text that reads back the same.
std::string value_text(double v, bool single_precision);
