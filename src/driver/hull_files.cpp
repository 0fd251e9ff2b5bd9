#include "driver/hull_files.h"

#include <cstdio>
#include <chrono>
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

namespace {

// A load that takes more than half a second says how far it has come, in
// tens of percent on one line of standard error. The time is the real time
// of the work, before the program's own clock starts.
class LoadReport {
public:
    explicit LoadReport(const std::string& name) : name_(name) {}
    ~LoadReport() {
        if (started_) std::fputc('\n', stderr);
    }
    void operator()(double done) {
        if (!started_) {
            if (std::chrono::steady_clock::now() - start_ < std::chrono::milliseconds(500)) return;
            std::fprintf(stderr, "%s: loading", name_.c_str());
            started_ = true;
        }
        for (const int tenths = static_cast<int>(done * 10); shown_ < tenths;) std::fprintf(stderr, " %d%%", ++shown_ * 10);
        std::fflush(stderr);
    }

private:
    std::string name_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    bool started_ = false;
    int shown_ = 0;
};

}  // namespace

PointFile points_or_exit(const std::string& path) {
    PointFile file;
    {
        LoadReport report(path);
        file = read_point_file(path, [&](double done) { report(done); });
    }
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
