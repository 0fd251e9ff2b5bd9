#include "driver/hull_files.h"

#include <cstdio>
#include <cstdlib>

#include "hull/off_writer.h"
#include "platform/backend.h"
#include "platform/command_line.h"
#include "platform/output_file.h"

namespace {

[[noreturn]] void refuse(const std::string& message) {
    std::fprintf(stderr, "%s\n", platform::printable(message).c_str());
    std::exit(2);
}

std::string program() { return platform::backend_command_line().program; }

}  // namespace

std::vector<PointCoords> points_or_exit(const std::string& path) {
    PointFile file = read_point_file(path);
    if (!file.error.empty()) refuse(file.error);
    // A file read whole with nothing in it is refused like a malformed one,
    // not left to end as a degenerate set.
    if (file.points.empty()) refuse(path + ": no points");
    return std::move(file.points);
}

void check_hull_file_or_exit(const std::string& path) {
    if (std::string problem = platform::output_file_problem(path); !problem.empty())
        refuse(program() + ": cannot write the hull to " + path + ": " + problem);
}

void write_hull_or_exit(const std::string& path) {
    if (std::string error = platform::write_whole_file(path, HullOffText()); !error.empty())
        refuse(program() + ": cannot write the hull to " + path + ": " + error);
}
