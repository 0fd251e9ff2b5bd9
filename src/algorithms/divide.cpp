// Divide and conquer: the points sorted by x, then y, then z, split in two
// halves, each half hulled the same way down to a few points, and the two
// hulls merged. The halves are split by a plane (the sort order is that of a
// linear function), so their hulls are apart, and the merged hull is some
// faces of each plus a band of new facets round both. The merge finds one
// band facet, wraps the band from it facet by facet (each wrap tries only the
// two hulls' vertices), then keeps the faces of each hull that the band
// leaves outside and removes those it hides.
//
// A half may be flat, or a segment, or a point (lattice points split by x
// come in flat slabs): such a hull is kept as its corners, a flat one as two
// facets back to back, and wrapping at the level of facets (facets.h) takes
// them all the same way.
#include <algorithm>
#include <deque>
#include <map>
#include <queue>
#include <string>
#include <unordered_map>

#include "algorithms/facets.h"

namespace {

struct StoredFacet {
    Facet f;
    std::vector<int> faces;  // its triangles (work's face ids)
    std::vector<std::array<int, 3>> corners;
};

struct Sub {
    int dim = 0;
    std::vector<int> pts;      // its corners: the only points a merge needs
    std::vector<int> facets;   // indices into the store
    std::unordered_map<uint64_t, int> side_of;  // a facet's side from a to b -> the facet
};

class Divider {
public:
    explicit Divider(Work& work) : w_(work) {}
    std::vector<std::array<int, 3>> Run();

private:
    Sub Solve(std::size_t lo, std::size_t hi);
    Sub HullOf(const std::vector<int>& pts);
    Sub Merge(Sub& a, Sub& b);
    int Store(Facet f, bool mark_new);
    void Index(Sub& s);
    void Hide(int facet);
    void Mark(const Sub& sub, Role role);
    void MarkFaces(int facet, Role role);

    Work& w_;
    std::vector<int> order_;
    std::vector<StoredFacet> store_;  // the live hulls' facets, by slot
    std::vector<int> free_;           // slots of hidden facets
    std::vector<signed char> half_;  // 0 or 1 for the points of the merge under way
};

// A facet made (its fan of triangles), in the slot of one hidden before if
// there is one.
int Divider::Store(Facet f, bool mark_new)
{
    StoredFacet sf;
    sf.faces = MakeFan(w_, f);
    for (std::size_t i = 1; i + 1 < f.corners.size(); ++i)
        sf.corners.push_back({f.corners[0], f.corners[i], f.corners[i + 1]});
    if (mark_new)
        for (int t : sf.faces) w_.MarkFace(t, Role::New);
    sf.f = std::move(f);
    if (free_.empty()) {
        store_.push_back(std::move(sf));
        return static_cast<int>(store_.size()) - 1;
    }
    const int slot = free_.back();
    free_.pop_back();
    store_[static_cast<std::size_t>(slot)] = std::move(sf);
    return slot;
}

void Divider::Index(Sub& s)
{
    s.side_of.clear();
    std::vector<int> corners;
    for (int id : s.facets) {
        const std::vector<int>& c = store_[static_cast<std::size_t>(id)].f.corners;
        for (std::size_t i = 0; i < c.size(); ++i) {
            s.side_of[EdgeKey(c[i], c[(i + 1) % c.size()])] = id;
            corners.push_back(c[i]);
        }
    }
    if (!s.facets.empty()) {
        std::sort(corners.begin(), corners.end());
        corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
        s.pts = corners;
    }
}

// A facet no hull keeps: its triangles gone, its slot free.
void Divider::Hide(int facet)
{
    for (int t : store_[static_cast<std::size_t>(facet)].faces) w_.Kill(t);
    store_[static_cast<std::size_t>(facet)] = StoredFacet{};
    free_.push_back(facet);
}

void Divider::MarkFaces(int facet, Role role)
{
    if (!w_.recording()) return;
    for (int t : store_[static_cast<std::size_t>(facet)].faces) w_.MarkFace(t, role);
}

void Divider::Mark(const Sub& sub, Role role)
{
    if (!w_.recording()) return;
    for (int id : sub.facets) MarkFaces(id, role);
    for (int p : sub.pts) w_.MarkPoint(p, role);
}

// The hull of a few points, or of points that are not full-dimensional:
// its corners, and its facets when it has any (by wrapping).
Sub Divider::HullOf(const std::vector<int>& pts)
{
    Sub s;
    s.pts = pts;
    if (pts.size() < 2) return s;
    int c = -1, d = -1;
    for (int p : pts)
        if (c < 0 && !Collinear(w_.at(pts[0]), w_.at(pts[1]), w_.at(p))) c = p;
    if (c < 0) {
        // A segment: its two ends.
        auto [lo, hi] = std::minmax_element(pts.begin(), pts.end(),
                                            [&](int a, int b) { return w_.at(a) < w_.at(b); });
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
        Index(s);
        return s;
    }
    s.dim = 3;
    std::deque<int> todo;
    auto add = [&](Facet f) {
        const int id = Store(std::move(f), false);
        s.facets.push_back(id);
        const std::vector<int>& c = store_[static_cast<std::size_t>(id)].f.corners;
        for (std::size_t i = 0; i < c.size(); ++i) s.side_of[EdgeKey(c[i], c[(i + 1) % c.size()])] = id;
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
            if (!s.side_of.count(EdgeKey(v, u))) add(wrap.Across(u, v));
        }
    }
    Index(s);
    return s;
}

