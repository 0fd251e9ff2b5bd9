#include "algorithms/facets.h"

#include <algorithm>
#include <numeric>

PlaneKey KeyOf(const Plane& h) {
    int64_t g = std::gcd(std::gcd(h.n[0], h.n[1]), std::gcd(h.n[2], h.d));
    if (g == 0) g = 1;
    return {h.n[0] / g, h.n[1] / g, h.n[2] / g, h.d / g};
}

// Turns a plane about the line from u to v until no point lies above it:
// a point above the plane through v, u and the best so far is better. All
// points lie on one side of some plane through the line, so the best is
// found in one pass.
int Wrapper::Around(const P3& u, const P3& v, int skip_u, int skip_v, std::vector<int>* tried) {
    int c = -1;
    for (int p : pts_) {
        if (p == skip_u || p == skip_v) continue;
        if (c < 0) {
            if (Collinear(u, v, w_.at(p))) continue;
            c = p;
            if (tried) tried->push_back(p);
            continue;
        }
        if (w_.Side(PlaneOf(v, u, w_.at(c)), w_.at(p)) > 0) {
            c = p;
            if (tried) tried->push_back(p);
        }
    }
    return c;
}

std::vector<int> Wrapper::OnPlane(const Plane& h) {
    std::vector<int> on;
    for (int p : pts_)
        if (w_.Side(h, w_.at(p)) == 0) on.push_back(p);
    return on;
}

std::vector<int> Wrapper::PlanarHull(const Plane& h, std::vector<int> on) {
    // Seen along the axis the normal is largest on, the plane is drawn
    // without folding; the other two axes in cyclic order turn
    // counter-clockwise about that axis.
    int k = 0;
    for (int j = 1; j < 3; ++j)
        if (std::abs(h.n[j]) > std::abs(h.n[k])) k = j;
    const int x = (k + 1) % 3, y = (k + 2) % 3;
    const bool flip = h.n[k] < 0;
    std::sort(on.begin(), on.end(), [&](int a, int b) {
        const P3 &p = w_.at(a), &q = w_.at(b);
        return p[x] != q[x] ? p[x] < q[x] : p[y] < q[y];
    });
    on.erase(std::unique(on.begin(), on.end()), on.end());
    auto turn = [&](int a, int b, int c) {
        NoteWork(++w_.counts.tests);
        const P3 &p = w_.at(a), &q = w_.at(b), &r = w_.at(c);
        return (q[x] - p[x]) * (r[y] - p[y]) - (q[y] - p[y]) * (r[x] - p[x]);
    };
    // Andrew's monotone chain, keeping strict turns only, counter-clockwise
    // in the drawing; reversed when the normal points the other way.
    std::vector<int> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t base = hull.size();
        for (std::size_t i = 0; i < on.size(); ++i) {
            const int p = pass == 0 ? on[i] : on[on.size() - 1 - i];
            while (hull.size() >= base + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
    }
    if (flip) std::reverse(hull.begin(), hull.end());
    return hull;
}

Facet Wrapper::First() {
    int a = pts_[0];
    for (int p : pts_)
        if (w_.at(p) < w_.at(a)) a = p;
    // All points have x >= a's: wrap about the line through a along z.
    const P3 u = w_.at(a), up = {u[0], u[1], u[2] + 1};
    int c = Around(u, up, a, -1, nullptr);
    Plane h = PlaneOf(up, u, w_.at(c));
    std::vector<int> on = OnPlane(h);
    bool flat = false;
    for (int p : on)
        if (!Collinear(u, w_.at(c), w_.at(p))) flat = true;
    if (!flat) {
        // The plane meets the points in a segment from a: one side of the
        // hull. Wrap about it.
        int e = c;
        for (int p : on)
            if (w_.at(e) < w_.at(p)) e = p;
        c = Around(w_.at(a), w_.at(e), a, e, nullptr);
        h = PlaneOf(w_.at(e), w_.at(a), w_.at(c));
        on = OnPlane(h);
    }
    return Facet{PlanarHull(h, on), h};
}

Facet Wrapper::Across(int u, int v, std::vector<int>* tried) {
    const int c = Around(w_.at(u), w_.at(v), u, v, tried);
    const Plane h = PlaneOf(w_.at(v), w_.at(u), w_.at(c));
    return Facet{PlanarHull(h, OnPlane(h)), h};
}

std::vector<int> MakeFan(Work& work, const Facet& f) {
    std::vector<int> ids;
    for (std::size_t i = 1; i + 1 < f.corners.size(); ++i)
        ids.push_back(work.Make(f.corners[0], f.corners[i], f.corners[i + 1]));
    return ids;
}
