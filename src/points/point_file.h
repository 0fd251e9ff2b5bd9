// Points from a file, for the vertex list. The plain text formats are read
// here: one point a line as three numbers (integers or decimals) separated by
// blanks or commas, with # comments and blank lines ignored (and a first
// line of three names, none a number, taken as a column header); or OFF,
// recognised by its header, whose vertex block is read and whose faces are
// ignored. The mesh formats (PLY, OBJ, STL) are read by mesh_file.h;
// read_point_file tells the format by the content where it can, else by the
// name. Every value is read at the precision the file holds: decimals and
// doubles as doubles, floats as floats. Text may be UTF-8 (with or without a
// byte-order mark) or UTF-16 with its byte-order mark.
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
// As many bytes as a file of points is read to (2 GiB: a file of
// MAX_FILE_POINTS points in any of the formats, with its faces, fits), so that
// an endless input (a device, a pipe that never ends) is refused, not read
// until memory runs out.
constexpr std::size_t MAX_FILE_BYTES = std::size_t(1) << 31;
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
    // What the reader passed over and the user should know ("NAME:LINE: ..."),
    // for standard error; the file was read all the same.
    std::vector<std::string> notes;
};

// Told how far a read has come, 0..1, now and then (never more often than
// about every 1/1000 of the way); empty for none.
using ReadProgress = std::function<void(double done)>;

// Told once, before the read waits for a FIFO's writer, what it waits for.
using ReadNotice = std::function<void(const std::string& message)>;

// Reads the file at path, any format; messages name it as path. Regular
// files, FIFOs and pipes are read (a FIFO with nothing to read yet is waited
// for, after telling notice); devices and sockets are refused, and so is an
// input longer than max_bytes.
PointFile read_point_file(const std::string& path, const ReadProgress& progress = {}, const ReadNotice& notice = {},
                          std::size_t max_bytes = MAX_FILE_BYTES);

// The bytes of the file at path, taken in as read_point_file takes them (the
// same refusals, the same wait, progress told 0..1 when the size is known):
// "" when they were, else "PATH: reason".
std::string read_file_bytes(const std::string& path, std::string& bytes, const ReadProgress& progress = {},
                            const ReadNotice& notice = {}, std::size_t max_bytes = MAX_FILE_BYTES);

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

// What a number of a text format is.
enum class NumberResult {
    Ok,          // a plain decimal (integer, fraction, exponent; optional sign), finite
    NotNumber,   // anything else
    NotFinite,   // "nan", "inf" or "infinity" in any case, with a sign or none: value is that
    OutOfRange,  // a decimal beyond the range of a double
};
// Reads text, without copying it, at the precision of a double.
NumberResult parse_number(std::string_view text, double& value);

// A plain decimal (integer, fraction, exponent; optional sign) that is finite.
bool parse_decimal(std::string_view text, double& value);

// A value as the file gave it: the shortest text that reads back the same.
std::string value_text(double v, bool single_precision);
