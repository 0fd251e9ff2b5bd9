/*
 * Counts a hull run's steps, faces made and faces deleted and, when given a record, writes the run
 * into it step by step. Step opens a step, and the marks, links and text that follow go into the
 * record until the next one. Make and Kill also keep use counts of corners and edges, from which
 * Close takes the live totals. Finish must come last, or the final step goes without its counts.
 */
#include "algorithms/work.h"

#include <algorithm>

Work::Work(const std::vector<tPoint>& input, Algorithm algorithm, ConstructionRecord* record)
    : input_(input), record_(record) {
    if (!record_) return;
    *record_ = ConstructionRecord{};
    record_->algorithm = algorithm_name(algorithm);
    record_->points.reserve(input.size());
    for (const tPoint& p : input) record_->points.push_back({{p.v[0], p.v[1], p.v[2]}, p.vnum, 0});
    vertex_use_.assign(input.size(), 0);
}

std::vector<int> Work::Distinct() const {
    // Sorted by point, equal points by index: the first of each run stays.
    std::vector<int> order(size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const P3 p = at(a), q = at(b);
        return p != q ? p < q : a < b;
    });
    std::vector<bool> keep(size(), false);
    for (std::size_t i = 0; i < order.size(); ++i)
        if (i == 0 || at(order[i]) != at(order[i - 1])) keep[static_cast<std::size_t>(order[i])] = true;
    // Reading the flags by index restores input order: for points B, A, B with A < B the sort
    // gives 1, 0, 2 and the result is 0, 1.
    order.clear();
    for (std::size_t i = 0; i < keep.size(); ++i)
        if (keep[i]) order.push_back(static_cast<int>(i));
    return order;
}

// Fills in the newest step with running totals, not differences from the step before.
void Work::Close() {
    if (!record_ || record_->steps.empty()) return;
    StepCounts& c = record_->steps.back().counts;
    c.made = counts.made;
    c.deleted = counts.deleted;
    c.tests = counts.tests;
    c.vertices = live_vertices_;
    c.edges = static_cast<int>(edge_use_.size());
    c.faces = live_faces_;
}

RecordedStep* Work::Step(const char* what, int point, bool detail) {
    if (!detail) ++steps;
    if (!record_) return nullptr;
    // Must precede begin_step, while the last step in the record is still the one being closed.
    Close();
    RecordedStep& s = begin_step(*record_, what, point);
    s.detail = detail;
    return &s;
}

void Work::MarkFace(int face, Role role) {
    if (record_) record_->face_marks.push_back({face, role});
}
void Work::MarkEdge(int a, int b, Role role) {
    if (record_) record_->edge_marks.push_back({a, b, role});
}
void Work::MarkPoint(int point, Role role) {
    if (record_) record_->point_marks.push_back({point, role});
}
void Work::Link(int point, int face) {
    if (record_) record_->links.push_back({point, face});
}
void Work::Say(const std::string& text) {
    if (record_) set_step_text(*record_, text);
}
void Work::Comes(int p) {
    if (record_)
        record_->points[static_cast<std::size_t>(p)].comes = std::max(static_cast<int>(record_->steps.size()) - 1, 0);
}

void Work::Finish() { Close(); }

// Counts only a as a corner: a face's three calls start at each corner once. Edges are keyed
// without direction, so two faces sharing a side bring its count to 2; erasing at zero keeps the
// map's size equal to the live edges.
void Work::Use(int a, int b, int delta) {
    int& va = vertex_use_[static_cast<std::size_t>(a)];
    if (va == 0 && delta > 0) ++live_vertices_;
    va += delta;
    if (va == 0) --live_vertices_;
    const uint64_t key = UndirectedEdgeKey(a, b);
    int& e = edge_use_[key];
    e += delta;
    if (e == 0) edge_use_.erase(key);
}

int Work::Make(int a, int b, int c) {
    // The id doubles as the face's index in the record, which Kill relies on.
    const int id = counts.made++;
    if (record_) {
        const int born = static_cast<int>(record_->steps.size()) - 1;
        record_->faces.push_back(RecordedFace{{a, b, c}, std::max(born, 0), RecordedFace::NEVER});
        Use(a, b, 1), Use(b, c, 1), Use(c, a, 1);
        ++live_faces_;
    }
    return id;
}

void Work::Kill(int face) {
    ++counts.deleted;
    if (!record_) return;
    RecordedFace& f = record_->faces[static_cast<std::size_t>(face)];
    f.died = std::max(static_cast<int>(record_->steps.size()) - 1, 0);
    const int a = f.corner[0], b = f.corner[1], c = f.corner[2];
    Use(a, b, -1), Use(b, c, -1), Use(c, a, -1);
    --live_faces_;
}
