/*
 * Builds a hull, hands control to the caller's callback, then writes the run's table; a degenerate
 * set returns before both.
 */
#include "driver/algorithm_run.h"

#include "platform/backend.h"

Degeneracy build_with_algorithm(Algorithm algorithm, bool steps, const std::function<void()>& hull_built)
{
    Trace trace;
    // Without steps the builder gets a null trace, and the local one is never read.
    const Degeneracy d = BuildHullWith(algorithm, steps ? &trace : nullptr);
    if (d != Degeneracy::None) return d;
    hull_built();
    if (steps) platform::write_output("steps.tsv", trace_steps_tsv(trace));
    return d;
}

Degeneracy compare_algorithms(Algorithm a, Algorithm b, const std::function<void()>& hull_built)
{
    Comparison c;
    const Degeneracy d = CompareAlgorithms(a, b, c);
    if (d != Degeneracy::None) return d;
    // In main this callback may exit with status 2, before compare.tsv is written.
    hull_built();
    platform::write_output("compare.tsv", compare_tsv(c));
    return d;
}
