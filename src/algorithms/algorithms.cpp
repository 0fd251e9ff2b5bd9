/*
 * Maps algorithms to names, runs one on a set of points, and turns its triangles into the engine's
 * lists. BuildHullWith is the way in for the engine's own points: it copies them, stops on a
 * degenerate set, then either lets ConstructHull build the lists or passes RunAlgorithm's result
 * to HullToLists. Faces hold indices into the point vector, so a hull must travel with the vector
 * it was built from.
 */
#include "algorithms/algorithms.h"

#include <map>
#include <numeric>
#include <set>
#include <unordered_map>

#include "algorithms/facets.h"
#include "algorithms/work.h"

namespace {
struct Named {
    Algorithm algorithm;
    const char* name;
};
// The order here is the order of all_algorithms, and the plot program relies on it: it takes index
// 1 as gift wrapping and index 2 as QuickHull when it fits its curves.
constexpr Named NAMES[] = {
    {Algorithm::Incremental, "incremental"}, {Algorithm::Giftwrap, "giftwrap"},
    {Algorithm::Quickhull, "quickhull"},     {Algorithm::Divide, "divide"},
    {Algorithm::Randomized, "randomized"},
};
}  // namespace

const char* algorithm_name(Algorithm algorithm)
{
    for (const Named& n : NAMES)
        if (n.algorithm == algorithm) return n.name;
    return "?";
}

std::string algorithm_choices()
{
    std::string out;
    for (const Named& n : NAMES) out += std::string(out.empty() ? "" : "|") + n.name;
    return out;
}

// The match is exact, case included; on failure algorithm keeps the value it had.
bool algorithm_from_name(const std::string& name, Algorithm& algorithm)
{
    for (const Named& n : NAMES)
        if (name == n.name) {
            algorithm = n.algorithm;
            return true;
        }
    return false;
}

const std::vector<Algorithm>& all_algorithms()
{
    static const std::vector<Algorithm> all = [] {
        std::vector<Algorithm> v;
        for (const Named& n : NAMES) v.push_back(n.algorithm);
        return v;
    }();
    return all;
}

AlgorithmHull RunAlgorithm(Algorithm algorithm, const std::vector<tPoint>& points, Trace* trace)
{
    if (trace) *trace = Trace{points, std::vector<int>(points.size(), 0), {}, {}};
    Work work(points, trace);
    AlgorithmHull hull;
    switch (algorithm) {
        case Algorithm::Incremental: hull.faces = IncrementalInOrder(work, false); break;
        case Algorithm::Randomized: hull.faces = IncrementalInOrder(work, true); break;
        case Algorithm::Quickhull: hull.faces = QuickHull(work); break;
        case Algorithm::Giftwrap: hull.faces = GiftWrap(work); break;
        case Algorithm::Divide: hull.faces = DivideAndConquer(work); break;
    }
    hull.counts = work.counts;
    // A corner lies in three or more distinct face planes; a point inside a
    // flat region or on a straight side lies in one or two.
    std::unordered_map<int, std::set<PlaneKey>> planes;
    // Triangles of one flat region share a PlaneKey, so the set counts planes, not triangles: a
    // cube's corner may touch up to six triangles and still has three keys.
    for (const auto& f : hull.faces) {
        const PlaneKey k = KeyOf(PlaneOf(work.at(f[0]), work.at(f[1]), work.at(f[2])));
        for (int v : f) planes[v].insert(k);
    }
    hull.extreme.assign(points.size(), false);
    for (const auto& [v, keys] : planes)
        if (keys.size() >= 3) hull.extreme[static_cast<std::size_t>(v)] = true;
    return hull;
}

void HullToLists(const std::vector<tPoint>& points, const AlgorithmHull& hull)
{
    FreeHull();
    std::vector<tVertex> vertex(points.size(), nullptr);
    for (const auto& f : hull.faces)
        for (int v : f) vertex[static_cast<std::size_t>(v)] = reinterpret_cast<tVertex>(1);
    // The value 1 only flags a point as used by some face; this pass replaces each flag with a
    // real record before the faces read it. Going by point, not by face, makes the vertices in
    // input order.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!vertex[i]) continue;
        tVertex v = MakeNullVertex();
        for (int k = 0; k < 3; ++k) v->v[k] = points[i].v[k];
        v->vnum = points[i].vnum;
        v->mark = TRUE;
        vertex[i] = v;
    }
    std::unordered_map<uint64_t, tEdge> edge_of;  // by its ends, smaller first
    for (const auto& c : hull.faces) {
        tFace f = MakeNullFace();
        for (int i = 0; i < 3; ++i) f->vertex[i] = vertex[static_cast<std::size_t>(c[i])];
        for (int i = 0; i < 3; ++i) {
            const int a = c[i], b = c[(i + 1) % 3];
            const uint64_t key = UndirectedEdgeKey(a, b);
            // Neighbouring faces run along a shared side in opposite directions, so the undirected
            // key brings them together: face (0,1,2) makes edge 0-1, then face (1,0,3) finds it
            // and fills adjface[1].
            auto it = edge_of.find(key);
            tEdge e;
            if (it == edge_of.end()) {
                e = MakeNullEdge();
                e->endpts[0] = vertex[static_cast<std::size_t>(a)];
                e->endpts[1] = vertex[static_cast<std::size_t>(b)];
                e->adjface[0] = f;
                edge_of[key] = e;
            } else {
                e = it->second;
                e->adjface[1] = f;
            }
            f->edge[i] = e;
        }
    }
}

std::string trace_steps_tsv(const Trace& trace)
{
    const std::vector<tPoint>& points = trace.points;
    std::string out = "k\twhat\tpoint\tmade\tdeleted\ttests\tvertices\tedges\tfaces\n";
    for (std::size_t k = 0; k < trace.steps.size(); ++k) {
        const TraceStep& s = trace.steps[k];
        const TraceCounts& c = s.counts;
        out += std::to_string(k) + "\t" + s.what + "\t" +
               (s.point >= 0 ? std::to_string(points[static_cast<std::size_t>(s.point)].vnum) : std::string()) +
               "\t" + std::to_string(c.made) + "\t" + std::to_string(c.deleted) + "\t" + std::to_string(c.tests) +
               "\t" + std::to_string(c.vertices) + "\t" + std::to_string(c.edges) + "\t" +
               std::to_string(c.faces) + "\n";
    }
    return out;
}

Degeneracy BuildHullWith(Algorithm algorithm, Trace* trace, AlgorithmHull* hull)
{
    // The points are copied first because HullToLists frees the engine's lists and then fills them
    // again from this copy.
    const std::vector<tPoint> points = CopyPoints();
    if (const Degeneracy d = DoubleTriangle(); d != Degeneracy::None) return d;
    AlgorithmHull built;
    // Only RunAlgorithm fills built, so Incremental runs here as well when a trace is wanted;
    // without a trace, *hull receives an empty result.
    if (algorithm != Algorithm::Incremental || trace) built = RunAlgorithm(algorithm, points, trace);
    if (algorithm == Algorithm::Incremental)
        ConstructHull();
    else
        HullToLists(points, built);
    if (hull) *hull = std::move(built);
    return Degeneracy::None;
}
