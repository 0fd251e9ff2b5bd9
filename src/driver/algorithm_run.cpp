/*
 * Runs a chosen algorithm, or two for comparison, on the points in the lists. Both entry points go
 * the same way: confirm the cost, build under a BuildWatch, stop on a degenerate set, call
 * hull_built, then write the step or comparison files before opening their screen.
 */
#include "driver/algorithm_run.h"

#include <string>

#include "driver/build_watch.h"
#include "hull/hull.h"
#include "platform/run_outputs.h"
#include "ui/compare.h"
#include "ui/pseudo_code.h"
#include "ui/ui.h"

namespace {

std::string building_with(Algorithm algorithm) {
    return std::string("building the hull with ") + algorithm_name(algorithm);
}

}  // namespace

Degeneracy build_with_algorithm(Algorithm algorithm, bool steps, const std::string& name,
                                const std::function<void()>& hull_built, bool& edit_asked) {
    // Set first, so that the early returns leave it defined too.
    edit_asked = false;
    ConstructionRecord record;
    confirm_costly_build(algorithm, hull_lists.vertices_made);
    Degeneracy d;
    {
        // Declared before the watch because the watch keeps only the pointer to this text; the
        // block ends the watch before hull_built runs.
        const std::string what = building_with(algorithm);
        BuildWatch watch(name, what.c_str());
        d = BuildHullWith(algorithm, steps ? &record : nullptr);
    }
    if (d != Degeneracy::None) return d;
    hull_built();
    if (!steps) return d;
    platform::write_output("steps.tsv", steps_tsv_with_code(record));
    // The record is moved away here, so steps.tsv has to be written first.
    edit_asked = run_step_screen_on(std::move(record));
    return d;
}

Degeneracy compare_algorithms(Algorithm a, Algorithm b, bool steps, const std::string& name,
                              const std::function<void()>& hull_built) {
    Comparison c;
    confirm_costly_build(a, hull_lists.vertices_made);
    // Both questions come before either build, so declining the second wastes no work on the
    // first.
    confirm_costly_build(b, hull_lists.vertices_made);
    Degeneracy d;
    {
        const std::string what = building_with(a) + " and " + algorithm_name(b);
        BuildWatch watch(name, what.c_str());
        d = CompareAlgorithms(a, b, c);
    }
    if (d != Degeneracy::None) return d;
    hull_built();
    platform::write_output("compare.tsv", compare_tsv(c));
    // Each algorithm's steps as --steps writes them; one file when both
    // sides are the same algorithm.
    if (steps)
        for (int k = 0; k < 2 && (k == 0 || b != a); ++k)
            platform::write_output((std::string("steps-") + algorithm_name(c.algorithm[k]) + ".tsv").c_str(),
                                   steps_tsv_with_code(c.record[k]));
    run_compare_screen(c);
    return d;
}
