#include "driver/delaunay_run.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "algorithms/algorithms.h"
#include "delaunay/delaunay.h"
#include "driver/build_watch.h"
#include "driver/hull_files.h"
#include "driver/init.h"
#include "driver/plane_run.h"
#include "hull/hull.h"
#include "platform/command_line.h"
#include "platform/graphics.h"
#include "platform/run_outputs.h"
#include "ui/delaunay.h"
#include "ui/ui.h"

namespace {

// Ends the program with line on standard output and status 1, as a set
// without a hull ends the solid.
[[noreturn]] void end_with(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    platform::show_end_message(line.c_str());
    std::exit(1);
}

// The construction of the lifted points by algorithm, recorded; the lists
// end holding their hull.
ConstructionRecord record_lift(Algorithm algorithm, const std::vector<PlanePoint>& points) {
    FreeHull();
    ReadPointList(lifted_points(points));
    confirm_costly_build(algorithm, long(points.size()));
    ConstructionRecord record;
    BuildHullWith(algorithm, &record);
    return record;
}

}  // namespace

int run_delaunay(const ProgramOptions& options, const std::vector<PlanePoint>& file_points) {
    init();
    const std::vector<PlanePoint> given = file_or_chosen_plane_points(file_points);
    const LiftFit fit = fit_to_lift(given);
    if (!options.points_file.empty() && fit.mapped)
        std::fprintf(stderr, "%s\n", platform::printable(lift_fit_note(fit, options.points_file)).c_str());
    const Triangulation t = delaunay_triangulate(fit.points);
    // A line that blames the fit when only the fit took the area away.
    if (t.shape != PlaneShape::Area)
        end_with(fit.mapped && plane_hull(PlaneAlgorithm::Andrew, given).shape == PlaneShape::Area
                     ? "After mapping onto the lift's grid of +-" + std::to_string(DELAUNAY_LIMIT) +
                           " the points have no area (the given points do).\n"
                     : std::string(plane_shape_message(t.shape)) + "\n");
    // A hull asked for that the lift does not have ends the run, as a flat set does.
    if (t.cocircular && !options.hull_file.empty())
        end_with("All points lie on one circle: their lift is flat and has no hull to write.\n");
    platform::write_output("delaunay.tsv", delaunay_tsv(t.triangles));
    ConstructionRecord record;
    const bool steps = !t.cocircular && fit.points.size() <= DELAUNAY_STEP_LIMIT;
    if (steps) record = record_lift(options.algorithm, fit.points);
    if (!options.hull_file.empty()) write_hull_or_exit(options.hull_file, nullptr);
    const DelaunayRun run{fit.points,
                          fit,
                          t,
                          steps ? &record : nullptr,
                          algorithm_name(options.algorithm),
                          options.algorithm == Algorithm::Incremental};
    run_delaunay_screen(run);
    farewell();
    closegraph();
    return 0;
}
