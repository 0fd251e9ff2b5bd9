/*
 * Runs two algorithms on the same points and moves through their traces side by side.
 * CompareAlgorithms fills a Comparison, which compare_counts and compare_tsv summarise. The
 * stepping functions keep no state: they take each side's test counts by step and a position, and
 * return a new position within the range of steps.
 */
#include <algorithm>
#include <set>

#include "algorithms/algorithms.h"

Degeneracy CompareAlgorithms(Algorithm a, Algorithm b, Comparison& c)
{
    c.algorithm[0] = a;
    c.algorithm[1] = b;
    // The trace is passed even for Incremental, since BuildHullWith fills the hull's faces and
    // counts for it only then.
    if (const Degeneracy d = BuildHullWith(a, &c.trace[0], &c.hull[0]); d != Degeneracy::None) return d;
    // The trace keeps the points a was given: b gets the same.
    c.hull[1] = RunAlgorithm(b, c.trace[0].points, &c.trace[1]);
    return Degeneracy::None;
}

namespace {
int last(const std::vector<long>& t) { return std::max(0, static_cast<int>(t.size()) - 1); }

// The last step of t with no more than limit tests, at least from.
int reach(const std::vector<long>& t, long limit, int from)
{
    int s = from;
    while (s < last(t) && t[static_cast<std::size_t>(s) + 1] <= limit) ++s;
    return s;
}
}  // namespace

bool compare_at_end(const std::vector<long> tests[2], ComparePosition p)
{
    return p.step[0] >= last(tests[0]) && p.step[1] >= last(tests[1]);
}

ComparePosition compare_next(const std::vector<long> tests[2], ComparePosition p, CompareMode mode)
{
    if (compare_at_end(tests, p)) return p;
    ComparePosition n = p;
    if (mode == CompareMode::Steps) {
        for (int k = 0; k < 2; ++k) n.step[k] = std::min(p.step[k] + 1, last(tests[k]));
        return n;
    }
    // The smaller next count is the limit, so at least one unfinished side moves. With counts
    // {0,4,10} and {0,6,7}, position (0,0) gives limit 4 and goes to (1,0); from there the limit
    // is 6 and the result is (1,1).
    long limit = -1;
    for (int k = 0; k < 2; ++k)
        if (p.step[k] < last(tests[k])) {
            const long next = tests[k][static_cast<std::size_t>(p.step[k]) + 1];
            limit = limit < 0 ? next : std::min(limit, next);
        }
    for (int k = 0; k < 2; ++k) n.step[k] = reach(tests[k], limit, p.step[k]);
    return n;
}

ComparePosition compare_previous(const std::vector<long> tests[2], ComparePosition p, CompareMode mode)
{
    ComparePosition n = p;
    if (mode == CompareMode::Steps) {
        for (int k = 0; k < 2; ++k) n.step[k] = std::max(p.step[k] - 1, 0);
        return n;
    }
    // Back to the larger of the two sides' counts before their steps shown.
    long limit = -1;
    // With the same counts, position (1,2) looks at 0 and 6, so the limit is 6: the first side
    // stays at 4 tests and the second goes back from 7 to 6. A limit still at -1 means both sides
    // are at their first step.
    for (int k = 0; k < 2; ++k)
        if (p.step[k] > 0) limit = std::max(limit, tests[k][static_cast<std::size_t>(p.step[k]) - 1]);
    if (limit < 0) return n;
    for (int k = 0; k < 2; ++k) {
        int s = p.step[k];
        while (s > 0 && tests[k][static_cast<std::size_t>(s)] > limit) --s;
        n.step[k] = s;
    }
    // Steps without tests of their own are passed one at a time.
    if (n == p)
        for (int k = 0; k < 2; ++k) n.step[k] = std::max(p.step[k] - 1, 0);
    return n;
}

std::array<long, 8> compare_counts(const Comparison& c, int k)
{
    const AlgorithmHull& h = c.hull[k];
    std::set<int> vertices;
    for (const auto& f : h.faces) vertices.insert(f.begin(), f.end());
    const long faces = static_cast<long>(h.faces.size());
    // Each triangle has three sides and each edge of the closed surface belongs to two triangles,
    // so 4 faces give 6 edges. The order of the values must match compare_tsv's header.
    return {h.counts.steps, h.counts.tests, h.counts.made, h.counts.deleted, static_cast<long>(vertices.size()),
            static_cast<long>(std::count(h.extreme.begin(), h.extreme.end(), true)), faces * 3 / 2, faces};
}

std::string compare_tsv(const Comparison& c)
{
    std::string out = "algorithm\tsteps\ttests\tmade\tdeleted\tvertices\tcorners\tedges\tfaces\n";
    for (int k = 0; k < 2; ++k) {
        out += algorithm_name(c.algorithm[k]);
        for (long v : compare_counts(c, k)) {
            out += '\t';
            out += std::to_string(v);
        }
        out += "\n";
    }
    return out;
}
