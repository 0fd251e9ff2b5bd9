// Shared by the algorithms' own files: the points as wide integers, the
// counted predicates and the bookkeeping of a run (counts, the record of its
// steps, the vertices, edges and faces alive).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "algorithms/algorithms.h"
#include "hull/predicates.h"
#include "hull/progress.h"

using P3 = std::array<int64_t, 3>;

inline P3 Sub(const P3& a, const P3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline P3 Cross(const P3& a, const P3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline int64_t Dot(const P3& a, const P3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// An edge from a to b as a key of a map; EdgeKey(b, a) is the other way.
inline uint64_t EdgeKey(int a, int b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }
// The same for the edge either way.
inline uint64_t UndirectedEdgeKey(int a, int b) { return a < b ? EdgeKey(a, b) : EdgeKey(b, a); }

// A plane n . x = d; a point is outside (above) when n . p > d. For a face
// (a, b, c), n = (b - a) x (c - a): counter-clockwise seen from outside.
// Every term stays below 2^62 for the engine's coordinates (predicates.h).
struct Plane {
    P3 n;
    int64_t d;
};
inline Plane PlaneOf(const P3& a, const P3& b, const P3& c) {
    P3 n = Cross(Sub(b, a), Sub(c, a));
    return {n, Dot(n, a)};
}

class Work {
public:
    // The points are input's, read where they are (input outlives the
    // run). With record, every step is written into it; its points are set
    // from input, each in play from the start.
    Work(const std::vector<tPoint>& input, Algorithm algorithm, ConstructionRecord* record);

    std::size_t size() const { return input_.size(); }
    P3 at(int i) const {
        const tPoint& p = input_[static_cast<std::size_t>(i)];
        return {p.v[0], p.v[1], p.v[2]};
    }
    // A point's number as the program shows it (its vnum), for the words of
    // a step.
    std::string Name(int i) const { return std::to_string(input_[static_cast<std::size_t>(i)].vnum); }
    // Faces made and deleted, tests; the hull's own counts are kept in the
    // record's steps only.
    StepCounts counts;
    int steps = 0;  // the steps shown without the finer ones
    bool recording() const { return record_ != nullptr; }

    // Orientation tests, each counted: the sign of n . p - d (+1 outside).
    int Side(const Plane& h, const P3& p) {
        NoteWork(++counts.tests);
        const int64_t s = Dot(h.n, p) - h.d;
        return (s > 0) - (s < 0);
    }
    int Side(int a, int b, int c, int p) {
        ++counts.tests;
        return Orientation(at(a), at(b), at(c), at(p));
    }
    // How far p lies above h, in units of |n| (also counted).
    int64_t Height(const Plane& h, const P3& p) {
        NoteWork(++counts.tests);
        return Dot(h.n, p) - h.d;
    }

    // The input points without repeats: the first of equal points stands for
    // all of them (the others can be no corner).
    std::vector<int> Distinct() const;

    // A new step (counted also without a record); returns it, or nullptr
    // without a record, valid until the next step. Finishes the previous
    // step's counts.
    RecordedStep* Step(const char* what, int point = -1, bool detail = false);
    // The parts the current step shows, and its words (nothing without a
    // record).
    void MarkFace(int face, Role role);
    void MarkEdge(int a, int b, Role role);
    void MarkPoint(int point, Role role);
    void Link(int point, int face);
    void Say(const std::string& text);
    // Point p comes into play at the current step.
    void Comes(int p);
    // The faces of a run: Make counts them, Kill marks them gone in the
    // current step. A face's id is the count of faces made before it, its
    // index in the record.
    int Make(int a, int b, int c);
    void Kill(int face);
    // Ends the record: the last step's counts.
    void Finish();

private:
    void Use(int a, int b, int delta);
    void Close();
    const std::vector<tPoint>& input_;
    ConstructionRecord* record_;
    // Vertices and edges in use by alive faces (kept with a record only).
    std::vector<int> vertex_use_;
    std::unordered_map<uint64_t, int> edge_use_;
    int live_vertices_ = 0, live_faces_ = 0;
};

// The algorithms themselves (one file each).
std::vector<std::array<int, 3>> GiftWrap(Work& work);
std::vector<std::array<int, 3>> QuickHull(Work& work);
std::vector<std::array<int, 3>> DivideAndConquer(Work& work);
std::vector<std::array<int, 3>> IncrementalInOrder(Work& work, bool random_order);
