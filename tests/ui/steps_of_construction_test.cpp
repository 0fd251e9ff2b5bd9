// The recorded construction and the steps made of it: what each point saw,
// the counts, the hull at every moment, moving between steps, their titles
// and their pictures.
#include <array>
#include <map>
#include <set>
#include <tuple>

#include "ui/construction_record.h"
#include "ui/steps.h"
#include "ui_fixture.h"
#include "view/view.h"

namespace {

using Corner = std::array<int, 3>;

// An array has the ordering that map and multiset keys need, so points can be looked up and
// compared by coordinates alone.
Corner corner(const RecordedPoint& p) { return {p.x, p.y, p.z}; }

// The three lists, record by record, in list order from their heads.
struct Lists {
    std::vector<std::tuple<int, int, int, int>> vertices;  // vnum, x, y, z
    std::vector<std::pair<int, int>> edges;                // vnums of the ends
    std::vector<std::array<int, 3>> faces;                 // vnums of the corners
    // Compares the three vectors element by element, so two sets of lists are equal only if their
    // records also stand in the same order.
    bool operator==(const Lists&) const = default;
};

// Copies the engine's global lists into plain numbers, so the result stays usable after FreeHull.
// The lists are circular: each loop takes the head first and stops on coming back to it, which
// needs all three heads to be non-null.
Lists lists() {
    Lists l;
    tVertex v = vertices;
    do {
        l.vertices.emplace_back(v->vnum, v->v[0], v->v[1], v->v[2]);
        v = v->next;
    } while (v != vertices);
    tEdge e = edges;
    do {
        l.edges.emplace_back(e->endpts[0]->vnum, e->endpts[1]->vnum);
        e = e->next;
    } while (e != edges);
    tFace f = faces;
    do {
        l.faces.push_back({f->vertex[0]->vnum, f->vertex[1]->vnum, f->vertex[2]->vnum});
        f = f->next;
    } while (f != faces);
    return l;
}

// The faces of the hull after visit k's clean-up (k = 0: the double triangle).
std::vector<const RecordedFace*> hull_after(const ConstructionRecord& rec, int k) {
    // The pointers lead into rec.faces, so the record must outlive the result and its face vector
    // must not grow meanwhile.
    std::vector<const RecordedFace*> out;
    for (const RecordedFace& f : rec.faces)
        if (f.born <= k && f.died > k) out.push_back(&f);
    return out;
}

class StepsOfConstructionTest : public UiTest {
protected:
    // Builds from the engine's global lists and leaves the finished hull in them; only the
    // returned record is the caller's own.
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
    // Where a model point lands in the oblique projection.
    static std::pair<int, int> pixel(int x, int y, int z, int kind = 2) {
        return {screen_x(project_x(x, y, z, kind)), screen_y(project_y(x, y, z, kind))};
    }
    // Covers the drawing area only, 425 by 395 pixels with both ends included, so banner and menu
    // colours do not count.
    static int colour_count(int c) { return count(215, 85, 639, 479, c); }
};

TEST_F(StepsOfConstructionTest, CubeVisitsItsPointsInOrderWithTheirCounts) {
    const ConstructionRecord rec = cube();
    struct Row {
        int vnum, seen, added, vertices, edges, faces;
    };
    // Each row follows from the one before: faces lose seen and gain added, vertices gain one.
    // Visit 4 gives 8 - 2 + 4 = 10 faces and 7 vertices. As every face is a triangle, edges are 3
    // * 10 / 2 = 15, and 7 - 15 + 10 = 2 as for any closed surface of this kind.
    const Row expected[] = {
        {4, 1, 3, 4, 6, 4}, {5, 1, 3, 5, 9, 6}, {6, 1, 3, 6, 12, 8}, {7, 2, 4, 7, 15, 10}, {3, 1, 3, 8, 18, 12},
    };
    // Must stop the test on a mismatch, since the loop below indexes expected by the record's
    // size.
    ASSERT_EQ(rec.visits.size(), std::size(expected));
    for (size_t i = 0; i < rec.visits.size(); ++i) {
        const RecordedVisit& v = rec.visits[i];
        const Row& e = expected[i];
        EXPECT_EQ(std::tie(v.vnum, v.seen, v.added, v.vertices, v.edges, v.faces),
                  std::tie(e.vnum, e.seen, e.added, e.vertices, e.edges, e.faces))
            << "visit " << i + 1;
    }
    EXPECT_EQ(steps_tsv(rec),
              "k\tvnum\tx\ty\tz\tseen\tadded\tvertices\tedges\tfaces\n"
              "1\t4\t0\t0\t50\t1\t3\t4\t6\t4\n"
              "2\t5\t0\t50\t50\t1\t3\t5\t9\t6\n"
              "3\t6\t50\t50\t50\t1\t3\t6\t12\t8\n"
              "4\t7\t50\t0\t50\t2\t4\t7\t15\t10\n"
              "5\t3\t50\t0\t0\t1\t3\t8\t18\t12\n");
}

TEST_F(StepsOfConstructionTest, CubeVertexSevenSeesTheDiagonalSquare) {
    const ConstructionRecord rec = cube();
    int seen = 0;
    for (const RecordedFace& f : rec.faces) {
        // Vertex 7 is the fourth visit, so the faces it saw are those that died at 4.
        if (f.died != 4) continue;
        ++seen;
        for (const RecordedPoint& c : f.corner) EXPECT_EQ(c.x, c.y) << "corner off the plane x = y";
    }
    EXPECT_EQ(seen, 2);
    // Its horizon is the square's outline; its cone faces all meet at it.
    const RecordedVisit& v = rec.visits[3];
    EXPECT_EQ(v.added, 4);
    for (int i = 0; i < v.added; ++i) {
        // All visits share one horizon array; a visit's edges start at horizon_first. There is one
        // cone face per horizon edge, so added is also the number of edges to read.
        const RecordedSegment& e = rec.horizon[v.horizon_first + i];
        EXPECT_EQ(e.a.x, e.a.y);
        EXPECT_EQ(e.b.x, e.b.y);
    }
    for (const RecordedFace& f : rec.faces) {
        if (f.born == 4) {
            // A cone face keeps the new point as its third corner, after the two ends of its
            // horizon edge.
            EXPECT_EQ(corner(f.corner[2]), (Corner{50, 0, 50}));
        }
    }
}

// Builds the same set twice, plainly and then recorded, and compares list order as well as
// contents. This rests on ReadVertices giving the same points for the same n both times.
TEST_F(StepsOfConstructionTest, RecordingLeavesTheListsOfThePlainConstruction) {
    for (int n : {30, 500}) {
        ReadVertices(static_cast<int16_t>(n));
        DoubleTriangle();
        ConstructHull();
        const Lists plain = lists();
        FreeHull();

        const ConstructionRecord rec = random_set(n);
        EXPECT_EQ(lists(), plain) << n << " points";
        const RecordedVisit& last = rec.visits.back();
        EXPECT_EQ(last.faces, static_cast<int>(plain.faces.size()));
        EXPECT_EQ(last.edges, static_cast<int>(plain.edges.size()));
        EXPECT_EQ(last.vertices, static_cast<int>(plain.vertices.size()));
        // The faces the record keeps to the end are the final face list.
        std::multiset<std::array<Corner, 3>> kept, final_faces;
        // With k at the number of visits, only faces that no visit removed remain. The multisets
        // ignore the order of the faces but not that of the corners within a face, and a face
        // recorded twice would show.
        for (const RecordedFace* f : hull_after(rec, static_cast<int>(rec.visits.size())))
            kept.insert({corner(f->corner[0]), corner(f->corner[1]), corner(f->corner[2])});
        tFace f = faces;
        do {
            std::array<Corner, 3> c;
            for (int i = 0; i < 3; ++i) c[i] = {f->vertex[i]->v[0], f->vertex[i]->v[1], f->vertex[i]->v[2]};
            final_faces.insert(c);
            f = f->next;
        } while (f != faces);
        EXPECT_EQ(kept, final_faces) << n << " points";
        FreeHull();
    }
}

TEST_F(StepsOfConstructionTest, EveryMomentIsAClosedSurfaceWithTheCountsRecorded) {
    const ConstructionRecord rec = random_set(200);
    int inside = 0;
    for (int k = 0; k <= static_cast<int>(rec.visits.size()); ++k) {
        // Each side of each face runs once in each direction.
        std::map<std::pair<Corner, Corner>, int> sides;
        const auto hull = hull_after(rec, k);
        // Counts directed sides, the last corner joined back to the first. Two faces that meet
        // along a side must run it in opposite directions, so a count of 2 means a face turned the
        // wrong way or an extra one.
        for (const RecordedFace* f : hull)
            for (int i = 0; i < 3; ++i) ++sides[{corner(f->corner[i]), corner(f->corner[(i + 1) % 3])}];
        for (const auto& [side, n] : sides) {
            ASSERT_EQ(n, 1) << "after visit " << k;
            ASSERT_EQ(sides.count({side.second, side.first}), 1u) << "open side after visit " << k;
        }
        if (k == 0) {
            EXPECT_EQ(hull.size(), 2u);
            // The double triangle belongs to no visit, and visits[k - 1] would be out of range
            // here.
            continue;
        }
        const RecordedVisit& v = rec.visits[k - 1];
        EXPECT_EQ(static_cast<int>(hull.size()), v.faces) << "after visit " << k;
        if (v.seen == 0) ++inside;
    }
    // Without inside points the run would never try a visit that leaves the hull as it was.
    EXPECT_GT(inside, 0) << "the set should have points inside the hull";
}

TEST_F(StepsOfConstructionTest, StepsRunForwardAndBackThroughSeesAndConeSteps) {
    const ConstructionRecord rec = random_set(40);
    // The whole sequence forwards, then backwards to the same steps.
    std::vector<Step> forward{Step{}};
    // next_step moves s in place and returns false at the end, which ends the loop. The default
    // Step is the double triangle, already in the vector.
    for (Step s; next_step(rec, s);) forward.push_back(s);
    EXPECT_EQ(forward.back(), last_step(rec));
    size_t expected = 1;
    // A point that saw a face has a Sees and a Cone step, an inside point only the first. One of
    // each after the double triangle makes 1 + 2 + 1 = 4 steps.
    for (const RecordedVisit& v : rec.visits) expected += v.seen > 0 ? 2 : 1;
    EXPECT_EQ(forward.size(), expected);
    for (size_t i = 1; i < forward.size(); ++i) {
        const Step& s = forward[i];
        // A Cone step shares its visit with the step before it, while a Sees step always opens a
        // new visit.
        EXPECT_EQ(s.phase == StepPhase::Cone, forward[i - 1].visit == s.visit) << i;
        EXPECT_TRUE(s.phase == StepPhase::Sees || rec.visits[s.visit - 1].seen > 0) << "cone of an inside point";
    }
    Step s = forward.back();
    for (size_t i = forward.size() - 1; i > 0; --i) {
        ASSERT_TRUE(previous_step(rec, s));
        EXPECT_EQ(s, forward[i - 1]);
    }
    // At either end the call returns false and leaves the step where it was.
    EXPECT_FALSE(previous_step(rec, s));
    EXPECT_EQ(s, Step{});
    s = last_step(rec);
    EXPECT_FALSE(next_step(rec, s));
    EXPECT_EQ(s, last_step(rec));

    // Next hull point: the Sees step of the next point that saw a face.
    for (const Step& from : forward) {
        const Step to = next_hull_point(rec, from);
        // Works out the answer independently of next_hull_point. The phase of from plays no part:
        // from the Sees step of visit 2, with visit 3 inside, the answer is the Sees step of visit
        // 4, passing over visit 2's own cone.
        int k = from.visit + 1;
        while (k <= static_cast<int>(rec.visits.size()) && rec.visits[k - 1].seen == 0) ++k;
        if (k > static_cast<int>(rec.visits.size()))
            EXPECT_EQ(to, last_step(rec));
        else
            EXPECT_EQ(to, (Step{k, StepPhase::Sees}));
    }
}

TEST_F(StepsOfConstructionTest, TitlesNameTheStep) {
    ConstructionRecord rec = cube();
    EXPECT_EQ(step_title(rec, {}), "*** Double triangle, 5 points to add ***");
    EXPECT_EQ(step_title(rec, {1, StepPhase::Sees}), "*** Point 1 of 5: sees 1 face ***");
    EXPECT_EQ(step_title(rec, {4, StepPhase::Sees}), "*** Point 4 of 5: sees 2 faces ***");
    EXPECT_EQ(step_title(rec, {4, StepPhase::Cone}), "*** Point 4 of 5: 2 faces out, 4 in ***");
    // No cube point is inside, so the record is altered to get one; the title goes by seen,
    // whatever added still says.
    rec.visits[1].seen = 0;
    EXPECT_EQ(step_title(rec, {2, StepPhase::Sees}), "*** Point 2 of 5: inside ***");
}

// The light grey figures are exact, one pixel for each point still to come: five at the start, one
// at visit 4, none at visit 5. The point being visited is no longer among them. The other columns
// only say whether the colour may appear.
TEST_F(StepsOfConstructionTest, PicturesShowEachStepInItsColours) {
    const ConstructionRecord rec = cube();
    const auto [x7, y7] = pixel(50, 0, 50);  // vertex 7, the fourth visit
    const auto [x3, y3] = pixel(50, 0, 0);   // vertex 3, the last

    struct Case {
        Step step;
        int yellow, white, light_red, light_grey_points;
    };
    // Counts: > 0 when some must be there, 0 when none may.
    const Case cases[] = {
        {{0, StepPhase::Sees}, 0, 0, 0, 5},
        {{4, StepPhase::Sees}, 1, 1, 1, 1},
        {{4, StepPhase::Cone}, 0, 0, 1, 1},
        {{5, StepPhase::Cone}, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // The checks count pixels on the screen, so the picture of the previous case has to go
        // first.
        cleardevice();
        draw_step(rec, c.step, 2);
        const std::string what = step_title(rec, c.step);
        EXPECT_GT(colour_count(DARKGRAY), 0) << what;
        EXPECT_EQ(colour_count(YELLOW) > 0, c.yellow > 0) << what;
        EXPECT_EQ(colour_count(WHITE) > 0, c.white > 0) << what;
        EXPECT_EQ(colour_count(LIGHTRED) > 0, c.light_red > 0) << what;
        EXPECT_EQ(colour_count(LIGHTGRAY), c.light_grey_points) << what;
        EXPECT_EQ(getpixel(x3, y3) == LIGHTGRAY, c.light_grey_points > 0) << what << ": vertex 3 still to come";
        int known = colour_count(BLACK);
        for (int col : {DARKGRAY, LIGHTGRAY, YELLOW, WHITE, LIGHTRED}) known += colour_count(col);
        // The six colours must add up to the whole area, (639 - 215 + 1) * (479 - 85 + 1) pixels;
        // one pixel of another colour leaves the sum short.
        EXPECT_EQ(known, 425 * 395) << what << ": a colour that no step uses";
    }
    // The cross of the point seen, centred on it.
    cleardevice();
    draw_step(rec, {4, StepPhase::Sees}, 2);
    for (auto [dx, dy] : {std::pair{0, 0}, {-4, 0}, {4, 0}, {0, -4}, {0, 4}})
        EXPECT_EQ(getpixel(x7 + dx, y7 + dy), LIGHTRED) << dx << "," << dy;
}

TEST_F(StepsOfConstructionTest, AnInsidePointIsADarkGreyCrossAndThenGone) {
    const ConstructionRecord rec = random_set(60);
    // Finds the first inside point; the loop has no bound of its own and relies on the set of 60
    // having one.
    int k = 1;
    while (rec.visits[k - 1].seen > 0) ++k;
    const RecordedPoint& p = rec.visits[k - 1].point;
    const auto [x, y] = pixel(p.x, p.y, p.z);
    cleardevice();
    draw_step(rec, {k, StepPhase::Sees}, 2);
    EXPECT_EQ(getpixel(x - 4, y), DARKGRAY);
    EXPECT_EQ(getpixel(x + 4, y), DARKGRAY);
    EXPECT_EQ(colour_count(YELLOW) + colour_count(WHITE) + colour_count(LIGHTRED), 0);
    // Needs a visit after k, which the assertion on next_step checks.
    Step next{k, StepPhase::Sees};
    ASSERT_TRUE(next_step(rec, next));
    EXPECT_EQ(next, (Step{k + 1, StepPhase::Sees})) << "an inside point has no cone step";
}

TEST_F(StepsOfConstructionTest, EveryProjectionKindDrawsTheSameStepElsewhere) {
    const ConstructionRecord rec = cube();
    std::vector<std::vector<int>> pictures;
    for (int kind : {0, 1, 2, 3}) {
        cleardevice();
        draw_step(rec, {4, StepPhase::Sees}, kind);
        // The mark is looked for where this kind projects vertex 7, so a picture drawn in another
        // projection fails even if it differs from the first.
        const auto [x, y] = pixel(50, 0, 50, kind);
        EXPECT_EQ(getpixel(x, y), LIGHTRED) << "kind " << kind;
        pictures.push_back(region(215, 85, 639, 479));
    }
    // Each kind is compared with kind 0 only, not with the others.
    for (size_t i = 1; i < pictures.size(); ++i) EXPECT_NE(pictures[i], pictures[0]) << i;
}

}  // namespace
