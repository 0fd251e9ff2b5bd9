#include "driver/hull_files.h"

#include <cstdio>
#include <cstdlib>

#include "hull/off_writer.h"
#include "platform/backend.h"
#include "platform/output_file.h"

namespace {

[[noreturn]] void refuse(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(2);
}

std::string program() { return platform::backend_command_line().program; }

}  // namespace

PointFile points_or_exit(const std::string& path) {
    PointFile file = read_point_file(path);
    if (!file.error.empty()) refuse(file.error);
    if (file.mapping.mapped) std::fprintf(stderr, "%s\n", mapping_note(file, path).c_str());
    return file;
}

void check_hull_file_or_exit(const std::string& path) {
    if (std::string problem = platform::output_file_problem(path); !problem.empty())
        refuse(program() + ": cannot write the hull to " + path + ": " + problem);
}

void write_hull_or_exit(const std::string& path, const PointFile* points) {
    std::string text;
    if (points == nullptr || !points->mapping.mapped) {
        text = HullOffText();
    } else {
        const FileValues values(*points);
        text = HullOffText([&](const int16_t* g) { return values.text(g); });
    }
    if (std::string error = platform::write_whole_file(path, text); !error.empty())
        refuse(program() + ": cannot write the hull to " + path + ": " + error);
}
