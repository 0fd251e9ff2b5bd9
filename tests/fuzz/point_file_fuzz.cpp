// Fuzz target for the point file reader: any bytes, in any format the content
// shows or the name's extension chooses (the first byte picks the name: '0'
// none, '1' .ply, '2' .obj, '3' .stl, '4' .off, '5' .csv), give
// the points of the file or one message naming the file (and a line of it,
// for text), never a crash, and the points read come back the same when
// written out as plain text (the grid's integers, or a mapped file's own
// values).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "points/mesh_file.h"
#include "points/point_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string NAMES[] = {"f", "f.ply", "f.obj", "f.stl", "f.off", "f.csv"};
    const std::string& name = NAMES[size == 0 ? 0 : data[0] % 6];
    const std::string text = size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    long lines = 1;
    for (const char c : text) lines += c == '\n';
    const PointFile f = parse_point_bytes(text, name);
    if (!f.error.empty()) {
        const std::string prefix = name + ":";
        if (!f.points.empty() || f.error.rfind(prefix, 0) != 0) std::abort();
        if (f.error[prefix.size()] != ' ') {
            const long line = std::strtol(f.error.c_str() + prefix.size(), nullptr, 10);
            if (line < 1 || line > lines) std::abort();
        }
        for (const char c : f.error)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();  // nothing to drive a terminal
        return 0;
    }
    for (const std::string& note : f.notes)
        for (const char c : note)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    if (f.points.size() > MAX_FILE_POINTS) std::abort();
    // Written out as the file gave them: the grid's integers as they are, a
    // mapped file's own values to the last bit (mapping the grid's points
    // again would scale them anew), so reading back maps them the same way.
    std::string again;
    char line[128];
    if (f.mapping.mapped) {
        for (const FileCoords& v : f.values) {
            std::snprintf(line, sizeof line, "%.17g %.17g,%.17g\n", v[0], v[1], v[2]);
            again += line;
        }
    } else {
        for (const PointCoords& p : f.points)
            again += std::to_string(p[0]) + " " + std::to_string(p[1]) + "," + std::to_string(p[2]) + "\n";
    }
    const PointFile g = parse_point_text(again, "g");
    if (!g.error.empty() || g.points != f.points) std::abort();
    return 0;
}
