// Divide and conquer: the points sorted by x, then y, then z, split in two
// halves, each half hulled the same way down to a few points, and the two
// hulls merged. The halves are split by a plane (the sort order is that of a
// linear function), so their hulls are apart, and the merged hull is some
// faces of each plus a band of new facets round both. The merge finds one
// band facet where an upright plane touches both hulls, wraps the band from
// it facet by facet (each wrap tries only the neighbours of the side's two
// ends in their own hulls, so the band costs as much as its size), then
// keeps the faces of each hull that the band leaves outside and removes
// those it hides: O(n log n) in all. Only the live hulls' facets are kept;
// a hidden facet's slot is taken by the next one made.
//
// A half may be flat, or a segment, or a point (lattice points split by x
// come in flat slabs): such a hull is kept as its corners, a flat one as two
// facets back to back, and wrapping at the level of facets (facets.h) takes
// them all the same way.
#include <algorithm>
#include <deque>
#include <map>
#include <string>

#include "algorithms/facets.h"

namespace {

struct StoredFacet {
    Facet f;
    std::vector<int> faces;  // its triangles (work's face ids), a fan
};

struct Sub {
    int dim = 0;
    std::vector<int> pts;     // its corners: the only points a merge needs
    std::vector<int> facets;  // slots in the store
};

class Divider {
public:
    explicit Divider(Work& work) : w_(work) {}
    std::vector<std::array<int, 3>> Run();

private:
    Sub Solve(std::size_t lo, std::size_t hi);
    Sub HullOf(const std::vector<int>& pts);
    Sub Merge(Sub& a, Sub& b, std::size_t lo, std::size_t hi);
    Facet AcrossNear(int u, int v, std::vector<int>* tried);
    std::vector<int> OnPlaneNear(const Plane& h, int u, int v);
    Facet FirstBandFacet(const Sub& a, const Sub& b, std::size_t lo, std::size_t hi);
    int Store(Facet f, bool mark_new);
    int FacetAcross(int u, int v) const;
    void Corners(Sub& s);
    void Hide(int facet);
    void Mark(const Sub& sub, Role role);
    void MarkFaces(int facet, Role role);

