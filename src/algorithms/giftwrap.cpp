// Gift wrapping: from a first facet, the facet across each side not yet
// matched is found by turning a plane about that side until no point lies
// above it; one new facet (a fan of triangles) per wrapped side.
#include <deque>
#include <string>
#include <unordered_map>

#include "algorithms/facets.h"

std::vector<std::array<int, 3>> GiftWrap(Work& work) {
    const std::vector<int> pts = work.Distinct();
    Wrapper wrap(work, pts);
    std::vector<Facet> facets;
    std::unordered_map<uint64_t, int> side_of;  // a facet's side from a to b -> the facet
    std::vector<std::array<int, 3>> out;
    std::deque<int> todo;

    auto add = [&](Facet f) {
        const int id = static_cast<int>(facets.size());
        const std::size_t n = f.corners.size();
        for (std::size_t i = 0; i < n; ++i) side_of[EdgeKey(f.corners[i], f.corners[(i + 1) % n])] = id;
        for (int t : MakeFan(work, f)) work.MarkFace(t, Role::New);
        for (std::size_t i = 1; i + 1 < n; ++i) out.push_back({f.corners[0], f.corners[i], f.corners[i + 1]});
        facets.push_back(std::move(f));
        todo.push_back(id);
    };

    RecordedStep* s = work.Step("start");
    Facet first = wrap.First();
    if (s) {
        s->milestone = true;
        work.Say("First facet: " + std::to_string(first.corners.size()) + " corners");
        for (int p : first.corners) work.MarkPoint(p, Role::Winner);
    }
    add(std::move(first));

    while (!todo.empty()) {
        const int id = todo.front();
        todo.pop_front();
        const std::size_t n = facets[static_cast<std::size_t>(id)].corners.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Facet& f = facets[static_cast<std::size_t>(id)];
            const int u = f.corners[i], v = f.corners[(i + 1) % n];
            if (side_of.count(EdgeKey(v, u))) continue;
            std::vector<int> tried;
            RecordedStep* st = work.Step("wrap");
            const long tests_before = work.counts.tests;
            Facet g = wrap.Across(u, v, st ? &tried : nullptr);
            if (st) {
                st->milestone = true;
                st->point = tried.back();
                work.MarkEdge(u, v, Role::Current);
                for (int p : tried) work.MarkPoint(p, p == tried.back() ? Role::Winner : Role::Candidate);
                // The first point off the edge's line starts as the best; each
                // later one beyond the plane through it is a better one.
                const std::size_t better = tried.size() - 1;
                work.Say("Edge " + work.Name(u) + "-" + work.Name(v) + ": winner " + work.Name(tried.back()) + "; " +
                         std::to_string(better) + (better == 1 ? " better candidate" : " better candidates") +
                         " among " + std::to_string(pts.size() - 2) + " points tried, " +
                         std::to_string(work.counts.tests - tests_before) + " tests");
            }
            add(std::move(g));
        }
    }
    work.Finish();
    return out;
}
