#include "driver/hull_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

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
        file = read_point_file(
            path, [&](double done) { report(done); },
            [](const std::string& waiting) { std::fprintf(stderr, "%s\n", platform::printable(waiting).c_str()); });
    }
    if (!file.error.empty()) refuse(file.error);
    for (const std::string& note : file.notes) std::fprintf(stderr, "%s\n", platform::printable(note).c_str());
    // A file read whole with nothing in it is refused like a malformed one,
    // not left to end as a degenerate set.
    if (file.points.empty()) refuse(path + ": no points");
    if (file.mapping.mapped) std::fprintf(stderr, "%s\n", platform::printable(mapping_note(file, path)).c_str());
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

FileShape file_shape(const PointFile& file) {
    if (!file.mapping.mapped) return {};
    return {true, file.mapping.scale, affine_dimension(file.values)};
}

std::string degeneracy_line(Degeneracy d, const FileShape& shape) {
    // The engine found a line (or a point) or a plane: the mapping is to
    // blame only when the file's own points span more.
    const int found = d == Degeneracy::Collinear ? 1 : 2;
    if (d == Degeneracy::None || !shape.mapped || shape.dimension <= found) return DegeneracyMessage(d);
    char scale[32];
    std::snprintf(scale, sizeof scale, "%.6g", shape.scale);
    return std::string("After mapping onto the grid (scale ") + scale + ") the points lie " +
           (found == 1 ? "on a line" : "in a plane") + " (the file's own points do not).\n";
}

namespace {

// A file named on the command line, and the option that names it.
struct NamedFile {
    std::string path;
    std::string option;  // "--points", or "the script" for an operand
};

// Whether a and b are one file: the same device and inode when both exist
// (through any link), else the same path once made absolute and normal.
bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    const bool has_a = ::stat(a.c_str(), &sa) == 0, has_b = ::stat(b.c_str(), &sb) == 0;
    if (has_a && has_b) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (has_a || has_b) return false;
    std::error_code ea, eb;
    const auto pa = std::filesystem::weakly_canonical(std::filesystem::absolute(a), ea),
               pb = std::filesystem::weakly_canonical(std::filesystem::absolute(b), eb);
    return !ea && !eb && pa == pb;
}

}  // namespace

void check_outputs_apart_or_exit(const ProgramOptions& options) {
    const platform::BackendCommandLine& backend = platform::backend_command_line();
    std::vector<NamedFile> inputs, outputs;
    if (!options.points_file.empty()) inputs.push_back({options.points_file, "--points"});
    if (backend.operands_are_inputs)
        for (const std::string& operand : options.backend.operands) inputs.push_back({operand, "the script"});
    if (!options.hull_file.empty()) outputs.push_back({options.hull_file, "--hull"});
    for (const char* option : backend.output_file_options)
        if (options.backend.has(option)) outputs.push_back({options.backend.value(option), option});
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const NamedFile& out = outputs[i];
        for (const NamedFile& in : inputs)
            if (same_file(out.path, in.path))
                refuse(program() + ": " + out.option + " " + out.path + " would overwrite " + in.option + " " +
                       in.path + ": an output may not be one of the run's inputs");
        for (std::size_t j = 0; j < i; ++j)
            if (same_file(out.path, outputs[j].path))
                refuse(program() + ": " + out.option + " " + out.path + " and " + outputs[j].option + " " +
                       outputs[j].path + " are one file: each output needs its own");
    }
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
        text = HullOffText([&](const tCoord* g) { return values.text(g); });
    }
    if (std::string error = platform::write_whole_file(path, text); !error.empty())
        refuse(program() + ": cannot write the hull to " + path + ": " + error);
}
