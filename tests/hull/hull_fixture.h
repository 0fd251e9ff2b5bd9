// Shared by the hull engine tests: a fixture that starts every test from
// empty lists, helpers to build point lists and read the lists back, a full
// consistency check of a finished hull, and a runner for the fatal paths.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "hull/hull.h"

using Point = std::array<int, 3>;

class HullTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() { ResetHullEngine(); }
};

// Keeps a part of the engine's state (its search policy, the plane table's
// lanes) as it was when made, and puts it back at the end of the scope, so
// that a test may change it freely.
template <typename T> class Scoped {
public:
    explicit Scoped(T& at) : at_(at), kept_(at) {}
    ~Scoped() { at_ = kept_; }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    T& at_;
    const T kept_;
};

// Appends one vertex per point, numbered in order from 0.
inline std::vector<tVertex> MakePoints(const std::vector<Point>& pts) {
    std::vector<tVertex> out;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        tVertex v = MakeNullVertex();
        for (int k = 0; k < 3; ++k) v->v[k] = static_cast<tCoord>(pts[i][k]);
        v->vnum = static_cast<int32_t>(i);
        out.push_back(v);
    }
    return out;
}

// A new hull of pts by the program's own construction.
inline void BuildHull(const std::vector<Point>& pts) {
    FreeHull();
    MakePoints(pts);
    DoubleTriangle();
    ConstructHull();
}

// The records of a list from its head, following next; fails the test if
// the links are inconsistent or the walk does not come back within limit.
template <typename T> std::vector<T*> ListOf(T* head, std::size_t limit = 1000000) {
    std::vector<T*> out;
    if (!head) return out;
    T* r = head;
    do {
        EXPECT_EQ(r->next->prev, r);
        EXPECT_EQ(r->prev->next, r);
        out.push_back(r);
        r = r->next;
    } while (r != head && out.size() <= limit);
    EXPECT_EQ(r, head) << "list does not close";
    return out;
}

inline std::vector<int> VertexNumbers() {
    std::vector<int> out;
    for (tVertex v : ListOf(vertices)) out.push_back(v->vnum);
    return out;
}

inline std::vector<std::array<int, 3>> FaceCorners() {
    std::vector<std::array<int, 3>> out;
    for (tFace f : ListOf(faces)) out.push_back({f->vertex[0]->vnum, f->vertex[1]->vnum, f->vertex[2]->vnum});
    return out;
}

// The three lists by vertex number and list position.
struct Lists {
    std::vector<int> vertex_order;
    std::vector<std::array<int, 3>> face_corners, face_edges;
    std::vector<std::array<int, 4>> edge_links;  // ends, then faces
    bool operator==(const Lists&) const = default;
};

inline Lists Snapshot() {
    Lists out;
    std::vector<tEdge> es = ListOf(edges);
    std::vector<tFace> fs = ListOf(faces);
    auto pos = [](const auto& list, auto r) {
        return static_cast<int>(std::find(list.begin(), list.end(), r) - list.begin());
    };
    out.vertex_order = VertexNumbers();
    out.face_corners = FaceCorners();
    for (tFace f : fs) out.face_edges.push_back({pos(es, f->edge[0]), pos(es, f->edge[1]), pos(es, f->edge[2])});
    for (tEdge e : es)
        out.edge_links.push_back(
            {e->endpts[0]->vnum, e->endpts[1]->vnum, pos(fs, e->adjface[0]), pos(fs, e->adjface[1])});
    return out;
}

// Everything that must hold once the construction is complete, checked
// against the input points (by value: the records of points that were
// enclosed are gone).
inline void ExpectSoundHull(const std::vector<Point>& input) {
    std::vector<tVertex> vs = ListOf(vertices);
    std::vector<tEdge> es = ListOf(edges);
    std::vector<tFace> fs = ListOf(faces);
    std::set<tVertex> vset(vs.begin(), vs.end());
    std::set<tFace> fset(fs.begin(), fs.end());
    std::set<tVertex> ends;

    for (tEdge e : es) {
        ASSERT_TRUE(fset.count(e->adjface[0]) && fset.count(e->adjface[1]));
        ASSERT_TRUE(vset.count(e->endpts[0]) && vset.count(e->endpts[1]));
        EXPECT_NE(e->adjface[0], e->adjface[1]);
        EXPECT_EQ(e->newface, nullptr);
        EXPECT_EQ(e->delete_, FALSE);
        ends.insert(e->endpts[0]);
        ends.insert(e->endpts[1]);
        // Both faces have both ends as corners and run along the edge in
        // opposite directions (a consistently oriented closed surface).
        int dir[2];
        for (int j = 0; j < 2; ++j) {
            tFace f = e->adjface[j];
            dir[j] = 0;
            for (int i = 0; i < 3; ++i) {
                if (f->vertex[i] == e->endpts[0] && f->vertex[(i + 1) % 3] == e->endpts[1]) dir[j] = 1;
                if (f->vertex[i] == e->endpts[1] && f->vertex[(i + 1) % 3] == e->endpts[0]) dir[j] = -1;
            }
            EXPECT_NE(dir[j], 0) << "edge ends are not corners of its face";
        }
        EXPECT_EQ(dir[0], -dir[1]);
    }
    for (tVertex v : vs) {
        EXPECT_TRUE(ends.count(v)) << "vertex " << v->vnum << " is an end of no edge";
        EXPECT_EQ(v->duplicate, nullptr);
        EXPECT_EQ(v->onhull, FALSE);
        EXPECT_EQ(v->mark, TRUE);
    }
    for (tFace f : fs) {
        EXPECT_EQ(f->visible, FALSE);
        EXPECT_FALSE(Collinear(f->vertex[0], f->vertex[1], f->vertex[2]));
        // Its edges are its three sides, and each of them borders it.
        std::set<std::set<tVertex>> sides, edge_sides;
        for (int i = 0; i < 3; ++i) {
            sides.insert({f->vertex[i], f->vertex[(i + 1) % 3]});
            edge_sides.insert({f->edge[i]->endpts[0], f->edge[i]->endpts[1]});
            EXPECT_TRUE(f->edge[i]->adjface[0] == f || f->edge[i]->adjface[1] == f);
        }
        EXPECT_EQ(sides, edge_sides);
        // Counter-clockwise seen from outside: no input point sees the face.
        tsVertex p{};
        for (const Point& q : input) {
            for (int k = 0; k < 3; ++k) p.v[k] = static_cast<tCoord>(q[k]);
            ASSERT_GE(VolumeSign(f, &p), 0) << "point outside face";
        }
    }
    const long V = static_cast<long>(vs.size()), E = static_cast<long>(es.size()), F = static_cast<long>(fs.size());
    EXPECT_EQ(V - E + F, 2);
    EXPECT_EQ(2 * E, 3 * F);
}

struct ChildResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;  // what it wrote to the standard output
};

// Runs body in a child process with its standard output captured; a body
// that returns ends the child with status 99.
inline ChildResult RunInChild(const std::function<void()>& body) {
    std::fflush(stdout);
    int fd[2];
    if (pipe(fd) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        dup2(fd[1], STDOUT_FILENO);
        close(fd[1]);
        body();
        std::fflush(stdout);
        _exit(99);
    }
    close(fd[1]);
    ChildResult r;
    char buf[256];
    ssize_t k;
    while ((k = read(fd[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<std::size_t>(k));
    close(fd[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}
