// The hull built by an algorithm other than the engine's own (--algorithm),
// with its steps (--steps): steps.tsv among the run's outputs.
#pragma once

#include "algorithms/algorithms.h"

// Builds the hull of the points in the lists with algorithm, leaving it in
// the lists; a flat set builds nothing and is returned, as DoubleTriangle
// returns it.
Degeneracy build_with_algorithm(Algorithm algorithm, bool steps);

// Both algorithms on the points in the lists, side by side; compare.tsv
// among the run's outputs. The lists end with the first one's hull.
Degeneracy compare_algorithms(Algorithm a, Algorithm b);
