#include "driver/algorithm_run.h"

#include "platform/backend.h"

void build_with_algorithm(Algorithm algorithm, bool steps)
{
    Trace trace;
    BuildHullWith(algorithm, steps ? &trace : nullptr);
    if (steps) platform::write_output("steps.tsv", trace_steps_tsv(trace));
}

void compare_algorithms(Algorithm a, Algorithm b)
{
    const Comparison c = CompareAlgorithms(a, b);
    platform::write_output("compare.tsv", compare_tsv(c));
}
