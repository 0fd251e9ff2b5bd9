#include "driver/hull_files.h"

#include <cstdio>
#include <chrono>
#include <cstdlib>

#include "hull/off_writer.h"
#include "hull/steps.h"
#include "layout/layout.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "platform/command_line.h"
#include "platform/output_file.h"

namespace {

[[noreturn]] void refuse(const std::string& message) {
    std::fprintf(stderr, "%s\n", platform::printable(message).c_str());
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
    // True when the report has started: the work has taken half a second.
    bool operator()(double done) {
        if (!started_) {
            if (std::chrono::steady_clock::now() - start_ < std::chrono::milliseconds(500)) return false;
            std::fprintf(stderr, "%s: %s", name_.c_str(), what_);
            started_ = true;
        }
        for (const int tenths = static_cast<int>(done * 10); shown_ < tenths;) std::fprintf(stderr, " %d%%", ++shown_ * 10);
        std::fflush(stderr);
        return true;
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
    // A file read whole with nothing in it is refused like a malformed one,
    // not left to end as a degenerate set.
    if (file.points.empty()) refuse(path + ": no points");
    if (file.mapping.mapped) std::fprintf(stderr, "%s\n", mapping_note(file, path).c_str());
    return file;
}

namespace {

// A bar across the middle of the drawing area, filled from the left as far as
// the work has come, shown at once; the first view clears it.
class ProgressBar {
public:
    void show(double done) {
        const int filled = static_cast<int>(done * (RIGHT - LEFT - 1));
        if (filled == filled_) return;
        // The drawing state is the program's: it is left as it was found.
        const int colour = getcolor();
        fillsettingstype fill{};
        getfillsettings(&fill);
        char pattern[8];
        getfillpattern(pattern);
        textsettingstype text{};
        gettextsettings(&text);
        if (filled_ < 0) {
            setcolor(WHITE);
            settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
            outtextxy(LEFT, TOP - 14, "Building the hull...");
            setfillstyle(EMPTY_FILL, BLACK);
            bar3d(LEFT, TOP, RIGHT, TOP + 16, 0, 0);
        }
        filled_ = filled;
        if (filled > 0) {
            setcolor(LIGHTGREEN);  // bar3d outlines in the current colour
            setfillstyle(SOLID_FILL, LIGHTGREEN);
            bar3d(LEFT + 1, TOP + 1, LEFT + filled, TOP + 15, 0, 0);
        }
        setcolor(colour);
        if (fill.pattern == USER_FILL)
            setfillpattern(pattern, fill.color);
        else
            setfillstyle(fill.pattern, fill.color);
        settextstyle(text.font, text.direction, text.charsize);
        // Shown at once; the page paints it only when the program gives the
        // browser a turn (its events stay queued for the program's queries).
        show_progress();
    }

private:
    static constexpr int MIDDLE_X = (DRAWING_AREA.x1 + DRAWING_AREA.x2) / 2;
    static constexpr int MIDDLE_Y = (DRAWING_AREA.y1 + DRAWING_AREA.y2) / 2;
    static constexpr int LEFT = MIDDLE_X - 150, RIGHT = MIDDLE_X + 150, TOP = MIDDLE_Y - 8;
    int filled_ = -1;
};

}  // namespace

void construct_file_hull(const std::string& path) {
    // ConstructHull's own steps, counted. The bar is for the backends whose
    // time is real; the script runner's pictures are its shots and its
    // recording, which the bar stays out of.
    LoadReport report(path, "building the hull");
    ProgressBar bar;
    const bool show_bar = progress_shown();
    ConstructHullWithProgress(
        [&](long done, long total) {
            const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1;
            if (report(share) && show_bar) bar.show(share);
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
