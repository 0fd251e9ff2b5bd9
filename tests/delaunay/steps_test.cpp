// The lifted construction seen in the plane: at every step of the engine's
// recorded construction, the lower faces alive are the Delaunay
// triangulation of the points on the hull so far (exact empty circles among
// them), the last step's are the finished triangulation, and a point added
// inside is a split and edge flips.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "delaunay/lift_steps.h"
#include "hull/hull.h"

namespace {

using Points = std::vector<PlanePoint>;

// Turns each triangle until its smallest index leads, keeping the cyclic order: (2, 0, 1) becomes
// (0, 1, 2), while (0, 2, 1) stays different, so a reversed triangle is still noticed.
std::set<Triangle> Rotated(const std::vector<Triangle>& ts) {
    std::set<Triangle> out;
    for (Triangle t : ts) {
        std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
        out.insert(t);
    }
    return out;
}

// The order matters: the hull's lists are shared state, so they are emptied before the lifted
// points are read, and the double triangle must stand before the rest is recorded. The points must
// not all lie on a line.
ConstructionRecord Record(const Points& points) {
    FreeHull();
    ReadPointList(lifted_points(points));
    EXPECT_EQ(DoubleTriangle(), Degeneracy::None);
    return record_construction();
}

TEST(LiftSteps, EachStepIsTheTriangulationOfThePointsSoFar) {
    std::mt19937 gen(7);
    Points square, lattice;
    for (int i = 0; i < 120; ++i) square.push_back({int(gen() % 1001) - 500, int(gen() % 1001) - 500});
    for (int i = 0; i < 80; ++i) lattice.push_back({int(gen() % 7), int(gen() % 7)});  // ties and repeats
    for (const Points& points : {square, lattice}) {
        const Triangulation finished = delaunay_triangulate(points);
        const ConstructionRecord record = Record(points);
        int flips_seen = 0;
        // since takes the old s before s moves on, so each step is compared with the one shown
        // before it, and the first with -1. The loop ends at the break on the last step.
        for (int s = first_step(record, false), since = -1;; since = s, s = next_step(record, s, false)) {
            const std::vector<StepTriangle> shown = step_triangles(points, record, s, since);
            std::vector<Triangle> standing;
            std::set<int> on_hull;
            // A face's corners index record.points, whose order need not be the input's; vnum
            // leads back to the index in points.
            for (const RecordedFace& f : record.faces)
                if (alive(f, s))
                    for (int c : f.corner) on_hull.insert(record.points[c].vnum);
            for (const StepTriangle& t : shown) {
                // These triangles are no longer part of the hull at step s and are listed only to
                // show the change.
                if (t.part == StepTriangle::Going) continue;
                standing.push_back(t.corners);
                // Zero is allowed, since points of the lattice set are often co-circular.
                for (int p : on_hull)
                    ASSERT_LE(incircle(points[t.corners[0]], points[t.corners[1]], points[t.corners[2]], points[p]), 0)
                        << "step " << s << ": a point of the hull inside a triangle's circle";
            }
            const std::string words = step_triangle_words(shown, true);
            // This also matches "no edge flips", so it counts every step worded as a split.
            flips_seen += words.find("edge flip") != std::string::npos;
            if (s == last_step(record, false)) {
                EXPECT_EQ(Rotated(standing), Rotated(finished.triangles));
                break;
            }
        }
        EXPECT_GT(flips_seen, 0) << "no point was added inside the triangulation";
    }
}

TEST(LiftSteps, TheWordsCountWhatCameAndWent) {
    // The one Kept triangle must not enter either count.
    const auto shown = [](int made, int going) {
        std::vector<StepTriangle> out;
        for (int i = 0; i < made; ++i) out.push_back({{0, 1, 2}, i, StepTriangle::Made});
        for (int i = 0; i < going; ++i) out.push_back({{0, 1, 2}, i, StepTriangle::Going});
        out.push_back({{0, 1, 2}, 9, StepTriangle::Kept});
        return out;
    };
    // A split replaces 1 triangle by 3 and each flip replaces one more on both sides, so made =
    // going + 2 and the flips are going - 1: +5, -3 is a split and 2 flips. +3, -2 does not fit
    // and gets the counts alone, as does any step when incremental is false.
    const struct {
        int made, going;
        bool incremental;
        const char* words;
    } cases[] = {
        {0, 0, true, ""},
        {3, 1, true, "+3 triangles, -1: a split and no edge flips"},
        {5, 3, true, "+5 triangles, -3: a split and 2 edge flips"},
        {4, 2, true, "+4 triangles, -2: a split and 1 edge flip"},
        {5, 3, false, "+5 triangles, -3"},
        {1, 0, false, "+1 triangle"},
        {0, 2, true, "-2 triangles"},
        {3, 2, true, "+3 triangles, -2"},
    };
    for (const auto& c : cases) EXPECT_EQ(step_triangle_words(shown(c.made, c.going), c.incremental), c.words);
}

}  // namespace
