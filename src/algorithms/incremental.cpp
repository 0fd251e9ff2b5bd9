// The algorithms that grow one hull a point at a time: the plain incremental
// construction (points in list order, each tested against every face), the
// same in a random order with a conflict graph, and QuickHull (the furthest
// point of a face's outside set next). A point that sees a face (lies
// strictly above its plane) replaces the faces it sees by a cone from their
// horizon; a point in the plane of a face it does not see joins the hull
// only through a neighbouring face it does see, so points on the surface
// that came in earlier stay vertices, as in the engine's construction.
//
// In the conflict graph each waiting point is linked to one face it sees.
// The faces a point sees are edge-connected, so they are found by a walk
// from that face; and a point linked to a face that goes either sees one of
// the new cone faces or lies inside the new hull (the hull only grows).
//
// A face that goes gives its slot to the next face made, so the faces held
// are the hull's and no more; a face keeps its id (its place in the record)
// apart from its slot.
#include <algorithm>
#include <cstdio>
#include <string>

#include "algorithms/work.h"

namespace {

constexpr int NONE = -1;

struct Face {
    int v[3];
    int nb[3];  // the slot of the face across edge i, from v[i] to v[i + 1]
    Plane h;
    int id = NONE;  // the face's id in the run (Work::Make)
    bool alive = true;
    unsigned stamp = 0;  // the search that last tested it
    int outside = NONE;  // first waiting point linked to it
};

enum class Mode { Plain, Random, Furthest };

class Grower {
public:
    Grower(Work& work, Mode mode) : w_(work), mode_(mode) {}
    std::vector<std::array<int, 3>> Run();

private:
    int AddFace(int a, int b, int c);
    void Link(int q, int f, int64_t height);
    void Simplex(std::vector<int>& order);
    bool Visible(int p, int start);
    void Cone(int p);

