#include "driver/algorithm_run.h"

#include "algorithms/trace_record.h"
#include "platform/run_outputs.h"
#include "ui/compare.h"
#include "ui/pseudo_code.h"
#include "ui/ui.h"

Degeneracy build_with_algorithm(Algorithm algorithm, bool steps, const std::function<void()>& hull_built)
{
    Trace trace;
    const Degeneracy d = BuildHullWith(algorithm, steps ? &trace : nullptr);
    if (d != Degeneracy::None) return d;
    hull_built();
    if (!steps) return d;
    ConstructionRecord record = TraceToRecord(trace, algorithm);
    std::vector<std::string_view> whats;
    for (const RecordedStep& st : record.steps) whats.push_back(st.what);
    platform::write_output("steps.tsv", with_code_lines(record.algorithm, whats, trace_steps_tsv(trace)));
    run_step_screen_on(std::move(record));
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
