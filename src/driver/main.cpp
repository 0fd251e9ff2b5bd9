// One use of the program, top to bottom: choose the points, build the hull,
// show it, run the main menu, say farewell.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "driver/algorithm_run.h"
#include "driver/build_watch.h"
#include "driver/delaunay_run.h"
#include "driver/hull_files.h"
#include "driver/init.h"
#include "driver/plane_run.h"
#include "driver/program_options.h"
#include "hull/hull.h"
#include "layout/layout.h"
#include "platform/backend.h"
#include "platform/command_line.h"
#include "platform/core.h"
#include "platform/run_outputs.h"
#include "platform/graphics.h"
#include "platform/output_file.h"
#include "platform/runtime.h"
#include "ui/edit.h"
#include "ui/ui.h"
#include "view/fit.h"
#include "view/view.h"

namespace {

// An allocation that fails anywhere ends the program as the engine does when
// its records find no memory, and leaves no temporary output file behind.
void out_of_memory() {
    platform::stop_writing();
    OutOfMemory();
}

// The handler is in place before any other object of the program is built
// (the view's matrices allocate at start-up), not only from main on.
struct NewHandlerFirst {
    NewHandlerFirst() { std::set_new_handler(out_of_memory); }
};
__attribute__((init_priority(101))) NewHandlerFirst new_handler_first;

#ifndef __EMSCRIPTEN__
// The shared libraries' own start-up code runs before any of the program's
// objects are built, and the model importer's libraries allocate there: the
// executable's pre-initialisation functions run before all of it. (The page
// links no shared library.)
void install_new_handler(int, char**, char**) { std::set_new_handler(out_of_memory); }
__attribute__((section(".preinit_array"),
               used)) void (*const new_handler_before_libraries)(int, char**, char**) = install_new_handler;
#endif

// What the mapping onto the grid did to the file's points, if any.
FileShape file_points_shape;

// A set with no hull ends the program with the engine's line on the standard
// output and status 1 (a line that blames the mapping when only the mapping
// merged or flattened a file's points).
[[noreturn]] void end_degenerate(Degeneracy d) {
    const std::string line = degeneracy_line(d, file_points_shape);
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    // A user without a terminal sees it too.
    platform::show_end_message(line.c_str());
    std::exit(1);
}

// The points in the vertex list, in its order: before the construction,
// every point given.
std::vector<GridPoint> points_in_lists() {
    std::vector<GridPoint> out;
    for (tVertex v = vertices; v != nullptr;) {
        out.push_back({v->v[0], v->v[1], v->v[2]});
        v = v->next;
        if (v == vertices) break;
    }
    return out;
}

// The points in the lists edited by hand, and put back in their place, the
// views fitted to them.
void edit_points_in_lists() {
    const std::vector<GridPoint> edited = run_edit_screen(points_in_lists());
    FreeHull();
    ReadPointList(edited);
    fit_view_to_points();
}

}  // namespace

int main(int argc, char** argv) {
    const ProgramOptions options = read_command_line(argc, argv);
    // No output of the run may be one of its inputs, in the plane too.
    check_outputs_apart_or_exit(options);
    if (options.delaunay) {
        const std::vector<PlanePoint> plane_points =
            options.points_file.empty() ? std::vector<PlanePoint>{} : plane_points_or_exit(options.points_file);
        if (!options.hull_file.empty()) check_hull_file_or_exit(options.hull_file);
        platform::reset_core();
        platform::start(options.backend);
        return run_delaunay(options, plane_points);
    }
    if (options.plane) {
        // The file is read before the window opens, as the solid's is.
        const std::vector<PlanePoint> plane_points =
            options.points_file.empty() ? std::vector<PlanePoint>{} : plane_points_or_exit(options.points_file);
        platform::reset_core();
        platform::start(options.backend);
        return run_plane(options, plane_points);
    }
    // Files given on the command line are checked before the window opens.
    PointFile points;
    if (!options.points_file.empty()) points = points_or_exit(options.points_file);
    if (!options.hull_file.empty()) check_hull_file_or_exit(options.hull_file);
    random_set = options.random_set;

    platform::reset_core();
    platform::start(options.backend);
    SetCalendarClock(dos::time);
    init();
    if (options.points_file.empty())
        choose_point_set();
    else {
        skip_chooser();
        ReadPointList(points.points);
        file_points_shape = file_shape(points);
        fit_view_to_points();  // before the step screen, which shows the points too
        // The file's own values are kept only to write the hull in them.
        if (options.hull_file.empty()) points = PointFile{};
    }
    // Points edited by hand are written as they are: the file's own values
    // no longer belong to them.
    bool edited = false;
    // The hull file is written as soon as the hull is built, with a file's
    // points in the file's own values.
    const auto write_hull = [&] {
        if (!options.hull_file.empty())
            write_hull_or_exit(options.hull_file, options.points_file.empty() || edited ? nullptr : &points);
    };
    const std::string name = build_name(options.points_file);
    // Until the hull is built and not asked to be edited again: the step
    // screens' E edits the points and starts them anew.
    for (bool edit = options.edit;;) {
        if (edit) {
            edit_points_in_lists();
            edited = true;
            file_points_shape = FileShape{};  // the points are no longer the file's as mapped
        }
        std::vector<GridPoint> before;
        if (options.steps) before = points_in_lists();  // what E edits: the construction drops points
        bool edit_asked = false;
        if (options.compare) {
            if (const Degeneracy d =
                    compare_algorithms(options.compared[0], options.compared[1], options.steps, name, write_hull);
                d != Degeneracy::None)
                end_degenerate(d);
        } else if (options.algorithm != Algorithm::Incremental) {
            if (const Degeneracy d =
                    build_with_algorithm(options.algorithm, options.steps, name, write_hull, edit_asked);
                d != Degeneracy::None)
                end_degenerate(d);
        } else {
            if (const Degeneracy d = DoubleTriangle(); d != Degeneracy::None) end_degenerate(d);
            if (options.steps) {
                // The recording is watched; the steps after it are the user's.
                std::optional<BuildWatch> watch(std::in_place, name, "building the hull");
                edit_asked = run_step_screen([&] {
                    watch->share(1);
                    watch.reset();
                    write_hull();
                });
            } else {
                if (!options.points_file.empty() && !edited)
                    construct_file_hull(options.points_file);
                else
                    ConstructHull();
                write_hull();
            }
        }
        if (!edit_asked) break;
        FreeHull();
        ReadPointList(before);
        edit = true;
    }
    cleardevice();
    show_projection_banner(BANNER_OBLIQUE_OXY);
    draw_hull_wireframe(PROJ_OBLIQUE_OXY);
    run_main_menu();
    farewell();
    closegraph();
    return 0;
}
