// The recorded construction: what each point saw, the counts, the hull at
// every step, the finer steps, moving between steps, steps.tsv as it is
// made, and the engine's lists at a step.
#include <algorithm>
#include <array>
#include <span>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "hull/construction_record.h"
#include "hull/engine_lists.h"
#include "hull/steps.h"
#include "hull_fixture.h"

namespace {

using Corner = std::array<int, 3>;

struct Lists {
    std::vector<std::tuple<int, int, int, int>> vertices;  // vnum, x, y, z
    std::vector<std::pair<int, int>> edges;                // vnums of the ends
    std::vector<std::array<int, 3>> faces;                 // vnums of the corners
    bool operator==(const Lists&) const = default;
};

Lists lists() {
    Lists l;
    for (tVertex v : ListOf(vertices)) l.vertices.emplace_back(v->vnum, v->v[0], v->v[1], v->v[2]);
    for (tEdge e : ListOf(edges)) l.edges.emplace_back(e->endpts[0]->vnum, e->endpts[1]->vnum);
    for (tFace f : ListOf(faces)) l.faces.push_back({f->vertex[0]->vnum, f->vertex[1]->vnum, f->vertex[2]->vnum});
    return l;
}

class ConstructionRecordTest : public HullTest {
protected:
    static ConstructionRecord cube() {
        ReadVertices(0);
        DoubleTriangle();
        return record_construction();
    }
    static ConstructionRecord random_set(int n) {
        ReadVertices(static_cast<int16_t>(n));
        DoubleTriangle();
        return record_construction();
    }
    static Corner corner(const ConstructionRecord& rec, int i) {
        const RecordedPoint& p = rec.points[i].point;
        return {p.x, p.y, p.z};
    }
    static std::vector<int> steps_named(const ConstructionRecord& rec, std::string_view what) {
        std::vector<int> out;
        for (int s = 0; s < static_cast<int>(rec.steps.size()); ++s)
            if (what == rec.steps[s].what) out.push_back(s);
        return out;
    }
};

constexpr const char* CUBE_TSV =
    "k\tvnum\tx\ty\tz\tseen\tadded\tvertices\tedges\tfaces\n"
    "1\t4\t0\t0\t50\t1\t3\t4\t6\t4\n"
    "2\t5\t0\t50\t50\t1\t3\t5\t9\t6\n"
    "3\t6\t50\t50\t50\t1\t3\t6\t12\t8\n"
    "4\t7\t50\t0\t50\t2\t4\t7\t15\t10\n"
    "5\t3\t50\t0\t0\t1\t3\t8\t18\t12\n";

TEST_F(ConstructionRecordTest, CubeVisitsItsPointsInOrderWithTheirCounts) {
    const ConstructionRecord rec = cube();
    EXPECT_EQ(steps_tsv(rec), CUBE_TSV);
    // start, then a sees, four cone faces or three, a clean-up and a cone step per point.
    EXPECT_EQ(rec.steps.size(), 1u + 5 * 3 + 3 + 3 + 3 + 4 + 3);
    EXPECT_EQ(std::string_view(rec.steps[0].what), "start");
    EXPECT_EQ(rec.steps[0].counts.faces, 2);
    const RecordedStep& end = rec.steps.back();
    EXPECT_EQ(std::tie(end.counts.vertices, end.counts.edges, end.counts.faces), std::make_tuple(8, 18, 12));
    EXPECT_EQ(end.counts.made, 2 + 3 + 3 + 3 + 4 + 3);
    EXPECT_EQ(end.counts.deleted, 1 + 1 + 1 + 2 + 1);
    // The plain construction tests each face of the hull against each point.
    EXPECT_EQ(end.counts.tests, 2 + 4 + 6 + 8 + 10);
}

TEST_F(ConstructionRecordTest, StepsTsvIsHandedOverALineAtATimeAsTheRecordIsMade) {
    std::string lines;
    int calls = 0;
    struct Sink {
        std::string* text;
        int* calls;
    } sink{&lines, &calls};
    ReadVertices(0);
    DoubleTriangle();
    const ConstructionRecord rec = record_construction(
        [](void* c, std::string_view line) {
            auto* s = static_cast<Sink*>(c);
            s->text->append(line);
            ++*s->calls;
        },
        &sink);
    EXPECT_EQ(lines, CUBE_TSV);
    EXPECT_EQ(calls, 6);
    FreeHull();
    EXPECT_EQ(steps_tsv(random_set(300)), [] {
        std::string t;
        ReadVertices(300);
        DoubleTriangle();
        record_construction([](void* c, std::string_view l) { static_cast<std::string*>(c)->append(l); }, &t);
        FreeHull();
        return t;
    }());
}

TEST_F(ConstructionRecordTest, CubeVertexSevenSeesTheDiagonalSquare) {
    const ConstructionRecord rec = cube();
    const int sees = steps_named(rec, "sees")[3];
    ASSERT_EQ(rec.points[rec.steps[sees].point].vnum, 7);
    const auto seen = face_marks(rec, sees);
    ASSERT_EQ(seen.size(), 2u);
    for (const FaceMark& m : seen) {
        EXPECT_EQ(m.role, Role::Seen);
        for (int c : rec.faces[m.face].corner) EXPECT_EQ(corner(rec, c)[0], corner(rec, c)[1]) << "off x = y";
    }
    // Its horizon is the square's outline; its cone faces all meet at it.
    const auto horizon = edge_marks(rec, sees);
    EXPECT_EQ(horizon.size(), 4u);
    for (const EdgeMark& e : horizon) {
        EXPECT_EQ(e.role, Role::Horizon);
        EXPECT_EQ(corner(rec, e.a)[0], corner(rec, e.a)[1]);
        EXPECT_EQ(corner(rec, e.b)[0], corner(rec, e.b)[1]);
    }
    const int cone = steps_named(rec, "cone")[3];
    int made = 0;
    for (const FaceMark& m : face_marks(rec, cone)) {
        EXPECT_EQ(m.role, Role::New);
        EXPECT_EQ(corner(rec, rec.faces[m.face].corner[2]), (Corner{50, 0, 50}));
        ++made;
    }
    EXPECT_EQ(made, 4);
    // Seen at the sees step, gone at the cone step.
    for (const FaceMark& m : seen) {
        EXPECT_TRUE(alive(rec.faces[m.face], sees));
        EXPECT_FALSE(alive(rec.faces[m.face], cone));
    }
}

TEST_F(ConstructionRecordTest, RecordingLeavesTheListsOfThePlainConstruction) {
    for (int n : {30, 500}) {
        ReadVertices(static_cast<int16_t>(n));
        DoubleTriangle();
        ConstructHull();
        const Lists plain = lists();
        FreeHull();

        const ConstructionRecord rec = random_set(n);
        EXPECT_EQ(lists(), plain) << n << " points";
        const StepCounts& last = rec.steps.back().counts;
        EXPECT_EQ(last.faces, static_cast<int>(plain.faces.size()));
        EXPECT_EQ(last.edges, static_cast<int>(plain.edges.size()));
        EXPECT_EQ(last.vertices, static_cast<int>(plain.vertices.size()));
        // The faces the record keeps to the end are the final face list.
        std::multiset<std::array<Corner, 3>> kept, final_faces;
        for (const RecordedFace& f : rec.faces)
            if (f.died == ConstructionRecord::NEVER)
                kept.insert({corner(rec, f.corner[0]), corner(rec, f.corner[1]), corner(rec, f.corner[2])});
        for (tFace f : ListOf(faces)) {
            std::array<Corner, 3> c;
            for (int i = 0; i < 3; ++i) c[i] = {f->vertex[i]->v[0], f->vertex[i]->v[1], f->vertex[i]->v[2]};
            final_faces.insert(c);
        }
        EXPECT_EQ(kept, final_faces) << n << " points";
        FreeHull();
    }
}

TEST_F(ConstructionRecordTest, EveryCoarseStepIsAClosedSurfaceWithTheCountsRecorded) {
    const ConstructionRecord rec = random_set(200);
    int inside = 0;
    for (int s = 0; s < static_cast<int>(rec.steps.size()); ++s) {
        if (rec.steps[s].detail) continue;
        // Each side of each face runs once in each direction.
        std::map<std::pair<int, int>, int> sides;
        int alive_faces = 0;
        for (const RecordedFace& f : rec.faces) {
            if (!alive(f, s)) continue;
            ++alive_faces;
            for (int i = 0; i < 3; ++i) ++sides[{f.corner[i], f.corner[(i + 1) % 3]}];
        }
        for (const auto& [side, n] : sides) {
            ASSERT_EQ(n, 1) << "step " << s;
            ASSERT_EQ(sides.count({side.second, side.first}), 1u) << "open side at step " << s;
        }
        EXPECT_EQ(alive_faces, rec.steps[s].counts.faces) << "step " << s;
        EXPECT_EQ(static_cast<int>(sides.size()), 2 * rec.steps[s].counts.edges) << "step " << s;
        inside += std::string_view(rec.steps[s].what) == "inside";
    }
    EXPECT_GT(inside, 0) << "the set should have points inside the hull";
}

TEST_F(ConstructionRecordTest, FinerStepsMakeTheConeFaceByFaceThenCleanUp) {
    const ConstructionRecord rec = random_set(60);
    for (int sees : steps_named(rec, "sees")) {
        const int p = rec.steps[sees].point;
        std::set<int> seen;
        for (const FaceMark& m : face_marks(rec, sees)) seen.insert(m.face);
        const int horizon = static_cast<int>(edge_marks(rec, sees).size());
        // One face step per horizon edge, each showing one face more.
        int s = sees + 1;
        for (int i = 1; i <= horizon; ++i, ++s) {
            ASSERT_EQ(std::string_view(rec.steps[s].what), "face");
            EXPECT_TRUE(rec.steps[s].detail);
            int made = 0;
            for (const FaceMark& m : face_marks(rec, s))
                if (m.role == Role::New) {
                    ++made;
                    EXPECT_EQ(rec.faces[m.face].born, s - (i - made)) << "in the order they were made";
                    EXPECT_EQ(rec.faces[m.face].corner[2], p);
                }
            EXPECT_EQ(made, i);
        }
        ASSERT_EQ(std::string_view(rec.steps[s].what), "clean-up");
        // What goes: the seen faces, the edges with a seen face on each
        // side, the vertices with only seen faces round them.
        std::map<std::pair<int, int>, int> seen_sides;
        std::set<int> on_seen, on_kept;
        for (const RecordedFace& f : rec.faces) {
            if (!alive(f, s)) continue;
            for (int i = 0; i < 3; ++i) {
                const int a = f.corner[i], b = f.corner[(i + 1) % 3];
                if (seen.count(static_cast<int>(&f - rec.faces.data()))) {
                    ++seen_sides[{std::min(a, b), std::max(a, b)}];
                    on_seen.insert(a);
                } else {
                    on_kept.insert(a);
                }
            }
        }
        std::set<std::pair<int, int>> inner_edges, marked_edges;
        for (const auto& [e, n] : seen_sides)
            if (n == 2) inner_edges.insert(e);
        for (const EdgeMark& e : edge_marks(rec, s)) {
            EXPECT_EQ(e.role, Role::Deleted);
            marked_edges.insert({std::min(e.a, e.b), std::max(e.a, e.b)});
        }
        EXPECT_EQ(marked_edges, inner_edges);
        std::set<int> going, marked_points;
        for (int v : on_seen)
            if (!on_kept.count(v)) going.insert(v);
        for (const PointMark& m : point_marks(rec, s))
            if (m.role == Role::Deleted) marked_points.insert(m.point);
        EXPECT_EQ(marked_points, going);
        EXPECT_EQ(std::string_view(rec.steps[s + 1].what), "cone");
    }
}

TEST_F(ConstructionRecordTest, StepsRunForwardAndBackWithOrWithoutTheFinerOnes) {
    const ConstructionRecord rec = random_set(40);
    for (bool finer : {false, true}) {
        std::vector<int> forward{first_step(rec, finer)};
        for (int s = forward[0]; next_step(rec, s, finer) != s;) forward.push_back(s = next_step(rec, s, finer));
        EXPECT_EQ(forward.back(), last_step(rec, finer));
        size_t expected = 0;
        for (const RecordedStep& st : rec.steps) expected += finer || !st.detail;
        EXPECT_EQ(forward.size(), expected);
        for (size_t i = forward.size() - 1; i > 0; --i)
            EXPECT_EQ(previous_step(rec, forward[i], finer), forward[i - 1]);
        EXPECT_EQ(previous_step(rec, forward[0], finer), forward[0]);
        // Ten on and ten back, held at the ends.
        for (size_t i = 0; i < forward.size(); ++i) {
            EXPECT_EQ(steps_on(rec, forward[i], 10, finer), forward[std::min(i + 10, forward.size() - 1)]);
            EXPECT_EQ(steps_on(rec, forward[i], -10, finer), forward[i < 10 ? 0 : i - 10]);
        }
        // Next hull point: the sees step of the next point that saw a face.
        for (size_t i = 0; i < forward.size(); ++i) {
            size_t j = i + 1;
            while (j < forward.size() && std::string_view(rec.steps[forward[j]].what) != "sees") ++j;
            EXPECT_EQ(next_milestone(rec, forward[i], finer), j < forward.size() ? forward[j] : forward.back());
        }
    }
}

// The engine's lists at a step hold together and agree with the record.
TEST_F(ConstructionRecordTest, ListsAtAStepAgreeWithTheRecordAndHoldTogether) {
    ReadVertices(0);
    DoubleTriangle();
    ConstructHull();
    const Lists plain_cube = lists();
    FreeHull();
    for (int n : {0, 80}) {
        const ConstructionRecord rec = n == 0 ? cube() : random_set(n);
        const Lists final_lists = lists();
        if (n == 0) {
            EXPECT_EQ(final_lists, plain_cube);
        }
        const int steps = static_cast<int>(rec.steps.size());
        for (int s : {0, 1, 2, steps / 3, steps / 2, steps - 2, steps - 1}) {
            const EngineLists l = engine_lists(rec, s);
            const std::string_view what = rec.steps[s].what;
            const StepCounts& c = rec.steps[s].counts;
            // Closed hulls at the start and after a clean-up: the counts of the record.
            if (what == "start" || what == "cone" || what == "inside") {
                int faces_kept = 0, edges_kept = 0, on_hull = 0;
                for (const FaceRow& f : l.faces) faces_kept += f.state != RecordState::Goes;
                for (const EdgeRow& e : l.edges) edges_kept += e.state != RecordState::Goes;
                for (const VertexRow& v : l.vertices) on_hull += v.mark && v.state != RecordState::Goes;
                EXPECT_EQ(faces_kept, c.faces) << "step " << s;
                EXPECT_EQ(edges_kept, c.edges) << "step " << s;
                EXPECT_EQ(on_hull, c.vertices) << "step " << s;
            }
            std::set<int> vnums;
            for (const VertexRow& v : l.vertices) vnums.insert(v.vnum);
            for (const FaceRow& f : l.faces)
                for (int v : {f.v0, f.v1, f.v2}) EXPECT_TRUE(vnums.count(v)) << "face corner " << v << " at step " << s;
            for (const EdgeRow& e : l.edges)
                for (int f : {e.f0, e.f1}) {
                    // At a cone face an edge to the point may wait for its second face.
                    if (what == "face" && f == e.f1 && f < 0) continue;
                    ASSERT_GE(f, 0);
                    ASSERT_LT(f, static_cast<int>(l.faces.size()));
                    const FaceRow& face = l.faces[f];
                    const std::set<int> corners{face.v0, face.v1, face.v2};
                    EXPECT_TRUE(corners.count(e.v0) && corners.count(e.v1)) << "step " << s;
                }
            // The seen faces are the visible ones, and nothing else is.
            int seen = 0, visible = 0;
            for (const FaceMark& m : face_marks(rec, s)) seen += m.role == Role::Seen;
            for (const FaceRow& f : l.faces) visible += f.visible;
            if (what == "sees") {
                EXPECT_EQ(visible, seen) << "step " << s;
            }
            // Building again to get there leaves the final lists.
            EXPECT_EQ(lists(), final_lists) << "step " << s;
        }
        FreeHull();
    }
}

// The cube's first point (vertex 4) sees one face of the double triangle
// and makes a cone of three: at each cone face the lists hold the faces and
// edges made so far, the later ones not yet, and nothing marked to go; the
// clean-up step marks what goes.
TEST_F(ConstructionRecordTest, ListsAtTheFinerStepsGrowFaceByFace) {
    const ConstructionRecord rec = cube();
    const std::vector<int> face_steps = steps_named(rec, "face");
    const int clean_up = steps_named(rec, "clean-up")[0];
    ASSERT_EQ(clean_up, face_steps[2] + 1);
    struct Row {
        int step;
        int faces, new_faces, edges, new_edges, waiting, duplicates, newfaces, going;
        int counted_edges, counted_faces;
    } rows[] = {
        // two faces and three edges before; each face two edges to vertex 4
        // at most, the last one none
        {face_steps[0], 3, 1, 5, 2, 2, 2, 1, 0, 5, 3},
        {face_steps[1], 4, 2, 6, 3, 2, 3, 2, 0, 6, 4},
        {face_steps[2], 5, 3, 6, 3, 0, 3, 3, 0, 6, 5},
        // the seen face goes; no edge lies between two seen faces
        {clean_up, 5, 3, 6, 3, 0, 3, 3, 1, 6, 5},
    };
    for (const Row& r : rows) {
        const EngineLists l = engine_lists(rec, r.step);
        int new_faces = 0, new_edges = 0, waiting = 0, duplicates = 0, newfaces = 0, going = 0;
        for (const FaceRow& f : l.faces)
            new_faces += f.state == RecordState::New, going += f.state == RecordState::Goes;
        for (const EdgeRow& e : l.edges) {
            new_edges += e.state == RecordState::New;
            waiting += e.f1 < 0;
            newfaces += e.newface >= 0;
            going += e.state == RecordState::Goes;
            for (int f : {e.f0, e.f1, e.newface}) EXPECT_LT(f, static_cast<int>(l.faces.size()));
        }
        for (const VertexRow& v : l.vertices) {
            duplicates += v.duplicate >= 0;
            EXPECT_LT(v.duplicate, static_cast<int>(l.edges.size()));
        }
        EXPECT_EQ(static_cast<int>(l.faces.size()), r.faces) << "step " << r.step;
        EXPECT_EQ(new_faces, r.new_faces) << "step " << r.step;
        EXPECT_EQ(static_cast<int>(l.edges.size()), r.edges) << "step " << r.step;
        EXPECT_EQ(new_edges, r.new_edges) << "step " << r.step;
        EXPECT_EQ(waiting, r.waiting) << "step " << r.step;
        EXPECT_EQ(duplicates, r.duplicates) << "step " << r.step;
        EXPECT_EQ(newfaces, r.newfaces) << "step " << r.step;
        EXPECT_EQ(going, r.going) << "step " << r.step;
        // The counts on the screen are the lists'.
        EXPECT_EQ(rec.steps[r.step].counts.edges, r.counted_edges) << "step " << r.step;
        EXPECT_EQ(rec.steps[r.step].counts.faces, r.counted_faces) << "step " << r.step;
    }
}

// The page's rows carry the vertices' duplicate and each record's state:
// after the cube's first cone face, the two ends of its horizon edge point
// at the two new edges, which follow the double triangle's three.
TEST_F(ConstructionRecordTest, PageRowsCarryDuplicateAndState) {
    const ConstructionRecord rec = cube();
    const std::string tsv = engine_lists_tsv(engine_lists(rec, steps_named(rec, "face")[0]), true);
    std::multiset<std::string> duplicates;
    int vertex_rows = 0;
    size_t at = 0;
    while (at < tsv.size()) {
        const size_t end = tsv.find('\n', at);
        std::vector<std::string> c;
        for (size_t i = at; i <= end;) {
            const size_t tab = std::min(tsv.find('\t', i), end);
            c.push_back(tsv.substr(i, tab - i));
            i = tab + 1;
        }
        at = end + 1;
        if (c[0] != "vertex") continue;
        ++vertex_rows;
        ASSERT_EQ(c.size(), 10u) << "list position vnum x y z onhull mark duplicate state";
        if (!c[8].empty()) duplicates.insert(c[8]);
        // The new point, vertex 4, is the only new vertex.
        EXPECT_EQ(c[9], c[2] == "4" ? "new" : "") << c[2];
    }
    EXPECT_EQ(vertex_rows, 8);
    EXPECT_EQ(duplicates, (std::multiset<std::string>{"3", "4"}));
}

// The engine's records in list order.
struct Order {
    std::vector<tVertex> v;
    std::vector<tEdge> e;
    std::vector<tFace> f;
};
Order order_now() { return {ListOf(vertices), ListOf(edges), ListOf(faces)}; }

// The rows of the records in o, read from the records themselves, every
// state Kept. With p: as the addition of p finds them once its seen faces
// are known and before its cone, those faces marked visible and the edges
// between two of them marked for removal.
std::string rows_of(const Order& o, tVertex p = nullptr, std::span<const tFace> seen = {}) {
    auto at = [](const auto& list, const auto* r) {
        const auto it = std::find(list.begin(), list.end(), r);
        return r == nullptr || it == list.end() ? -1 : static_cast<int>(it - list.begin());
    };
    auto sees = [&](tFace face) { return std::find(seen.begin(), seen.end(), face) != seen.end(); };
    const bool before_cone = p != nullptr;
    EngineLists out;
    for (tVertex v : o.v)
        out.vertices.push_back({v->vnum, v->v[0], v->v[1], v->v[2], v->onhull == TRUE, v == p || v->mark == TRUE,
                                before_cone ? -1 : at(o.e, v->duplicate), RecordState::Kept});
    for (tEdge r : o.e)
        out.edges.push_back({r->endpts[0]->vnum, r->endpts[1]->vnum, at(o.f, r->adjface[0]), at(o.f, r->adjface[1]),
                             before_cone ? -1 : at(o.f, r->newface),
                             before_cone ? sees(r->adjface[0]) && sees(r->adjface[1]) : r->delete_ == TRUE,
                             RecordState::Kept});
    for (tFace r : o.f)
        out.faces.push_back({r->vertex[0]->vnum, r->vertex[1]->vnum, r->vertex[2]->vnum,
                             before_cone ? sees(r) : r->visible == TRUE, RecordState::Kept});
    return engine_lists_tsv(out, true);
}

std::string without_state(EngineLists l) {
    for (auto& v : l.vertices) v.state = RecordState::Kept;
    for (auto& e : l.edges) e.state = RecordState::Kept;
    for (auto& f : l.faces) f.state = RecordState::Kept;
    return engine_lists_tsv(l, true);
}

// The lists at every kind of step are the engine's at the moment the step
// shows, the engine driven apart one addition at a time: at "sees" the
// lists the addition found, with the seen faces marked and no cone yet; at
// the clean-up and "cone" steps those between AddOne and CleanUp, the seen
// faces (and only they) marked to go; the next point's steps after the
// clean-up; at "inside" the point is marked to go. (The finer cone steps:
// the test before.)
TEST_F(ConstructionRecordTest, ListsAtEveryKindOfStepAreTheEnginesAtThatMoment) {
    for (int n : {0, 40}) {
        const ConstructionRecord rec = n == 0 ? cube() : random_set(n);
        std::vector<tPoint> points;
        for (const RecordedInput& p : rec.points) points.push_back({{p.point.x, p.point.y, p.point.z}, p.vnum});
        FreeHull();
        RestorePoints(points);
        ASSERT_EQ(DoubleTriangle(), Degeneracy::None);
        std::vector<std::string> expected(rec.steps.size());
        expected[0] = rows_of(order_now());
        BeginSteps();
        HullStep step;
        std::map<std::string, int> kinds;
        for (int s = 1;;) {
            FinishStep();
            const Order found = order_now();
            if (!NextStep(&step)) break;
            const std::string sees = rows_of(found, step.point, step.seen_faces);
            const std::string between = rows_of(order_now());
            ASSERT_LT(s, static_cast<int>(rec.steps.size()))
                << "visit " << step.k << " vnum " << step.point->vnum << " n " << n;
            ASSERT_EQ(rec.steps[s].point >= 0 ? rec.points[rec.steps[s].point].vnum : -1, step.point->vnum);
            do {
                const std::string_view what = rec.steps[s].what;
                ++kinds[std::string(what)];
                expected[s] = what == "sees" ? sees : what == "face" ? std::string() : between;
                ++s;
            } while (s < static_cast<int>(rec.steps.size()) && std::string_view(rec.steps[s].what) != "sees" &&
                     std::string_view(rec.steps[s].what) != "inside");
        }
        FreeHull();
        for (int s = 0; s < static_cast<int>(rec.steps.size()); ++s) {
            if (expected[s].empty()) continue;
            const EngineLists l = engine_lists(rec, s);
            const std::string_view what = rec.steps[s].what;
            EXPECT_EQ(without_state(l), expected[s]) << "step " << s << " (" << what << ")";
            // What goes: nothing yet at "sees"; at the cone, the seen faces.
            int going = 0, visible_going = 0, visible = 0;
            for (const FaceRow& f : l.faces) {
                going += f.state == RecordState::Goes;
                visible += f.visible;
                visible_going += f.visible && f.state == RecordState::Goes;
            }
            if (what == "sees") {
                EXPECT_EQ(going, 0) << "step " << s;
            }
            if (what == "cone" || what == "clean-up") {
                EXPECT_EQ(going, visible) << "step " << s;
                EXPECT_EQ(visible_going, visible) << "step " << s;
                EXPECT_GT(visible, 0) << "step " << s;
            }
            if (what == "inside") {
                int point_goes = 0;
                for (const VertexRow& v : l.vertices)
                    point_goes += v.state == RecordState::Goes && v.vnum == rec.points[rec.steps[s].point].vnum;
                EXPECT_EQ(point_goes, 1) << "step " << s;
            }
        }
        if (n == 40) {
            for (const char* kind : {"sees", "face", "clean-up", "cone", "inside"}) EXPECT_GT(kinds[kind], 0) << kind;
        }
        FreeHull();
    }
}

TEST_F(ConstructionRecordTest, ListsTsvOfTheDoubleTriangle) {
    const ConstructionRecord rec = cube();
    const std::string tsv = engine_lists_tsv(engine_lists(rec, 0));
    // The double triangle on vertices 0, 1, 2 (the cube's first three
    // corners); the head of the vertex list is the first point to add. The
    // second triangle took the first one's edges, turned round: each edge
    // runs as in face 1 and has face 1 first.
    const std::string expected =
        "vertex\t0\t4\t0\t0\t50\t0\t0\n"
        "vertex\t1\t5\t0\t50\t50\t0\t0\n"
        "vertex\t2\t6\t50\t50\t50\t0\t0\n"
        "vertex\t3\t7\t50\t0\t50\t0\t0\n"
        "vertex\t4\t0\t0\t0\t0\t0\t1\n"
        "vertex\t5\t1\t0\t50\t0\t0\t1\n"
        "vertex\t6\t2\t50\t50\t0\t0\t1\n"
        "vertex\t7\t3\t50\t0\t0\t0\t0\n"
        "edge\t0\t0\t2\t1\t0\t\t0\n"
        "edge\t1\t1\t0\t1\t0\t\t0\n"
        "edge\t2\t2\t1\t1\t0\t\t0\n"
        "face\t0\t0\t1\t2\t0\n"
        "face\t1\t2\t1\t0\t0\n";
    EXPECT_EQ(tsv, expected);
}

}  // namespace
