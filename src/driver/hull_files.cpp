#include "driver/hull_files.h"

#include <cstdio>
#include <cstdlib>

#include "driver/build_watch.h"
#include "hull/off_writer.h"
#include "hull/steps.h"
#include "platform/command_line.h"
#include "platform/output_file.h"

namespace {

// The run has failed: nothing more is written (the backend's outputs too).
[[noreturn]] void refuse(const std::string& message) {
    platform::stop_writing();
    std::fprintf(stderr, "%s\n", platform::printable(message).c_str());
    std::exit(2);
}

std::string program() { return platform::backend_command_line().program; }

}  // namespace

PointFile points_or_exit(const std::string& path) {
    PointFile file;
    {
        LoadReport report(path, "reading");
        file = read_point_file(path, [&](double done) { report(done); });
    }
    if (!file.error.empty()) refuse(file.error);
    // A file read whole with nothing in it is refused like a malformed one,
    // not left to end as a degenerate set.
    if (file.points.empty()) refuse(path + ": no points");
    if (file.mapping.mapped) std::fprintf(stderr, "%s\n", mapping_note(file, path).c_str());
    return file;
}

void construct_file_hull(const std::string& path) {
    // ConstructHull's own steps, counted.
    BuildWatch watch(path, "building the hull");
    ConstructHullWithProgress(
        [&](long done, long total) {
            watch.share(total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1);
        },
        4096);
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