Sub Divider::Solve(std::size_t lo, std::size_t hi)
{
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
    return Merge(a, b);
}

Sub Divider::Merge(Sub& a, Sub& b)
{
    for (int p : a.pts) half_[static_cast<std::size_t>(p)] = 0;
    for (int p : b.pts) half_[static_cast<std::size_t>(p)] = 1;
    std::vector<int> pts = a.pts;
    pts.insert(pts.end(), b.pts.begin(), b.pts.end());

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

    Wrapper wrap(w_, pts);
    Sub* halves[2] = {&a, &b};
    std::map<PlaneKey, int> by_plane[2];
    for (int k = 0; k < 2; ++k)
        for (int id : halves[k]->facets) by_plane[k][KeyOf(store_[static_cast<std::size_t>(id)].f.h)] = id;
    auto one_half = [&](const Facet& f) {
        int seen[2] = {0, 0};
        for (int p : f.corners) ++seen[half_[static_cast<std::size_t>(p)]];
        return seen[0] == 0 ? 1 : seen[1] == 0 ? 0 : -1;
    };
    // Is facet id of half k a facet of the merged hull: every point of the
    // other half strictly below its plane?
    auto kept = [&](int k, int id) {
        const Plane& h = store_[static_cast<std::size_t>(id)].f.h;
        for (int q : halves[1 - k]->pts)
            if (w_.Side(h, w_.at(q)) >= 0) return false;
        return true;
    };

    // A first band facet. The first facet of the merged hull may be a face
    // of one half: then walk over that half's faces, nearest the other half
    // first, to a side whose face beyond is hidden.
    std::vector<Facet> band;
    Facet first = wrap.First();
    if (one_half(first) < 0) {
        band.push_back(std::move(first));
    } else {
        const int k = one_half(first);
        Sub& h = *halves[k];
        auto nearness = [&](int id) {
            int64_t best = k == 0 ? INT64_MIN : INT64_MAX;
            for (int p : store_[static_cast<std::size_t>(id)].f.corners)
                best = k == 0 ? std::max(best, w_.at(p)[0]) : std::min(best, w_.at(p)[0]);
            return k == 0 ? best : -best;
        };
        std::priority_queue<std::pair<int64_t, int>> queue;
        std::unordered_map<int, bool> visited;
        const int start = by_plane[k].at(KeyOf(first.h));
        queue.push({nearness(start), start});
        visited[start] = true;
        while (band.empty() && !queue.empty()) {
            const int id = queue.top().second;
            queue.pop();
            const std::vector<int> c = store_[static_cast<std::size_t>(id)].f.corners;
            for (std::size_t i = 0; i < c.size() && band.empty(); ++i) {
                const int u = c[i], v = c[(i + 1) % c.size()];
                const int g = h.side_of.at(EdgeKey(v, u));
                if (visited.count(g)) continue;
                visited[g] = true;
                if (kept(k, g))
                    queue.push({nearness(g), g});
                else
                    band.push_back(wrap.Across(u, v));
            }
        }
    }

    // The band, facet by facet. merged: a side of a merged facet -> band
    // facet (as b + 1) or kept facet (as -(id + 1)).
    std::unordered_map<uint64_t, int> merged;
    std::vector<int> band_ids;
    std::vector<int> touching[2];  // kept facets next to the band
    auto enter = [&](const std::vector<int>& c, int value) {
        for (std::size_t i = 0; i < c.size(); ++i) merged[EdgeKey(c[i], c[(i + 1) % c.size()])] = value;
    };
    auto add_band = [&](Facet f) {
        const int id = Store(std::move(f), true);
        band_ids.push_back(id);
        enter(store_[static_cast<std::size_t>(id)].f.corners, static_cast<int>(band_ids.size()));
    };
    if (w_.Step("band")) {
        w_.Say("Band: a first facet of " + std::to_string(band.front().corners.size()) + " corners");
        for (int p : band.front().corners) w_.MarkPoint(p, Role::Winner);
    }
    add_band(std::move(band.front()));
    for (std::size_t b_at = 0; b_at < band_ids.size(); ++b_at) {
        const int id = band_ids[b_at];
        const std::size_t n = store_[static_cast<std::size_t>(id)].f.corners.size();
        for (std::size_t i = 0; i < n; ++i) {
            const int u = store_[static_cast<std::size_t>(id)].f.corners[i];
            const int v = store_[static_cast<std::size_t>(id)].f.corners[(i + 1) % n];
            if (merged.count(EdgeKey(v, u))) continue;
            std::vector<int> tried;
            Facet m = wrap.Across(u, v, w_.recording() ? &tried : nullptr);
            const int k = one_half(m);
            if (k >= 0) {
                const int g = by_plane[k].at(KeyOf(m.h));
                enter(store_[static_cast<std::size_t>(g)].f.corners, -(g + 1));
                touching[k].push_back(g);
                continue;
            }
            if (w_.Step("band", tried.empty() ? -1 : tried.back())) {
                // The edge wrapped is named in the words; the picture marks
                // its candidates and the winner, and the new band facet.
                for (int p : tried) w_.MarkPoint(p, p == tried.back() ? Role::Winner : Role::Candidate);
                w_.Say("Band: edge " + w_.Name(u) + "-" + w_.Name(v) + ", winner " + w_.Name(tried.back()));
            }
            add_band(std::move(m));
        }
    }

    // Each half's faces beyond the band are kept: a flood from the faces
    // next to it that never crosses it. The rest are hidden.
    Sub out;
    out.dim = 3;
    std::vector<int> hidden;
    for (int k = 0; k < 2; ++k) {
        std::unordered_map<int, bool> keep;
        std::vector<int> todo = touching[k];
        for (int id : todo) keep[id] = true;
        while (!todo.empty()) {
            const int id = todo.back();
            todo.pop_back();
            const std::vector<int>& c = store_[static_cast<std::size_t>(id)].f.corners;
            for (std::size_t i = 0; i < c.size(); ++i) {
                const int u = c[i], v = c[(i + 1) % c.size()];
                auto m = merged.find(EdgeKey(v, u));
                if (m != merged.end() && m->second > 0) continue;
                const int g = halves[k]->side_of.at(EdgeKey(v, u));
                if (!keep.count(g)) keep[g] = true, todo.push_back(g);
            }
        }
        for (int id : halves[k]->facets)
            (keep.count(id) ? out.facets : hidden).push_back(id);
    }
    if (w_.Step("hidden")) {
        for (int id : hidden) MarkFaces(id, Role::Deleted);
        for (int id : band_ids) MarkFaces(id, Role::New);
        w_.Say("Band of " + std::to_string(band_ids.size()) + " facets hides " + std::to_string(hidden.size()));
    }
    RecordedStep* s = w_.Step("merged");
    for (int id : hidden) Hide(id);
    out.facets.insert(out.facets.end(), band_ids.begin(), band_ids.end());
    Index(out);
    if (s) {
        s->milestone = true;
        for (int id : band_ids) MarkFaces(id, Role::New);
        w_.Say("Merged: " + std::to_string(out.pts.size()) + " corners");
    }
    return out;
}

std::vector<std::array<int, 3>> Divider::Run()
{
    order_ = w_.Distinct();
    std::sort(order_.begin(), order_.end(), [&](int a, int b) { return w_.at(a) < w_.at(b); });
    half_.assign(w_.pts().size(), 0);
    if (w_.Step("start")) {
        for (int p : order_) w_.MarkPoint(p, Role::Current);
        w_.Say(std::to_string(order_.size()) + " points sorted by x, y and z");
    }
    const Sub hull = Solve(0, order_.size());
    w_.Finish();
    std::vector<std::array<int, 3>> out;
    for (int id : hull.facets)
        for (const auto& t : store_[static_cast<std::size_t>(id)].corners) out.push_back(t);
    return out;
}

}  // namespace

std::vector<std::array<int, 3>> DivideAndConquer(Work& work) { return Divider(work).Run(); }
