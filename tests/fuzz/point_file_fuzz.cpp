// Fuzz target for the point file reader: any bytes, in any format the content
// shows, give the points of the file or one message naming the file (and a
// line of it, for text), never a crash, and the points read come back the
// same when written out as plain text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "points/mesh_file.h"
#include "points/point_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    long lines = 1;
    for (const char c : text) lines += c == '\n';
    // The page's own reader of mesh values: any bytes, no crash, and a
    // refusal that names the file.
    if (const MeshFormat format = mesh_format(text, "f"); format != MeshFormat::None) {
        const PointFile own = read_mesh(text, format, "f", {}, MeshReader::Own);
        if (!own.error.empty() && (!own.points.empty() || own.error.rfind("f:", 0) != 0)) std::abort();
    }
    const PointFile f = parse_point_bytes(text, "f");
    if (!f.error.empty()) {
        if (!f.points.empty() || f.error.rfind("f:", 0) != 0) std::abort();
        if (f.error[2] != ' ') {
            const long line = std::strtol(f.error.c_str() + 2, nullptr, 10);
            if (line < 1 || line > lines) std::abort();
        }
        for (const char c : f.error)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();  // nothing to drive a terminal
        return 0;
    }
    if (f.points.size() > MAX_FILE_POINTS) std::abort();
    std::string again;
    for (const PointCoords& p : f.points)
        again += std::to_string(p[0]) + " " + std::to_string(p[1]) + "," + std::to_string(p[2]) + "\n";
    const PointFile g = parse_point_text(again, "g");
    if (!g.error.empty() || g.points != f.points) std::abort();
    return 0;
}