    Work& w_;
    Mode mode_;
    std::vector<Face> faces_;                  // by slot
    std::vector<int> free_;                    // slots of faces gone
    std::vector<int> next_;                    // the next waiting point of the same face
    std::vector<int> face_of_;                 // the face a waiting point is linked to
    std::vector<int64_t> height_;              // how far above it (QuickHull's only)
    std::vector<int> seen_;                    // faces the current point sees
    std::vector<std::array<int, 3>> horizon_;  // a, b and the face beyond (a, b)
    std::vector<int> cone_;
    std::vector<std::pair<int, int>> cone_starts_;  // a cone face's horizon edge's start, the face
    unsigned search_ = 0;
    std::vector<int> alive_;  // the plain walk's face list (slots)
};

// A new face in a free slot, or a new one; its slot.
int Grower::AddFace(int a, int b, int c) {
    Face f;
    f.id = w_.Make(a, b, c);
    f.v[0] = a, f.v[1] = b, f.v[2] = c;
    f.nb[0] = f.nb[1] = f.nb[2] = NONE;
    f.h = PlaneOf(w_.at(a), w_.at(b), w_.at(c));
    int slot;
    if (free_.empty()) {
        slot = static_cast<int>(faces_.size());
        faces_.push_back(f);
    } else {
        slot = free_.back();
        free_.pop_back();
        faces_[static_cast<std::size_t>(slot)] = f;
    }
    if (mode_ == Mode::Plain) alive_.push_back(slot);
    return slot;
}

void Grower::Link(int q, int f, int64_t height) {
    face_of_[static_cast<std::size_t>(q)] = f;
    if (mode_ == Mode::Furthest) height_[static_cast<std::size_t>(q)] = height;
    next_[static_cast<std::size_t>(q)] = faces_[static_cast<std::size_t>(f)].outside;
    faces_[static_cast<std::size_t>(f)].outside = q;
}

// The first tetrahedron, its points taken out of order: for QuickHull the
// extremes of x, the point furthest from their line and the one furthest
// from their plane; otherwise the first three in order off a line and the
// first after them off their plane.
void Grower::Simplex(std::vector<int>& order) {
    const std::size_t n = order.size();
    int a = NONE, b = NONE, c = NONE, d = NONE;
    if (mode_ == Mode::Furthest) {
        a = b = order[0];
        for (int i : order) {
            if (w_.at(i) < w_.at(a)) a = i;
            if (w_.at(b) < w_.at(i)) b = i;
        }
        __int128 best = 0;
        const P3 ab = Sub(w_.at(b), w_.at(a));
        for (int i : order) {
            const P3 x = Cross(ab, Sub(w_.at(i), w_.at(a)));
            const __int128 s = __int128(x[0]) * x[0] + __int128(x[1]) * x[1] + __int128(x[2]) * x[2];
            if (s > best) best = s, c = i;
        }
        const Plane h = PlaneOf(w_.at(a), w_.at(b), w_.at(c));
        int64_t far = 0;
        for (int i : order) {
            if (i == a || i == b || i == c) continue;
            const int64_t s = w_.Height(h, w_.at(i));
            if ((s < 0 ? -s : s) > far) far = s < 0 ? -s : s, d = i;
        }
    } else {
        for (std::size_t i = 0; i < n && c == NONE; ++i)
            if (!Collinear(w_.at(order[i]), w_.at(order[(i + 1) % n]), w_.at(order[(i + 2) % n])))
                a = order[i], b = order[(i + 1) % n], c = order[(i + 2) % n];
        const Plane h = PlaneOf(w_.at(a), w_.at(b), w_.at(c));
        for (std::size_t i = 0; i < n && d == NONE; ++i) {
            const int q = order[i];
            if (q != a && q != b && q != c && w_.Side(h, w_.at(q)) != 0) d = q;
        }
    }
    if (w_.Side(a, b, c, d) > 0) std::swap(b, c);
    RecordedStep* s = w_.Step("start", d);
    const int f0 = AddFace(a, b, c), f1 = AddFace(a, d, b), f2 = AddFace(b, d, c), f3 = AddFace(a, c, d);
    // Edges: f0 a-b|b-c|c-a, f1 a-d|d-b|b-a, f2 b-d|d-c|c-b, f3 a-c|c-d|d-a.
    auto set = [&](int f, int n0, int n1, int n2) {
        Face& x = faces_[static_cast<std::size_t>(f)];
        x.nb[0] = n0, x.nb[1] = n1, x.nb[2] = n2;
    };
    set(f0, f1, f2, f3);
    set(f1, f3, f2, f0);
    set(f2, f1, f3, f0);
    set(f3, f0, f2, f1);
    if (s) {
        s->milestone = true;
        w_.Say("First tetrahedron " + w_.Name(a) + " " + w_.Name(b) + " " + w_.Name(c) + " " + w_.Name(d));
        for (int f : {f0, f1, f2, f3}) w_.MarkFace(faces_[static_cast<std::size_t>(f)].id, Role::New);
        for (int p : {a, b, c, d}) w_.MarkPoint(p, Role::Current);
    }
    order.erase(std::remove_if(order.begin(), order.end(), [&](int q) { return q == a || q == b || q == c || q == d; }),
                order.end());
}

// Marks the faces p sees, from start (a face it sees) across edges, or by
// testing every face in the plain walk; false when it sees none.
bool Grower::Visible(int p, int start) {
    seen_.clear();
    horizon_.clear();
    ++search_;
    const P3& x = w_.at(p);
    if (mode_ == Mode::Plain) {
        std::size_t keep = 0;
        for (int f : alive_) {
            if (!faces_[static_cast<std::size_t>(f)].alive) continue;
            alive_[keep++] = f;
            faces_[static_cast<std::size_t>(f)].stamp = search_;
            if (w_.Side(faces_[static_cast<std::size_t>(f)].h, x) > 0) seen_.push_back(f);
        }
        alive_.resize(keep);
        if (seen_.empty()) return false;
    } else {
        seen_.push_back(start);
        faces_[static_cast<std::size_t>(start)].stamp = search_;
        for (std::size_t i = 0; i < seen_.size(); ++i)
            for (int g : faces_[static_cast<std::size_t>(seen_[i])].nb) {
                Face& y = faces_[static_cast<std::size_t>(g)];
                if (y.stamp == search_) continue;
                y.stamp = search_;
                if (w_.Side(y.h, x) > 0) seen_.push_back(g);
            }
    }
    // Every face now carries this search's stamp if tested; the seen ones
    // are told apart by a second stamp.
    ++search_;
    for (int f : seen_) faces_[static_cast<std::size_t>(f)].stamp = search_;
    for (int f : seen_) {
        const Face& y = faces_[static_cast<std::size_t>(f)];
        for (int i = 0; i < 3; ++i)
            if (faces_[static_cast<std::size_t>(y.nb[i])].stamp != search_)
                horizon_.push_back({y.v[i], y.v[(i + 1) % 3], y.nb[i]});
    }
    return true;
}

// Replaces the seen faces by the cone from p over the horizon, and hands
// their waiting points on to the cone faces.
void Grower::Cone(int p) {
    cone_.clear();
    cone_starts_.clear();
    for (const auto& e : horizon_) {
        const int f = AddFace(e[0], e[1], p);
        cone_.push_back(f);
        Face& beyond = faces_[static_cast<std::size_t>(e[2])];
        for (int i = 0; i < 3; ++i)
            if (beyond.v[i] == e[1] && beyond.v[(i + 1) % 3] == e[0]) beyond.nb[i] = f;
        faces_[static_cast<std::size_t>(f)].nb[0] = e[2];
        cone_starts_.push_back({e[0], f});
    }
    // The horizon is a closed loop: the face beyond a cone face's edge from
    // v[1] to p is the one whose horizon edge starts at v[1], and that one's
    // edge from p to its v[0] is across from this face.
    std::sort(cone_starts_.begin(), cone_starts_.end());
    for (int f : cone_) {
        Face& c = faces_[static_cast<std::size_t>(f)];
        const int g =
            std::lower_bound(cone_starts_.begin(), cone_starts_.end(), std::pair<int, int>{c.v[1], NONE})->second;
        c.nb[1] = g;
        faces_[static_cast<std::size_t>(g)].nb[2] = f;
    }
    long handed = 0, inside = 0;
    for (int f : seen_) {
        Face& y = faces_[static_cast<std::size_t>(f)];
        y.alive = false;
        w_.Kill(y.id);
        free_.push_back(f);
        int q = y.outside;
        y.outside = NONE;
        while (q != NONE) {
            const int after = next_[static_cast<std::size_t>(q)];
            face_of_[static_cast<std::size_t>(q)] = NONE;
            if (q != p) {
                for (int c : cone_) {
                    const int64_t hq = w_.Height(faces_[static_cast<std::size_t>(c)].h, w_.at(q));
                    if (hq > 0) {
                        Link(q, c, hq);
                        break;
                    }
                }
                if (face_of_[static_cast<std::size_t>(q)] == NONE) {
                    ++inside;
                    w_.MarkPoint(q, Role::Inside);
                    if (mode_ == Mode::Random) w_.Comes(q);
                } else {
                    ++handed;
                    w_.Link(q, faces_[static_cast<std::size_t>(face_of_[static_cast<std::size_t>(q)])].id);
                }
            }
            q = after;
        }
    }
    if (w_.recording()) {
        for (int f : cone_) w_.MarkFace(faces_[static_cast<std::size_t>(f)].id, Role::New);
        w_.MarkPoint(p, Role::Current);
        std::string text = "Point " + w_.Name(p) + ": " + std::to_string(cone_.size()) + " new faces";
        if (mode_ != Mode::Plain)
            text += "; " + std::to_string(handed) + (handed == 1 ? " point" : " points") +
                    " handed on to the new faces, " + std::to_string(inside) + " now inside";
        w_.Say(text);
    }
}

std::vector<std::array<int, 3>> Grower::Run() {
    std::vector<int> order = w_.Distinct();
    if (mode_ == Mode::Random) {
        // A fixed seed: the same points give the same order, run after run.
        uint32_t state = 12345;
        for (std::size_t i = order.size(); i > 1; --i) {
            state = state * 1103515245u + 12345u;
            std::swap(order[i - 1], order[(state >> 8) % i]);
        }
    }
    const std::size_t n = w_.size();
    next_.assign(n, NONE);
    face_of_.assign(n, NONE);
    if (mode_ == Mode::Furthest) height_.assign(n, 0);
    Simplex(order);

    if (mode_ != Mode::Plain) {
        // Every waiting point linked to the first face it sees.
        for (int q : order)
            for (int f = 0; f < 4; ++f) {
                const int64_t hq = w_.Height(faces_[static_cast<std::size_t>(f)].h, w_.at(q));
                if (hq > 0) {
                    Link(q, f, hq);
                    break;
                }
            }
        if (w_.recording()) {
            for (int q : order) {
                const int f = face_of_[static_cast<std::size_t>(q)];
                if (f == NONE)
                    w_.MarkPoint(q, Role::Inside);
                else
                    w_.Link(q, faces_[static_cast<std::size_t>(f)].id);
            }
        }
    }

    auto add = [&](int p, int start, const char* word) {
        RecordedStep* s = w_.Step(word, p);
        if (mode_ != Mode::Furthest) w_.Comes(p);
        if (!Visible(p, start)) {
            if (s) {
                s->what = "inside";
                w_.MarkPoint(p, Role::Inside);
                w_.Say("Point " + w_.Name(p) + " sees no face: inside");
            }
            return;
        }
        if (s) {
            s->milestone = true;
            w_.MarkPoint(p, Role::Current);
            for (int f : seen_) w_.MarkFace(faces_[static_cast<std::size_t>(f)].id, Role::Seen);
            for (const auto& e : horizon_) w_.MarkEdge(e[0], e[1], Role::Horizon);
            if (start != NONE) w_.Link(p, faces_[static_cast<std::size_t>(start)].id);
            w_.Say("Point " + w_.Name(p) + " sees " + std::to_string(seen_.size()) +
                   (seen_.size() == 1 ? " face" : " faces") + "; their border, the horizon, has " +
                   std::to_string(horizon_.size()) + " edges");
        }
        w_.Step("cone", p);
        Cone(p);
    };

    if (mode_ != Mode::Furthest) {
        for (int p : order) {
            const int start = face_of_[static_cast<std::size_t>(p)];
            if (mode_ == Mode::Random && start == NONE) continue;  // found inside already
            add(p, start, "sees");
        }
    } else {
        // Faces to visit by slot and id: a slot may hold a later face by then.
        std::vector<std::pair<int, int>> work;
        for (int f = 0; f < 4; ++f) work.push_back({f, faces_[static_cast<std::size_t>(f)].id});
        while (!work.empty()) {
            const auto [f, id] = work.back();
            work.pop_back();
            const Face& y = faces_[static_cast<std::size_t>(f)];
            if (!y.alive || y.id != id || y.outside == NONE) continue;
            int p = y.outside, count = 0;
            for (int q = y.outside; q != NONE; q = next_[static_cast<std::size_t>(q)], ++count)
                if (height_[static_cast<std::size_t>(q)] > height_[static_cast<std::size_t>(p)] ||
                    (height_[static_cast<std::size_t>(q)] == height_[static_cast<std::size_t>(p)] && q < p))
                    p = q;
            if (w_.Step("furthest", p)) {
                w_.MarkFace(id, Role::Current);
                for (int q = y.outside; q != NONE; q = next_[static_cast<std::size_t>(q)]) {
                    w_.MarkPoint(q, q == p ? Role::Winner : Role::Candidate);
                    w_.Link(q, id);
                }
                w_.Say("A face's outside set of " + std::to_string(count) + (count == 1 ? " point" : " points") +
                       ": furthest " + w_.Name(p));
            }
            add(p, f, "visible");
            for (int c : cone_)
                if (faces_[static_cast<std::size_t>(c)].outside != NONE)
                    work.push_back({c, faces_[static_cast<std::size_t>(c)].id});
        }
    }
    w_.Finish();
    // The hull's faces in the order they were made.
    std::vector<const Face*> alive;
    for (const Face& f : faces_)
        if (f.alive) alive.push_back(&f);
    std::sort(alive.begin(), alive.end(), [](const Face* a, const Face* b) { return a->id < b->id; });
    std::vector<std::array<int, 3>> out;
    out.reserve(alive.size());
    for (const Face* f : alive) out.push_back({f->v[0], f->v[1], f->v[2]});
    return out;
}

}  // namespace

std::vector<std::array<int, 3>> QuickHull(Work& work) { return Grower(work, Mode::Furthest).Run(); }

std::vector<std::array<int, 3>> IncrementalInOrder(Work& work, bool random_order) {
    return Grower(work, random_order ? Mode::Random : Mode::Plain).Run();
}
