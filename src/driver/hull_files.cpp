#include "driver/hull_files.h"

#include <cstdio>
#include <chrono>
#include <cstdlib>

#include "hull/off_writer.h"
#include "hull/steps.h"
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

// Work on a file's points that takes more than half a second says how far it
// has come, in tens of percent on one line of standard error. The time is the
// real time of the work, not the program's clock (which is virtual in the
// script runner).
class LoadReport {
public:
    LoadReport(const std::string& name, const char* what) : name_(name), what_(what) {}
    ~LoadReport() {
        if (started_) std::fputc('\n', stderr);
    }
    void operator()(double done) {
        if (!started_) {
            if (std::chrono::steady_clock::now() - start_ < std::chrono::milliseconds(500)) return;
            std::fprintf(stderr, "%s: %s", name_.c_str(), what_);
            started_ = true;
        }
        for (const int tenths = static_cast<int>(done * 10); shown_ < tenths;) std::fprintf(stderr, " %d%%", ++shown_ * 10);
        std::fflush(stderr);
    }

private:
    std::string name_;
    const char* what_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    bool started_ = false;
    int shown_ = 0;
};

}  // namespace

PointFile points_or_exit(const std::string& path) {
    PointFile file;
    {
        LoadReport report(path, "reading");
        file = read_point_file(path, [&](double done) { report(done); });
    }
    if (!file.error.empty()) refuse(file.error);
    if (file.mapping.mapped) std::fprintf(stderr, "%s\n", mapping_note(file, path).c_str());
    return file;
}

void construct_file_hull(const std::string& path, std::size_t points) {
    // ConstructHull's own steps, counted.
    LoadReport report(path, "building the hull");
    BeginSteps();
    for (std::size_t visits = 1; NextStep(nullptr); ++visits)
        if (visits % 4096 == 0) report(static_cast<double>(visits) / static_cast<double>(points));
    report(1);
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
