// The algorithms' counts and recorded steps: the work on a tetrahedron
// counted by hand, and on larger sets a record that replays to the hull
// built, with the counts of each step those of the faces alive then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "algorithms/algorithms.h"
#include "support/point_families.h"

namespace {

// Numbered from 100, so that a point's number is not its index.
std::vector<tPoint> Points(const std::vector<families::P>& pts) { return families::ToPoints(pts, 100); }

const std::vector<tPoint> TETRAHEDRON = Points({{0, 0, 0}, {9, 0, 0}, {0, 9, 0}, {0, 0, 9}});

// The tetrahedron is the first simplex of the incremental ones (two tests:
// the fourth point off the plane, and which side); gift wrapping finds its
// first facet and wraps three sides; divide and conquer hulls four points
// at the bottom, by wrapping as well (a finer step, after its start).
TEST(AlgorithmCounts, Tetrahedron) {
    const struct {
        Algorithm algorithm;
        long steps, made, deleted;
    } table[] = {
        {Algorithm::Incremental, 1, 4, 0}, {Algorithm::Randomized, 1, 4, 0}, {Algorithm::Quickhull, 1, 4, 0},
        {Algorithm::Giftwrap, 4, 4, 0},    {Algorithm::Divide, 1, 4, 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(algorithm_name(row.algorithm));
        const AlgorithmHull hull = RunAlgorithm(row.algorithm, TETRAHEDRON);
        EXPECT_EQ(hull.faces.size(), 4u);
        EXPECT_EQ(hull.steps, row.steps);
        EXPECT_EQ(hull.counts.made, row.made);
        EXPECT_EQ(hull.counts.deleted, row.deleted);
        if (row.algorithm == Algorithm::Incremental || row.algorithm == Algorithm::Quickhull) {
            EXPECT_EQ(hull.counts.tests, 2);
        }
        EXPECT_EQ(std::count(hull.extreme.begin(), hull.extreme.end(), true), 4);
    }
}

// On a sphere, where nearly every point is a corner, the algorithms that
// should take O(n log n) tests do: from 1 024 to 16 384 points their tests
// per n log n grow by less than half (a merge that wraps over every corner
// of both halves grows them fourfold).
TEST(AlgorithmCounts, TestsGrowAsNLogNOnASphere) {
    for (Algorithm a : {Algorithm::Quickhull, Algorithm::Randomized, Algorithm::Divide}) {
        SCOPED_TRACE(algorithm_name(a));
        double per[2];
        int k = 0;
        for (int n : {1024, 16384}) {
            const AlgorithmHull hull = RunAlgorithm(a, families::ToPoints(families::OnSphere(n, 30000)));
            EXPECT_GT(std::count(hull.extreme.begin(), hull.extreme.end(), true), n * 9 / 10);
            per[k++] = static_cast<double>(hull.counts.tests) / (n * std::log2(n));
        }
        EXPECT_LT(per[1], 1.5 * per[0]) << per[0] << " then " << per[1] << " tests per n log n";
    }
}

TEST(AlgorithmRecord, StepsTsv) {
    ConstructionRecord record;
    RunAlgorithm(Algorithm::Quickhull, TETRAHEDRON, &record);
    EXPECT_EQ(record.algorithm, "quickhull");
    EXPECT_EQ(record_steps_tsv(record),
              "k\twhat\tpoint\tmade\tdeleted\ttests\tvertices\tedges\tfaces\n"
              "0\tstart\t103\t4\t0\t2\t4\t6\t4\n");
}

TEST(AlgorithmNames, RoundTrip) {
    EXPECT_EQ(algorithm_choices(), "incremental|giftwrap|quickhull|divide|randomized");
    for (Algorithm a : all_algorithms()) {
        Algorithm back = Algorithm::Incremental;
        ASSERT_TRUE(algorithm_from_name(algorithm_name(a), back));
        EXPECT_EQ(back, a);
    }
    Algorithm unchanged = Algorithm::Divide;
    EXPECT_FALSE(algorithm_from_name("Quickhull", unchanged));
    EXPECT_EQ(unchanged, Algorithm::Divide);
}

class RecordReplay : public ::testing::TestWithParam<Algorithm> {};

// At every step the faces alive are those its counts say, the faces a step
// marks are alive then, those it marks new were made in it (but divide and
// conquer's band, marked new again by the steps that hide and merge), and
// the faces alive at the last step are the hull. Recording changes none of
// the counts, and the steps counted are those shown without the finer ones,
// from the first step on.
TEST_P(RecordReplay, ReplaysToTheHull) {
    for (const auto& pts : {families::InCube(300, 0, 59, 5), families::OnCubeFaces(200, 8)}) {
        const std::vector<tPoint> points = Points(pts);
        ConstructionRecord rec;
        const AlgorithmHull recorded = RunAlgorithm(GetParam(), points, &rec);
        const AlgorithmHull plain = RunAlgorithm(GetParam(), points);
        EXPECT_EQ(recorded.counts.tests, plain.counts.tests);
        EXPECT_EQ(recorded.counts.made, plain.counts.made);
        EXPECT_EQ(recorded.counts.deleted, plain.counts.deleted);
        EXPECT_EQ(recorded.steps, plain.steps);
        ASSERT_EQ(static_cast<int>(std::count_if(rec.steps.begin(), rec.steps.end(),
                                                 [](const RecordedStep& s) { return !s.detail; })),
                  plain.steps);
        ASSERT_EQ(static_cast<int>(rec.faces.size()), plain.counts.made);
        EXPECT_FALSE(rec.steps.front().detail);

        long tests = 0;
        for (int s = 0; s < static_cast<int>(rec.steps.size()); ++s) {
            const RecordedStep& step = rec.steps[static_cast<std::size_t>(s)];
            std::set<std::pair<int, int>> edges;
            std::set<int> vertices;
            int alive = 0;
            long made = 0, deleted = 0;
            for (const RecordedFace& f : rec.faces) {
                if (f.born <= s) ++made;
                if (f.died <= s) ++deleted;
                if (f.born <= s && s < f.died) {
                    ++alive;
                    for (int i = 0; i < 3; ++i) {
                        vertices.insert(f.corner[i]);
                        edges.insert(std::minmax(f.corner[i], f.corner[(i + 1) % 3]));
                    }
                }
            }
            ASSERT_EQ(step.counts.faces, alive) << "step " << s;
            EXPECT_EQ(step.counts.edges, static_cast<int>(edges.size())) << "step " << s;
            EXPECT_EQ(step.counts.vertices, static_cast<int>(vertices.size())) << "step " << s;
            EXPECT_EQ(step.counts.made, made) << "step " << s;
            EXPECT_EQ(step.counts.deleted, deleted) << "step " << s;
            EXPECT_GE(step.counts.tests, tests);
            tests = step.counts.tests;
            for (const auto& [face, role] : face_marks(rec, s)) {
                const RecordedFace& f = rec.faces[static_cast<std::size_t>(face)];
                EXPECT_TRUE(f.born <= s && s < f.died) << "step " << s << " marks a face not alive";
                // Divide and conquer's "hidden" and "merged" steps show the
                // band made in the steps before as new again.
                const std::string what = step.what;
                if (role == Role::New && what != "hidden" && what != "merged") {
                    EXPECT_EQ(f.born, s) << "step " << s << " (" << what << ") marks an older face new";
                }
            }
            for (const auto& [point, role] : point_marks(rec, s)) EXPECT_LT(point, static_cast<int>(pts.size()));
            for (const auto& [point, face] : links(rec, s)) {
                EXPECT_LT(point, static_cast<int>(pts.size()));
                EXPECT_LT(face, static_cast<int>(rec.faces.size()));
            }
        }
        EXPECT_EQ(tests, plain.counts.tests);
        std::multiset<std::array<int, 3>> last, hull(plain.faces.begin(), plain.faces.end());
        for (const RecordedFace& f : rec.faces)
            if (f.died == RecordedFace::NEVER) last.insert({f.corner[0], f.corner[1], f.corner[2]});
        EXPECT_EQ(last, hull);
        EXPECT_TRUE(std::any_of(rec.steps.begin(), rec.steps.end(), [](const RecordedStep& s) { return s.milestone; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Every, RecordReplay, ::testing::ValuesIn(all_algorithms()),
                         [](const auto& info) { return std::string(algorithm_name(info.param)); });

}  // namespace

namespace {

// Side a's tests after each step: 2, 10, 30, 30, 60; side b's: 5, 10, 12, 40.
TEST(CompareSchedule, StepsAndTests) {
    const std::vector<long> tests[2] = {{2, 10, 30, 30, 60}, {5, 10, 12, 40}};
    const struct {
        CompareMode mode;
        ComparePosition from, next, previous;
    } table[] = {
        {CompareMode::Steps, {{0, 0}}, {{1, 1}}, {{0, 0}}},
        {CompareMode::Steps, {{3, 3}}, {{4, 3}}, {{2, 2}}},
        {CompareMode::Steps, {{4, 3}}, {{4, 3}}, {{3, 2}}},
        // By tests, the one behind comes level in one press: a from 2 to its
        // first step at or past b's 5 (10); back, b cannot go before its
        // first step, so both go one step back.
        {CompareMode::Tests, {{0, 0}}, {{1, 0}}, {{0, 0}}},
        {CompareMode::Tests, {{1, 0}}, {{1, 1}}, {{0, 0}}},
        // Level at 10: both one step on, or back.
        {CompareMode::Tests, {{1, 1}}, {{2, 2}}, {{0, 0}}},
        // b at 12 behind a's 30: to its 40; back, a to its last at or before 12.
        {CompareMode::Tests, {{2, 2}}, {{2, 3}}, {{1, 2}}},
        // a at 30 behind b's 40: over its second 30 to 60 in one press.
        {CompareMode::Tests, {{2, 3}}, {{4, 3}}, {{2, 2}}},
        {CompareMode::Tests, {{0, 3}}, {{4, 3}}, {{0, 0}}},
        // b cannot reach 60: it goes to its last step.
        {CompareMode::Tests, {{4, 2}}, {{4, 3}}, {{1, 2}}},
        {CompareMode::Tests, {{4, 3}}, {{4, 3}}, {{3, 3}}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.from.step[0]) + "," + std::to_string(row.from.step[1]) +
                     (row.mode == CompareMode::Steps ? " by steps" : " by tests"));
        const ComparePosition n = compare_next(tests, row.from, row.mode);
        const ComparePosition p = compare_previous(tests, row.from, row.mode);
        EXPECT_EQ(n.step[0], row.next.step[0]);
        EXPECT_EQ(n.step[1], row.next.step[1]);
        EXPECT_EQ(p.step[0], row.previous.step[0]);
        EXPECT_EQ(p.step[1], row.previous.step[1]);
    }
    EXPECT_TRUE(compare_at_end(tests, ComparePosition{{4, 3}}));
    EXPECT_FALSE(compare_at_end(tests, ComparePosition{{4, 2}}));
}

}  // namespace