    Work& w_;
    std::vector<int> order_;
    std::vector<StoredFacet> store_;  // the live hulls' facets, by slot
    std::vector<int> free_;           // slots of hidden facets
    // By point a: the sides from a of the live facets, each with its end b
    // and its facet. The live hulls share no point, so a side names one
    // facet; the ends are a's neighbours in its hull.
    std::vector<std::vector<std::pair<int, int>>> sides_;
    std::vector<int> segment_ends_;  // of the halves being merged that are segments
    // By slot: the merge whose band the facet is in, the merge that keeps it.
    std::vector<unsigned> band_, kept_;
    unsigned merge_ = 0;
    std::vector<signed char> half_;  // 0 or 1 for the points of the merge under way
    std::vector<unsigned> stamp_;    // points met in the search under way
    unsigned search_ = 0;
    std::vector<int> candidates_;
    const std::vector<int>* merging_ = nullptr;  // the corners of the merge under way
};

// A facet made (its fan of triangles), in the slot of one hidden before if
// there is one.
int Divider::Store(Facet f, bool mark_new) {
    StoredFacet sf;
    sf.faces = MakeFan(w_, f);
    if (mark_new)
        for (int t : sf.faces) w_.MarkFace(t, Role::New);
    sf.f = std::move(f);
    int slot;
    if (free_.empty()) {
        slot = static_cast<int>(store_.size());
        store_.push_back(std::move(sf));
        band_.push_back(0);
        kept_.push_back(0);
    } else {
        slot = free_.back();
        free_.pop_back();
        store_[static_cast<std::size_t>(slot)] = std::move(sf);
        band_[static_cast<std::size_t>(slot)] = kept_[static_cast<std::size_t>(slot)] = 0;
    }
    const std::vector<int>& c = store_[static_cast<std::size_t>(slot)].f.corners;
    for (std::size_t i = 0; i < c.size(); ++i) {
        std::vector<std::pair<int, int>>& from = sides_[static_cast<std::size_t>(c[i])];
        const int to = c[(i + 1) % c.size()];
        const auto it = std::find_if(from.begin(), from.end(), [&](const auto& e) { return e.first == to; });
        if (it == from.end())
            from.push_back({to, slot});
        else
            it->second = slot;
    }
    return slot;
}

// The live facet on the other side of side u to v, or -1.
int Divider::FacetAcross(int u, int v) const {
    for (const auto& [to, facet] : sides_[static_cast<std::size_t>(v)])
        if (to == u) return facet;
    return -1;
}

// A hull's corners, from its facets (a hull without any keeps its own).
void Divider::Corners(Sub& s) {
    if (s.facets.empty()) return;
    ++search_;
    s.pts.clear();
    for (int id : s.facets)
        for (int p : store_[static_cast<std::size_t>(id)].f.corners)
            if (stamp_[static_cast<std::size_t>(p)] != search_) {
                stamp_[static_cast<std::size_t>(p)] = search_;
                s.pts.push_back(p);
            }
}

// A facet no hull keeps: its triangles gone, its sides no longer its (a
// band facet may have taken one over), its slot free.
void Divider::Hide(int facet) {
    StoredFacet& sf = store_[static_cast<std::size_t>(facet)];
    for (int t : sf.faces) w_.Kill(t);
    const std::vector<int>& c = sf.f.corners;
    for (std::size_t i = 0; i < c.size(); ++i) {
        std::vector<std::pair<int, int>>& from = sides_[static_cast<std::size_t>(c[i])];
        const int to = c[(i + 1) % c.size()];
        const auto it =
            std::find_if(from.begin(), from.end(), [&](const auto& e) { return e.first == to && e.second == facet; });
        if (it != from.end()) {
            *it = from.back();
            from.pop_back();
            // A point inside the hulls now holds nothing.
            if (from.empty()) std::vector<std::pair<int, int>>().swap(from);
        }
    }
    sf = StoredFacet{};
    free_.push_back(facet);
}

void Divider::MarkFaces(int facet, Role role) {
    if (!w_.recording()) return;
    for (int t : store_[static_cast<std::size_t>(facet)].faces) w_.MarkFace(t, role);
}

void Divider::Mark(const Sub& sub, Role role) {
    if (!w_.recording()) return;
    for (int id : sub.facets) MarkFaces(id, role);
    for (int p : sub.pts) w_.MarkPoint(p, role);
}

// The hull of a few points, or of points that are not full-dimensional:
// its corners, and its facets when it has any (by wrapping).
Sub Divider::HullOf(const std::vector<int>& pts) {
    Sub s;
    s.pts = pts;
    if (pts.size() < 2) return s;
    int c = -1, d = -1;
    for (int p : pts)
        if (c < 0 && !Collinear(w_.at(pts[0]), w_.at(pts[1]), w_.at(p))) c = p;
    if (c < 0) {
        // A segment: its two ends.
        auto [lo, hi] = std::minmax_element(pts.begin(), pts.end(), [&](int a, int b) { return w_.at(a) < w_.at(b); });
        s.dim = 1;
        s.pts = {*lo, *hi};
        return s;
    }
    const Plane h = PlaneOf(w_.at(pts[0]), w_.at(pts[1]), w_.at(c));
    for (int p : pts)
        if (d < 0 && p != pts[0] && p != pts[1] && p != c && w_.Side(h, w_.at(p)) != 0) d = p;
    Wrapper wrap(w_, pts);
    if (d < 0) {
        // Flat: the polygon, as two facets back to back.
        s.dim = 2;
        Facet up{wrap.PlanarHull(h, pts), h};
        Facet down{std::vector<int>(up.corners.rbegin(), up.corners.rend()), Plane{{-h.n[0], -h.n[1], -h.n[2]}, -h.d}};
        s.facets.push_back(Store(std::move(up), false));
        s.facets.push_back(Store(std::move(down), false));
        Corners(s);
        return s;
    }
    s.dim = 3;
    std::deque<int> todo;
    auto add = [&](Facet f) {
        const int id = Store(std::move(f), false);
        s.facets.push_back(id);
        todo.push_back(id);
    };
    add(wrap.First());
    while (!todo.empty()) {
        const int id = todo.front();
        todo.pop_front();
        const std::size_t n = store_[static_cast<std::size_t>(id)].f.corners.size();
        for (std::size_t i = 0; i < n; ++i) {
            const StoredFacet& f = store_[static_cast<std::size_t>(id)];
            const int u = f.f.corners[i], v = f.f.corners[(i + 1) % n];
            if (FacetAcross(u, v) < 0) add(wrap.Across(u, v));
        }
    }
    Corners(s);
    return s;
}

Sub Divider::Solve(std::size_t lo, std::size_t hi) {
    if (hi - lo <= 4) {
        const std::vector<int> pts(order_.begin() + static_cast<long>(lo), order_.begin() + static_cast<long>(hi));
        w_.Step("hull", -1, true);
        Sub sub = HullOf(pts);
        if (w_.recording()) {
            for (int p : pts) w_.MarkPoint(p, Role::Current);
            for (int id : sub.facets) MarkFaces(id, Role::New);
            w_.Say("Hull of " + std::to_string(pts.size()) + " points");
        }
        return sub;
    }
    const std::size_t mid = lo + (hi - lo) / 2;
    Sub a = Solve(lo, mid);
    Sub b = Solve(mid, hi);
    return Merge(a, b, lo, hi);
}

// The points of the two halves in plane h, found from u and v (in it) along
// the sides of their hulls: what a supporting plane meets of a hull is one
// of its faces, whose corners are joined by its sides.
std::vector<int> Divider::OnPlaneNear(const Plane& h, int u, int v) {
    ++search_;
    std::vector<int> on, todo = {u, v};
    stamp_[static_cast<std::size_t>(u)] = stamp_[static_cast<std::size_t>(v)] = search_;
    while (!todo.empty()) {
        const int p = todo.back();
        todo.pop_back();
        on.push_back(p);
        auto meet = [&](int q) {
            if (stamp_[static_cast<std::size_t>(q)] == search_) return;
            stamp_[static_cast<std::size_t>(q)] = search_;
            if (w_.Side(h, w_.at(q)) == 0) todo.push_back(q);
        };
        for (const auto& side : sides_[static_cast<std::size_t>(p)]) meet(side.first);
        for (int q : segment_ends_) meet(q);
    }
    return on;
}

// The merged facet across the side from u to v (u and v in different
// halves). It holds a neighbour of u in u's hull or of v in v's: the part of
// it in either half is a face of that half through u (or v), and one of
// the two is more than that point. So the plane is turned about the side
// over those neighbours alone.
Facet Divider::AcrossNear(int u, int v, std::vector<int>* tried) {
    candidates_.clear();
    for (int p : {u, v})
        for (const auto& side : sides_[static_cast<std::size_t>(p)]) candidates_.push_back(side.first);
    candidates_.insert(candidates_.end(), segment_ends_.begin(), segment_ends_.end());
    Wrapper near(w_, candidates_);
    const int c = near.Turn(u, v, tried);
    // Never without a neighbour off the side's line; should it be, the
    // wrap over every corner of the merge finds the facet all the same.
    if (c < 0) return Wrapper(w_, *merging_).Across(u, v, tried);
    const Plane h = PlaneOf(w_.at(v), w_.at(u), w_.at(c));
    return Facet{near.PlanarHull(h, OnPlaneNear(h, u, v)), h};
}

// A first facet of the band. Seen from above (along z), the lower chain of
// the two halves' corners runs from the first corner to the last, so it
// steps once from one half to the other: the upright plane through that
// step supports both hulls. Where it meets them in a polygon, that is a
// facet of the band; where in a segment, its ends are a side of the band,
// and a facet across it is found as the band's others are.
Facet Divider::FirstBandFacet(const Sub& a, const Sub& b, std::size_t lo, std::size_t hi) {
    ++search_;
    for (const Sub* h : {&a, &b})
        for (int p : h->pts) stamp_[static_cast<std::size_t>(p)] = search_;
    std::vector<int> chain;
    auto turn = [&](int p, int q, int r) {
        NoteWork(++w_.counts.tests);
        const P3 &x = w_.at(p), &y = w_.at(q), &z = w_.at(r);
        return (y[0] - x[0]) * (z[1] - x[1]) - (y[1] - x[1]) * (z[0] - x[0]);
    };
    std::vector<int> corners;
    for (std::size_t i = lo; i < hi; ++i)
        if (stamp_[static_cast<std::size_t>(order_[i])] == search_) corners.push_back(order_[i]);
    for (int p : corners) {
        while (chain.size() >= 2 && turn(chain[chain.size() - 2], chain.back(), p) <= 0) chain.pop_back();
        chain.push_back(p);
    }
    std::size_t i = 0;
    while (i + 1 < chain.size() && half_[static_cast<std::size_t>(chain[i + 1])] == 0) ++i;
    const P3 &p = w_.at(chain[i]), &q = w_.at(chain[i + 1]);
    // Outwards: to the right of the chain's step, below it seen from above.
    const P3 n = {q[1] - p[1], p[0] - q[0], 0};
    const Plane h = {n, Dot(n, p)};
    std::vector<int> on;
    for (int r : corners)
        if (w_.Side(h, w_.at(r)) == 0) on.push_back(r);
    bool flat = false;
    for (int r : on)
        if (!Collinear(w_.at(on.front()), w_.at(on.back()), w_.at(r))) flat = true;
    Wrapper wrap(w_, on);
    if (flat) return Facet{wrap.PlanarHull(h, on), h};
    // A segment: corners sorted, so its ends are the first and the last.
    return AcrossNear(on.front(), on.back(), nullptr);
}

Sub Divider::Merge(Sub& a, Sub& b, std::size_t lo, std::size_t hi) {
    for (int p : a.pts) half_[static_cast<std::size_t>(p)] = 0;
    for (int p : b.pts) half_[static_cast<std::size_t>(p)] = 1;
    std::vector<int> pts = a.pts;
    pts.insert(pts.end(), b.pts.begin(), b.pts.end());
    merging_ = &pts;

    if (RecordedStep* s = w_.Step("halves")) {
        s->milestone = true;
        Mark(a, Role::HalfA);
        Mark(b, Role::HalfB);
        w_.Say("Halves of " + std::to_string(a.pts.size()) + " and " + std::to_string(b.pts.size()) + " corners");
    }

    bool solid = a.dim == 3 || b.dim == 3;
    if (!solid) {
        // Both flat or less: the merged hull may be flat too; hulled anew.
        RecordedStep* s = w_.Step("merged");
        for (Sub* h : {&a, &b})
            for (int id : h->facets) Hide(id);
        Sub m = HullOf(pts);
        if (s) {
            s->milestone = true;
            for (int id : m.facets) MarkFaces(id, Role::New);
            w_.Say("Merged: " + std::to_string(m.pts.size()) + " corners");
        }
        return m;
    }

    Sub* halves[2] = {&a, &b};
    // A segment's ends are neighbours with no facet between them.
    segment_ends_.clear();
    for (const Sub* h : {&a, &b})
        if (h->dim == 1) segment_ends_.insert(segment_ends_.end(), h->pts.begin(), h->pts.end());
    const unsigned merge = ++merge_;
    std::vector<int> band_ids;
    std::vector<int> touching[2];  // kept facets next to the band
    auto in_band = [&](int id) { return id >= 0 && band_[static_cast<std::size_t>(id)] == merge; };
    auto add_band = [&](Facet f) {
        const int id = Store(std::move(f), true);
        band_[static_cast<std::size_t>(id)] = merge;
        band_ids.push_back(id);
    };
    auto one_half = [&](const Facet& f) {
        int seen[2] = {0, 0};
        for (int p : f.corners) ++seen[half_[static_cast<std::size_t>(p)]];
        return seen[0] == 0 ? 1 : seen[1] == 0 ? 0 : -1;
    };
    // What the wrap finds of one half only is a facet of that half, kept.
    std::map<PlaneKey, int> by_plane[2];
    auto kept_facet = [&](int k, const Facet& f) {
        if (by_plane[k].empty())
            for (int id : halves[k]->facets) by_plane[k][KeyOf(store_[static_cast<std::size_t>(id)].f.h)] = id;
        touching[k].push_back(by_plane[k].at(KeyOf(f.h)));
    };

    {
        Facet first = FirstBandFacet(a, b, lo, hi);
        if (w_.Step("band")) {
            w_.Say("Band: a first facet of " + std::to_string(first.corners.size()) + " corners");
            for (int p : first.corners) w_.MarkPoint(p, Role::Winner);
        }
        if (one_half(first) < 0)
            add_band(std::move(first));
        else
            kept_facet(one_half(first), first);
    }

    // The band, facet by facet: across each side from one half to the
    // other, the next band facet is found among the neighbours of that
    // side's ends in their own hulls. A side within one half borders that
    // half's facet across it unless the band itself is there; known once
    // the whole band is.
    std::vector<std::pair<int, int>> rim;  // sides within one half
    Wrapper everything(w_, pts);
    for (std::size_t b_at = 0;; ++b_at) {
        for (; b_at < band_ids.size(); ++b_at) {
            const int id = band_ids[b_at];
            const std::size_t n = store_[static_cast<std::size_t>(id)].f.corners.size();
            for (std::size_t i = 0; i < n; ++i) {
                const int u = store_[static_cast<std::size_t>(id)].f.corners[i];
                const int v = store_[static_cast<std::size_t>(id)].f.corners[(i + 1) % n];
                if (in_band(FacetAcross(u, v))) continue;
                if (half_[static_cast<std::size_t>(u)] == half_[static_cast<std::size_t>(v)]) {
                    rim.push_back({u, v});
                    continue;
                }
                std::vector<int> tried;
                Facet m = AcrossNear(u, v, w_.recording() ? &tried : nullptr);
                if (one_half(m) >= 0) {
                    kept_facet(one_half(m), m);
                    continue;
                }
                if (w_.Step("band", tried.empty() ? -1 : tried.back())) {
                    // The edge wrapped is named in the words; the picture
                    // marks its candidates and the winner, and the new band
                    // facet.
                    for (int p : tried) w_.MarkPoint(p, p == tried.back() ? Role::Winner : Role::Candidate);
                    w_.Say("Band: edge " + w_.Name(u) + "-" + w_.Name(v) + ", winner " + w_.Name(tried.back()));
                }
                add_band(std::move(m));
            }
        }
        // The rim: the facet of the half across each side, or (for a half
        // with no facet there) whatever a wrap over all corners finds.
        const std::size_t before = band_ids.size();
        for (const auto& [u, v] : rim) {
            const int g = FacetAcross(u, v);
            if (in_band(g)) continue;
            const int k = half_[static_cast<std::size_t>(u)];
            if (g >= 0) {
                touching[k].push_back(g);
                continue;
            }
            Facet m = everything.Across(u, v);
            if (one_half(m) >= 0) {
                kept_facet(one_half(m), m);
            } else {
                w_.Step("band", -1);
                add_band(std::move(m));
            }
        }
        rim.clear();
        if (band_ids.size() == before) break;
    }

    // Each half's faces beyond the band are kept: a flood from the faces
    // next to it that never crosses it. The rest are hidden.
    Sub out;
    out.dim = 3;
    std::vector<int> hidden;
    for (int k = 0; k < 2; ++k) {
        std::vector<int> todo;
        for (int id : touching[k])
            if (kept_[static_cast<std::size_t>(id)] != merge)
                kept_[static_cast<std::size_t>(id)] = merge, todo.push_back(id);
        while (!todo.empty()) {
            const int id = todo.back();
            todo.pop_back();
            const std::vector<int>& c = store_[static_cast<std::size_t>(id)].f.corners;
            for (std::size_t i = 0; i < c.size(); ++i) {
                const int g = FacetAcross(c[i], c[(i + 1) % c.size()]);
                if (g < 0 || in_band(g) || kept_[static_cast<std::size_t>(g)] == merge) continue;
                kept_[static_cast<std::size_t>(g)] = merge;
                todo.push_back(g);
            }
        }
        for (int id : halves[k]->facets)
            (kept_[static_cast<std::size_t>(id)] == merge ? out.facets : hidden).push_back(id);
    }
    if (w_.Step("hidden")) {
        for (int id : hidden) MarkFaces(id, Role::Deleted);
        for (int id : band_ids) MarkFaces(id, Role::New);
        w_.Say("Band of " + std::to_string(band_ids.size()) + " facets hides " + std::to_string(hidden.size()));
    }
    RecordedStep* s = w_.Step("merged");
    for (int id : hidden) Hide(id);
    out.facets.insert(out.facets.end(), band_ids.begin(), band_ids.end());
    Corners(out);
    if (s) {
        s->milestone = true;
        for (int id : band_ids) MarkFaces(id, Role::New);
        w_.Say("Merged: " + std::to_string(out.pts.size()) + " corners");
    }
    return out;
}

std::vector<std::array<int, 3>> Divider::Run() {
    order_ = w_.Distinct();
    std::sort(order_.begin(), order_.end(), [&](int a, int b) { return w_.at(a) < w_.at(b); });
    half_.assign(w_.size(), 0);
    sides_.assign(w_.size(), {});
    stamp_.assign(w_.size(), 0);
    if (w_.Step("start")) {
        for (int p : order_) w_.MarkPoint(p, Role::Current);
        w_.Say(std::to_string(order_.size()) + " points sorted by x, y and z");
    }
    const Sub hull = Solve(0, order_.size());
    w_.Finish();
    std::vector<std::array<int, 3>> out;
    for (int id : hull.facets) {
        const std::vector<int>& c = store_[static_cast<std::size_t>(id)].f.corners;
        for (std::size_t i = 1; i + 1 < c.size(); ++i) out.push_back({c[0], c[i], c[i + 1]});
    }
    return out;
}

}  // namespace

std::vector<std::array<int, 3>> DivideAndConquer(Work& work) { return Divider(work).Run(); }
