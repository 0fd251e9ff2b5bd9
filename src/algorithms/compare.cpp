#include <algorithm>
#include <set>

#include "algorithms/algorithms.h"

Degeneracy CompareAlgorithms(Algorithm a, Algorithm b, Comparison& c) {
    c.algorithm[0] = a;
    c.algorithm[1] = b;
    // b gets the points a is given. The engine's construction runs on the
    // lists: when b is the engine's, it goes first, on the points again.
    const std::vector<tPoint> points = CopyPoints();
    if (b == Algorithm::Incremental) {
        if (const Degeneracy d = BuildHullWith(b, &c.record[1], &c.hull[1]); d != Degeneracy::None) return d;
        FreeHull();
        RestorePoints(points);
    }
    if (const Degeneracy d = BuildHullWith(a, &c.record[0], &c.hull[0]); d != Degeneracy::None) return d;
    if (b != Algorithm::Incremental) c.hull[1] = RunAlgorithm(b, points, &c.record[1]);
    return Degeneracy::None;
}

namespace {
int last(const std::vector<long>& t) { return std::max(0, static_cast<int>(t.size()) - 1); }
long at(const std::vector<long>& t, int s) { return t.empty() ? 0 : t[static_cast<std::size_t>(s)]; }

// The first step of t from `from` on with at least limit tests, or its last.
int first_at_or_past(const std::vector<long>& t, long limit, int from) {
    int s = from;
    while (s < last(t) && at(t, s) < limit) ++s;
    return s;
}

// The last step of t from `from` back with at most limit tests, or step 0.
int last_at_or_before(const std::vector<long>& t, long limit, int from) {
    int s = from;
    while (s > 0 && at(t, s) > limit) --s;
    return s;
}
}  // namespace

bool compare_at_end(const std::vector<long> tests[2], ComparePosition p) {
    return p.step[0] >= last(tests[0]) && p.step[1] >= last(tests[1]);
}

ComparePosition compare_next(const std::vector<long> tests[2], ComparePosition p, CompareMode mode) {
    if (compare_at_end(tests, p)) return p;
    ComparePosition n = p;
    for (int k = 0; k < 2; ++k) n.step[k] = std::min(p.step[k] + 1, last(tests[k]));
    if (mode == CompareMode::Steps) return n;
    // The side with fewer tests, while it has steps left, comes level: to
    // its first step at or past the other's count. Level (or with the one
    // behind finished), both go one step on.
    const long t0 = at(tests[0], p.step[0]), t1 = at(tests[1], p.step[1]);
    const int behind = t0 < t1 ? 0 : 1;
    if (t0 != t1 && p.step[behind] < last(tests[behind])) {
        n = p;
        n.step[behind] = first_at_or_past(tests[behind], at(tests[1 - behind], p.step[1 - behind]), p.step[behind] + 1);
    }
    return n;
}

ComparePosition compare_previous(const std::vector<long> tests[2], ComparePosition p, CompareMode mode) {
    ComparePosition n = p;
    for (int k = 0; k < 2; ++k) n.step[k] = std::max(p.step[k] - 1, 0);
    if (mode == CompareMode::Steps) return n;
    // The way back: the side with more tests, while it has steps behind it,
    // to its last step at or before the other's count.
    const long t0 = at(tests[0], p.step[0]), t1 = at(tests[1], p.step[1]);
    const int ahead = t0 > t1 ? 0 : 1;
    if (t0 != t1 && p.step[ahead] > 0) {
        n = p;
        n.step[ahead] = last_at_or_before(tests[ahead], at(tests[1 - ahead], p.step[1 - ahead]), p.step[ahead] - 1);
    }
    return n;
}

std::array<long, 8> compare_counts(const Comparison& c, int k) {
    const AlgorithmHull& h = c.hull[k];
    std::set<int> vertices;
    for (const auto& f : h.faces) vertices.insert(f.begin(), f.end());
    const long faces = static_cast<long>(h.faces.size());
    return {h.steps,
            h.counts.tests,
            h.counts.made,
            h.counts.deleted,
            static_cast<long>(vertices.size()),
            static_cast<long>(std::count(h.extreme.begin(), h.extreme.end(), true)),
            faces * 3 / 2,
            faces};
}

std::string compare_tsv(const Comparison& c) {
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
