/*
 * Keeps the points and the running counts for an algorithm, and with a trace also logs its steps
 * and faces. Step and Finish write the totals so far into the step that is ending, so Finish must
 * follow the last change. Without a trace only the plain counters move.
 */
#include "algorithms/work.h"

#include <algorithm>

Work::Work(const std::vector<tPoint>& input, Trace* trace) : trace_(trace)
{
    pts_.reserve(input.size());
    for (const tPoint& p : input) {
        pts_.push_back({p.v[0], p.v[1], p.v[2]});
        vnums_.push_back(p.vnum);
    }
    if (trace_) vertex_use_.assign(pts_.size(), 0);
}

std::vector<int> Work::Distinct() const
{
    std::vector<int> order(pts_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Stability keeps equal points in index order, so the lowest index of each run is kept; the
    // flags then restore input order. Points P, Q, P give 0, 1.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return at(a) < at(b); });
    std::vector<bool> keep(pts_.size(), false);
    for (std::size_t i = 0; i < order.size(); ++i)
        if (i == 0 || at(order[i]) != at(order[i - 1])) keep[static_cast<std::size_t>(order[i])] = true;
    std::vector<int> out;
    for (std::size_t i = 0; i < keep.size(); ++i)
        if (keep[i]) out.push_back(static_cast<int>(i));
    return out;
}

namespace {
void Close(Trace* trace, const WorkCounts& c, int v, int e, int f)
{
    if (!trace || trace->steps.empty()) return;
    TraceCounts& t = trace->steps.back().counts;
    t.made = c.made;
    t.deleted = c.deleted;
    t.tests = c.tests;
    t.vertices = v;
    t.edges = e;
    t.faces = f;
}
}  // namespace

TraceStep* Work::Step(const char* what, int point)
{
    ++counts.steps;
    if (!trace_) return nullptr;
    Close(trace_, counts, live_vertices_, static_cast<int>(edge_use_.size()), live_faces_);
    trace_->steps.emplace_back();
    TraceStep& s = trace_->steps.back();
    s.what = what;
    s.point = point;
    return &s;
}

void Work::Finish()
{
    Close(trace_, counts, live_vertices_, static_cast<int>(edge_use_.size()), live_faces_);
}

// Each face counts once at each corner and side. A tetrahedron's 4 faces leave 4 vertices used 3
// times and 6 edges used twice.
void Work::Use(int a, int b, int delta)
{
    int& va = vertex_use_[static_cast<std::size_t>(a)];
    if (va == 0 && delta > 0) ++live_vertices_;
    va += delta;
    if (va == 0) --live_vertices_;
    const uint64_t key = UndirectedEdgeKey(a, b);
    int& e = edge_use_[key];
    e += delta;
    // The map's size is the live edge count, so unused edges must go.
    if (e == 0) edge_use_.erase(key);
}

int Work::Make(int a, int b, int c)
{
    // Ids run from 0 in making order, so Kill can use one as an index into the trace's faces.
    const int id = static_cast<int>(counts.made++);
    if (trace_) {
        const int born = static_cast<int>(trace_->steps.size()) - 1;
        trace_->faces.push_back(TraceFace{{a, b, c}, std::max(born, 0), TraceFace::NEVER});
        Use(a, b, 1), Use(b, c, 1), Use(c, a, 1);
        ++live_faces_;
    }
    return id;
}

void Work::Kill(int face)
{
    ++counts.deleted;
    if (!trace_) return;
    TraceFace& f = trace_->faces[static_cast<std::size_t>(face)];
    f.died = std::max(static_cast<int>(trace_->steps.size()) - 1, 0);
    const int a = f.corner[0], b = f.corner[1], c = f.corner[2];
    Use(a, b, -1), Use(b, c, -1), Use(c, a, -1);
    --live_faces_;
}
