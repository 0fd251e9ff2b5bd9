// The hull built by an algorithm other than the engine's own (--algorithm),
// with its steps (--steps): steps.tsv among the run's outputs.
#pragma once

#include <functional>
#include <string>

#include "algorithms/algorithms.h"

// Builds the hull of the points in the lists with algorithm, leaving it in
// the lists, and calls hull_built as soon as it is there (before any steps
// are shown); a flat set builds nothing and is returned, as DoubleTriangle
// returns it. The build is watched (build_watch.h) under name, the points'
// file or the program; one that may be long is asked for first. edit_asked:
// the step screen was left with E, to edit the points.
Degeneracy build_with_algorithm(Algorithm algorithm, bool steps, const std::string& name,
                                const std::function<void()>& hull_built, bool& edit_asked);

// Both algorithms on the points in the lists, side by side; compare.tsv
// among the run's outputs, and with steps each one's steps-NAME.tsv, as
// --steps writes steps.tsv for it. The lists end with the first one's hull.
Degeneracy compare_algorithms(Algorithm a, Algorithm b, bool steps, const std::string& name,
                              const std::function<void()>& hull_built);
