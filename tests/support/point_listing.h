// A file's points as text, every value to the last bit: what a reader made of
// a file, so that two builds of the reader (the program's and the page's) can
// be compared line by line.
#pragma once

#include <cstdio>
#include <string>

#include "points/point_file.h"

inline std::string point_listing(const PointFile& f) {
    if (!f.error.empty()) return "error " + f.error + "\n";
    char line[256];
    std::string out;
    std::snprintf(line, sizeof line, "%zu points, %s%s\n", f.points.size(), f.mapping.mapped ? "mapped" : "on the grid",
                  f.single_precision ? ", single precision" : "");
    out += line;
    if (f.mapping.mapped) {
        std::snprintf(line, sizeof line, "scale %.17g centre %.17g %.17g %.17g\n", f.mapping.scale, f.mapping.centre[0],
                      f.mapping.centre[1], f.mapping.centre[2]);
        out += line;
    }
    for (std::size_t i = 0; i < f.points.size(); ++i) {
        std::snprintf(line, sizeof line, "%d %d %d", f.points[i][0], f.points[i][1], f.points[i][2]);
        out += line;
        if (i < f.values.size()) {
            std::snprintf(line, sizeof line, " = %.17g %.17g %.17g", f.values[i][0], f.values[i][1], f.values[i][2]);
            out += line;
        }
        out += '\n';
    }
    for (const std::string& note : f.notes) out += "note " + note + "\n";
    return out;
}
