#include "driver/algorithm_run.h"

#include "algorithms/trace_record.h"
#include "platform/run_outputs.h"
#include "ui/compare.h"
#include "ui/ui.h"

Degeneracy build_with_algorithm(Algorithm algorithm, bool steps, const std::function<void()>& hull_built,
                                bool& edit_asked)
{
    edit_asked = false;
    Trace trace;
    const Degeneracy d = BuildHullWith(algorithm, steps ? &trace : nullptr);
    if (d != Degeneracy::None) return d;
    hull_built();
    if (!steps) return d;
    platform::write_output("steps.tsv", trace_steps_tsv(trace));
    edit_asked = run_step_screen_on(TraceToRecord(trace, algorithm));
    return d;
}

Degeneracy compare_algorithms(Algorithm a, Algorithm b, const std::function<void()>& hull_built)
{
    Comparison c;
    const Degeneracy d = CompareAlgorithms(a, b, c);
    if (d != Degeneracy::None) return d;
    hull_built();
    platform::write_output("compare.tsv", compare_tsv(c));
    run_compare_screen(c);
    return d;
}
