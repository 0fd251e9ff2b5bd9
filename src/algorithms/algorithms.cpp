/*
 * Runs any of the hull algorithms on a set of points and brings their results into one form:
 * triangles as point indices, a flag per point for true corners, and the work counted.
 * RunAlgorithm hands a shared Work object to the chosen algorithm and reads the counts back from
 * it. BuildHullWith works on the program's global vertex, edge and face lists instead; it leaves
 * the hull there, either built in place by the incremental construction or copied in by
 * HullToLists. The names used for choosing an algorithm and the step table for a recorded
 * construction are made here too.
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
// The order here is also that of all_algorithms() and of the choices text. The plot in
// algorithm_plot.cpp relies on it, taking index 1 as giftwrap and index 2 as quickhull.
constexpr Named NAMES[] = {
    {Algorithm::Incremental, "incremental"}, {Algorithm::Giftwrap, "giftwrap"},     {Algorithm::Quickhull, "quickhull"},
    {Algorithm::Divide, "divide"},           {Algorithm::Randomized, "randomized"},
};
}  // namespace

const char* algorithm_name(Algorithm algorithm) {
    for (const Named& n : NAMES)
        if (n.algorithm == algorithm) return n.name;
    return "?";
}

std::string algorithm_choices() {
    std::string out;
    for (const Named& n : NAMES) out += std::string(out.empty() ? "" : "|") + n.name;
    return out;
}

// The match is exact, case included; on an unknown name the output argument keeps its value.
bool algorithm_from_name(const std::string& name, Algorithm& algorithm) {
    for (const Named& n : NAMES)
        if (name == n.name) {
            algorithm = n.algorithm;
            return true;
        }
    return false;
}

const std::vector<Algorithm>& all_algorithms() {
    static const std::vector<Algorithm> all = [] {
        std::vector<Algorithm> v;
        for (const Named& n : NAMES) v.push_back(n.algorithm);
        return v;
    }();
    return all;
}

namespace {

// A corner lies in three or more distinct face planes; a point inside a
// flat region or on a straight side lies in one or two.
std::vector<bool> Corners(const std::vector<tPoint>& points, const std::vector<std::array<int, 3>>& faces) {
    auto at = [&](int i) {
        const tPoint& p = points[static_cast<std::size_t>(i)];
        return P3{p.v[0], p.v[1], p.v[2]};
    };
    // Sets of planes, not counts of triangles: a cube's corner may touch up to six triangles but
    // only three planes, and triangles in one plane must share a key to count once.
    std::unordered_map<int, std::set<PlaneKey>> planes;
    for (const auto& f : faces) {
        const PlaneKey k = KeyOf(PlaneOf(at(f[0]), at(f[1]), at(f[2])));
        for (int v : f) planes[v].insert(k);
    }
    std::vector<bool> extreme(points.size(), false);
    // A point that is in no face has no entry here and stays false.
    for (const auto& [v, keys] : planes)
        if (keys.size() >= 3) extreme[static_cast<std::size_t>(v)] = true;
    return extreme;
}

// The hull a recorded construction ends with, its counts those of its last
// step.
AlgorithmHull HullOfRecord(const std::vector<tPoint>& points, const ConstructionRecord& record) {
    AlgorithmHull hull;
    for (const RecordedFace& f : record.faces)
        if (f.died == RecordedFace::NEVER) hull.faces.push_back({f.corner[0], f.corner[1], f.corner[2]});
    if (!record.steps.empty()) hull.counts = record.steps.back().counts;
    // Detail steps are left out of the number of steps.
    for (const RecordedStep& s : record.steps) hull.steps += !s.detail;
    hull.extreme = Corners(points, hull.faces);
    return hull;
}

}  // namespace

AlgorithmHull RunAlgorithm(Algorithm algorithm, const std::vector<tPoint>& points, ConstructionRecord* record) {
    // The algorithms add to the counts and steps in this object while they run, so both are read
    // only after the switch.
    Work work(points, algorithm, record);
    AlgorithmHull hull;
    switch (algorithm) {
        case Algorithm::Incremental: hull.faces = IncrementalInOrder(work, false); break;
        case Algorithm::Randomized: hull.faces = IncrementalInOrder(work, true); break;
        case Algorithm::Quickhull: hull.faces = QuickHull(work); break;
        case Algorithm::Giftwrap: hull.faces = GiftWrap(work); break;
        case Algorithm::Divide: hull.faces = DivideAndConquer(work); break;
    }
    hull.counts = work.counts;
    hull.steps = work.steps;
    hull.extreme = Corners(points, hull.faces);
    return hull;
}

void HullToLists(const std::vector<tPoint>& points, const AlgorithmHull& hull) {
    FreeHull();
    // The value 1 is only a non-null mark for points used by a face. The next loop replaces each
    // mark by a real vertex before any is followed, which creates the vertices in the order of the
    // points, not of the faces.
    std::vector<tVertex> vertex(points.size(), nullptr);
    for (const auto& f : hull.faces)
        for (int v : f) vertex[static_cast<std::size_t>(v)] = reinterpret_cast<tVertex>(1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!vertex[i]) continue;
        tVertex v = MakeNullVertex();
        for (int k = 0; k < 3; ++k) v->v[k] = points[i].v[k];
        v->vnum = points[i].vnum;
        v->mark = TRUE;
        vertex[i] = v;
    }
    // Each side is met twice, once from each neighbouring face: the first meeting makes the edge,
    // the second finds it and fills in the other face. A tetrahedron's 12 sides thus give 6 edges.
    std::unordered_map<uint64_t, tEdge> edge_of;  // by its ends, smaller first
    for (const auto& c : hull.faces) {
        tFace f = MakeNullFace();
        for (int i = 0; i < 3; ++i) f->vertex[i] = vertex[static_cast<std::size_t>(c[i])];
        for (int i = 0; i < 3; ++i) {
            const int a = c[i], b = c[(i + 1) % 3];
            const uint64_t key = UndirectedEdgeKey(a, b);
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
            // Edge i joins the face's vertices i and i + 1, counted round modulo 3.
            f->edge[i] = e;
        }
    }
}

std::string record_steps_tsv(const ConstructionRecord& record) {
    // The incremental construction has its own table format, recognised by the name stored in the
    // record.
    if (record.algorithm == algorithm_name(Algorithm::Incremental)) return steps_tsv(record);
    std::string out = "k\twhat\tpoint\tmade\tdeleted\ttests\tvertices\tedges\tfaces\n";
    for (std::size_t k = 0; k < record.steps.size(); ++k) {
        const RecordedStep& s = record.steps[k];
        const StepCounts& c = s.counts;
        // The point column shows the point's vnum, not its index, and is empty for a step without
        // a point.
        out += std::to_string(k) + "\t" + s.what + "\t" +
               (s.point >= 0 ? std::to_string(record.points[static_cast<std::size_t>(s.point)].vnum) : std::string()) +
               "\t" + std::to_string(c.made) + "\t" + std::to_string(c.deleted) + "\t" + std::to_string(c.tests) +
               "\t" + std::to_string(c.vertices) + "\t" + std::to_string(c.edges) + "\t" + std::to_string(c.faces) +
               "\n";
    }
    return out;
}

// The indices in hull refer to the record's points when the incremental algorithm is recorded,
// otherwise to the points as CopyPoints gave them on entry. A degenerate input returns early and
// leaves record and hull untouched.
Degeneracy BuildHullWith(Algorithm algorithm, ConstructionRecord* record, AlgorithmHull* hull) {
    // The copy must come before DoubleTriangle, which begins the construction on the global lists.
    const std::vector<tPoint> points = CopyPoints();
    if (const Degeneracy d = DoubleTriangle(); d != Degeneracy::None) return d;
    if (algorithm == Algorithm::Incremental) {
        if (!record) {
            ConstructHull();
            // ConstructHull fills only the global lists, so a caller who wants the result as
            // indices and counts costs a second run on the copied points.
            if (hull) *hull = RunAlgorithm(algorithm, points);
            return Degeneracy::None;
        }
        // The record keeps the points from the double triangle's first
        // corner on: the hull's corners are indices into them.
        *record = record_construction();
        std::vector<tPoint> recorded;
        recorded.reserve(record->points.size());
        for (const RecordedInput& p : record->points) recorded.push_back({{p.point.x, p.point.y, p.point.z}, p.vnum});
        if (hull) *hull = HullOfRecord(recorded, *record);
        return Degeneracy::None;
    }
    AlgorithmHull built = RunAlgorithm(algorithm, points, record);
    // HullToLists frees what DoubleTriangle began before it fills the lists, and it must read the
    // result before that is moved out below.
    HullToLists(points, built);
    if (hull) *hull = std::move(built);
    return Degeneracy::None;
}
