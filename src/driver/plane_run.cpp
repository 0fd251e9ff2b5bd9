/*
 * Gets points in the plane from a file or the chooser, has one or two algorithms build their hull,
 * and shows the result. File text goes through with_zero_z first, so that the solid's reader can
 * parse two-column files, and the third coordinate is dropped again afterwards. The file is read
 * by plane_points_or_exit before any screen is open, while run_plane opens the screen itself, then
 * builds, writes the output table and shows it. Input that cannot be read ends the program with
 * status 2, points without area with status 1.
 */
#include "driver/plane_run.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "driver/build_watch.h"
#include "driver/init.h"
#include "platform/command_line.h"
#include "platform/graphics.h"
#include "platform/run_outputs.h"
#include "platform/runtime.h"
#include "points/point_file.h"
#include "ui/plane.h"
#include "ui/ui.h"

namespace {

// The message is an argument and not the format, so a percent sign in a file's path is not taken
// for a conversion.
[[noreturn]] void refuse(const std::string& message) {
    std::fprintf(stderr, "%s\n", platform::printable(message).c_str());
    std::exit(2);
}

bool blank_or_comment(std::string_view line) {
    const std::size_t at = line.find_first_not_of(" \t\r");
    // The npos test comes first, so line[at] is not evaluated for an empty or all-blank line. For
    // "  # x" at is 2 and the line is a comment.
    return at == std::string_view::npos || line[at] == '#';
}

// The fields of a line separated by blanks or commas.
int field_count(std::string_view line) {
    int n = 0;
    bool in_field = false;
    for (char c : line) {
        const bool separator = c == ' ' || c == '\t' || c == ',' || c == '\r';
        if (!separator && !in_field) ++n;
        in_field = !separator;
    }
    return n;
}

// A text of two numbers a line as the solid's reader takes it: each line
// given a third coordinate 0 (a header line a third name), the line numbers
// kept for its messages. Empty when some line has not two fields.
std::string with_zero_z(const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    bool first = true;
    for (std::string line; std::getline(lines, line);) {
        // Taken off before the third column is appended, or the carriage return would end up in
        // the middle of the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!blank_or_comment(line)) {
            if (field_count(line) != 2) return {};
            // Only the first line with data can be a header, and only when it has no digit: "x y"
            // becomes "x y z", "3 4" becomes "3 4 0".
            const bool header = first && line.find_first_of("0123456789") == std::string::npos;
            line += header ? " z" : " 0";
            first = false;
        }
        out += line + '\n';
    }
    // first is still true when no line held data; the empty result then sends the original text to
    // the reader.
    return first ? std::string() : out;
}

// Ends the program for a set without area, as the solid's flat sets end it.
[[noreturn]] void end_without_area(PlaneShape shape) {
    const std::string line = std::string(plane_shape_message(shape)) + "\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    platform::show_end_message(line.c_str());
    std::exit(1);
}

// The hulls of the points by each algorithm, watched while they are built
// (a costly one asked for first), under the points' file or the program.
std::vector<PlaneHull> watched_hulls(const std::vector<PlaneAlgorithm>& algorithms,
                                     const std::vector<PlanePoint>& points, bool steps, const std::string& name) {
    std::string what = "building the hull with ";
    for (std::size_t k = 0; k < algorithms.size(); ++k) {
        confirm_costly_build(algorithms[k], points);
        if (k > 0) what += " and ";
        what += plane_algorithm_name(algorithms[k]);
    }
    std::vector<PlaneHull> hulls;
    // what is declared before watch and so destroyed after it: the text behind c_str() stays valid
    // as long as the watch lives.
    const BuildWatch watch(name, what.c_str());
    // Hulls come out in the order of algorithms; run_plane relies on it to pair hulls[0] and
    // hulls[1] with its two names.
    for (const PlaneAlgorithm a : algorithms) hulls.push_back(plane_hull(a, points, steps, BuildWatch::plane_progress));
    return hulls;
}

}  // namespace

std::vector<PlanePoint> plane_points_or_exit(const std::string& path) {
    std::string text;
    if (std::string error = read_file_bytes(
            path, text, {},
            [](const std::string& waiting) { std::fprintf(stderr, "%s\n", platform::printable(waiting).c_str()); });
        !error.empty())
        refuse(error);
    const std::string flat = with_zero_z(text);
    PointFile file = flat.empty() ? parse_point_bytes(text, path) : parse_point_text(flat, path);
    if (!file.error.empty()) refuse(file.error);
    if (file.points.empty()) refuse(path + ": no points");
    if (file.mapping.mapped) std::fprintf(stderr, "%s\n", platform::printable(mapping_note(file, path)).c_str());
    if (flat.empty())
        std::fprintf(stderr, "%s: the points are taken in the plane: z is ignored\n",
                     platform::printable(path).c_str());
    std::vector<PlanePoint> points;
    points.reserve(file.points.size());
    // Points that differ only in z become equal here: (1, 2, 3) and (1, 2, 9) both give (1, 2),
    // and both are kept.
    for (const PointCoords& p : file.points) points.push_back({p[0], p[1]});
    return points;
}

std::vector<PlanePoint> file_or_chosen_plane_points(const std::vector<PlanePoint>& file_points) {
    // An empty list means that no file was given, because plane_points_or_exit refuses a file
    // without points.
    if (file_points.empty()) return choose_plane_points(static_cast<uint32_t>(dos::time(nullptr)));
    skip_chooser();
    return file_points;
}

int run_plane(const ProgramOptions& options, const std::vector<PlanePoint>& file_points) {
    init();
    const std::vector<PlanePoint> points = file_or_chosen_plane_points(file_points);
    const bool steps = points.size() <= PLANE_STEP_LIMIT;
    const std::string name = build_name(options.points_file);
    if (options.compare) {
        const PlaneAlgorithm a = options.plane_compared[0], b = options.plane_compared[1];
        const std::vector<PlaneHull> hulls = watched_hulls({a, b}, points, steps, name);
        const PlaneHull &ha = hulls[0], &hb = hulls[1];
        if (ha.shape != PlaneShape::Area) end_without_area(ha.shape);
        platform::write_output("compare.tsv", plane_compare_tsv(a, ha, b, hb));
        run_plane_compare(points, a, ha, b, hb);
    } else {
        // The hull is copied out of the vector, which is a temporary and gone at the end of this
        // statement; a reference would dangle.
        const PlaneHull hull = watched_hulls({options.plane_algorithm}, points, steps, name).front();
        if (hull.shape != PlaneShape::Area) end_without_area(hull.shape);
        platform::write_output("steps.tsv", plane_steps_tsv(hull.steps));
        run_plane_screen(points, options.plane_algorithm, hull);
    }
    farewell();
    closegraph();
    return 0;
}
