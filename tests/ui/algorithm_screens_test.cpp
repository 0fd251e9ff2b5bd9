// The other algorithms on the step screen and two of them side by side:
// a step of each against a golden picture, the comparison's moves by steps
// and by tests, its table, and going on.
#include <random>
#include <regex>

#include "support/golden.h"
#include "ui/compare.h"
#include "ui/steps.h"
#include "ui/ui.h"
#include "ui_fixture.h"
#include "view/view.h"

namespace {

std::string key(const char* k) { return std::string("key ") + k + "\nwait 20\n"; }
std::string type(const char* t) { return std::string("type ") + t + "\nwait 20\n"; }
const std::string AWAY = UiTest::OFF_BUTTONS;

// 24 points in -120..120, the same on every run.
std::vector<tPoint> Points() {
    std::mt19937 gen(11);
    std::vector<tPoint> out;
    for (int i = 0; i < 24; ++i) {
        tPoint p{};
        for (tCoord& c : p.v) c = static_cast<int16_t>(static_cast<int>(gen() % 241) - 120);
        p.vnum = static_cast<int16_t>(i);
        out.push_back(p);
    }
    return out;
}

class AlgorithmScreensTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RestorePoints(Points());
        initmouse();
    }
    static ConstructionRecord Record(Algorithm a) {
        ConstructionRecord record;
        RunAlgorithm(a, Points(), &record);
        return record;
    }
    static int StepOf(const ConstructionRecord& r, const char* what, int nth) {
        for (int s = 0; s < static_cast<int>(r.steps.size()); ++s)
            if (std::string(what) == r.steps[s].what && nth-- == 0) return s;
        return -1;
    }
};

// A step of each, with its words in the title strip and its roles in the
// legend: an edge wrapped and its winner; a face's outside set and its
// furthest point; the two halves of a merge; a cone and the conflict links
// handed on.
TEST_F(AlgorithmScreensTest, AStepOfEach) {
    const struct {
        Algorithm algorithm;
        const char* what;
        int nth;
        const char* golden;
        const char* title;
    } table[] = {
        {Algorithm::Giftwrap, "wrap", 2, "algorithm-giftwrap-wrap", "*** Edge "},
        {Algorithm::Quickhull, "furthest", 1, "algorithm-quickhull-furthest", "*** A face's outside set of "},
        {Algorithm::Quickhull, "visible", 1, "algorithm-quickhull-visible", "*** Point "},
        {Algorithm::Divide, "halves", 2, "algorithm-divide-halves", "*** Halves of "},
        {Algorithm::Divide, "hidden", 2, "algorithm-divide-hidden", "*** Band of "},
        {Algorithm::Randomized, "cone", 3, "algorithm-randomized-cone", "*** Point "},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.golden);
        const ConstructionRecord r = Record(row.algorithm);
        const int s = StepOf(r, row.what, row.nth);
        ASSERT_GE(s, 0);
        EXPECT_EQ(step_title(r, s).rfind(row.title, 0), 0u) << step_title(r, s);
        cleardevice();
        draw_step(r, s, fitted_view(2), true);
        expect_golden(row.golden);
    }
}

// The words under the title give the real counts: a wrapped edge's better
// candidates, the points tried and the step's own tests; a cone's points
// handed on and those now inside, as the picture marks them.
TEST_F(AlgorithmScreensTest, TheWordsGiveTheStepsOwnCounts) {
    const ConstructionRecord wrap = Record(Algorithm::Giftwrap);
    int wraps = 0;
    for (int s = 1; s < static_cast<int>(wrap.steps.size()); ++s) {
        if (std::string(wrap.steps[s].what) != "wrap") continue;
        ++wraps;
        const std::string detail = step_detail(wrap, s);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(detail, m,
                                     std::regex(R"((\d+) better candidates? among (\d+) points tried, (\d+) tests)")))
            << detail;
        const int better = std::stoi(m[1]), points = std::stoi(m[2]), tests = std::stoi(m[3]);
        int candidates = 0;
        for (const PointMark& m : point_marks(wrap, s)) candidates += m.role == Role::Candidate;
        EXPECT_EQ(better, candidates) << detail;
        EXPECT_EQ(points, static_cast<int>(Points().size()) - 2) << detail;
        EXPECT_EQ(tests, wrap.steps[s].counts.tests - wrap.steps[s - 1].counts.tests) << detail;
    }
    EXPECT_GT(wraps, 3);
    for (Algorithm a : {Algorithm::Randomized, Algorithm::Quickhull}) {
        const ConstructionRecord r = Record(a);
        for (int s = 1; s < static_cast<int>(r.steps.size()); ++s) {
            if (std::string(r.steps[s].what) != "cone") continue;
            const std::string detail = step_detail(r, s);
            std::smatch m;
            ASSERT_TRUE(std::regex_match(detail, m,
                                         std::regex(R"((\d+) points? handed on to the new faces, (\d+) now inside)")))
                << detail;
            const int handed = std::stoi(m[1]), inside = std::stoi(m[2]);
            int marked_inside = 0;
            for (const PointMark& m : point_marks(r, s)) marked_inside += m.role == Role::Inside;
            EXPECT_EQ(inside, marked_inside) << detail;
            EXPECT_EQ(handed, static_cast<int>(links(r, s).size())) << detail;
        }
    }
}

// The step screen runs any record: End reaches its last step, Enter goes on.
TEST_F(AlgorithmScreensTest, TheStepScreenShowsAnyRecord) {
    const ConstructionRecord r = Record(Algorithm::Giftwrap);
    run(AWAY + key("End"), [&] { run_step_screen_on(r); });
    const std::vector<int> at_end = picture();
    cleardevice();
    draw_step(r, last_step(r, false), fitted_view(2), false);
    EXPECT_EQ(at_end, picture());
    EXPECT_TRUE(run(AWAY + key("Enter"), [&] { run_step_screen_on(r); }));
}

// One count of steps for one algorithm, whichever screen shows it: the
// comparison's record of each side is the step screen's (the engine's own
// for incremental), its step total the one the step screen counts from
// step 1, and its first step the step screen's first.
TEST_F(AlgorithmScreensTest, TheComparisonCountsTheStepsTheStepScreenCounts) {
    const std::vector<tPoint> points = CopyPoints();
    for (Algorithm a : all_algorithms()) {
        SCOPED_TRACE(algorithm_name(a));
        FreeHull();
        RestorePoints(points);
        ConstructionRecord alone;
        ASSERT_EQ(BuildHullWith(a, &alone), Degeneracy::None);
        FreeHull();
        RestorePoints(points);
        Comparison c;
        ASSERT_EQ(CompareAlgorithms(a, a == Algorithm::Divide ? Algorithm::Incremental : Algorithm::Divide, c),
                  Degeneracy::None);
        const ConstructionRecord& side = c.record[0];
        ASSERT_EQ(side.steps.size(), alone.steps.size());
        EXPECT_EQ(record_steps_tsv(side), record_steps_tsv(alone));
        const int last = static_cast<int>(alone.steps.size()) - 1;
        EXPECT_EQ(compare_counts(c, 0)[0], step_ordinal(alone, last, false).second);
        EXPECT_EQ(step_ordinal(alone, first_step(alone, false), false).first, 1);
        EXPECT_EQ(first_step(alone, false), 0);
        // The other side too, whichever place it takes.
        EXPECT_EQ(compare_counts(c, 1)[0],
                  step_ordinal(c.record[1], static_cast<int>(c.record[1].steps.size()) - 1, false).second);
    }
}

class CompareScreenTest : public AlgorithmScreensTest {
protected:
    void SetUp() override {
        AlgorithmScreensTest::SetUp();
        ASSERT_EQ(CompareAlgorithms(Algorithm::Quickhull, Algorithm::Divide, comparison), Degeneracy::None);
    }
    std::vector<int> After(const std::string& script) {
        run(AWAY + script, [&] { run_compare_screen(comparison); });
        return picture();
    }
    Comparison comparison;
};

// Three steps on by steps, and three by tests (T), against golden pictures;
// the two differ.
TEST_F(CompareScreenTest, StepsAndTests) {
    After(key("Right") + key("Right") + key("Right"));
    expect_golden("compare-steps");
    const std::vector<int> by_tests = After(type("t") + key("Right") + key("Right") + key("Right"));
    expect_golden("compare-tests");
    EXPECT_NE(by_tests, After(key("Right") + key("Right") + key("Right")));
    // T twice is by steps again.
    EXPECT_EQ(After(type("t") + type("t") + key("Right")), After(key("Right")));
}

// After both last steps the table of counts, the corners told apart; Left
// goes back; Enter goes on.
TEST_F(CompareScreenTest, TheTableAtTheEnd) {
    After(key("End") + key("Right"));
    expect_golden("compare-table");
    const auto rows = compare_table(comparison);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0][1], "quickhull");
    EXPECT_EQ(rows[0][2], "divide");
    EXPECT_EQ(rows[6][0], "corners");
    EXPECT_EQ(rows[6][1], rows[6][2]);
    EXPECT_EQ(rows[2][1], std::to_string(comparison.hull[0].counts.tests));
    EXPECT_EQ(After(key("End") + key("Right") + key("Left")), After(key("End")));
    EXPECT_TRUE(run(AWAY + key("End") + key("Enter"), [&] { run_compare_screen(comparison); }));
}

// The step player's view on both panels: a drag turns them and the wheel
// zooms them, keeping their steps; PageDown goes ten steps on; play runs
// at the speed F and S set.
TEST_F(CompareScreenTest, PanelsTurnAndZoomAndPlayHasItsSpeed) {
    // One step on, each side shows its second step that is not a finer one.
    const auto second_shown = [](const ConstructionRecord& r) {
        int s = 1;
        while (r.steps[static_cast<std::size_t>(s)].detail) ++s;
        return s;
    };
    const auto panels = [&](const StepView& view) {
        cleardevice();
        std::vector<int> out;
        for (int k = 0; k < 2; ++k) {
            const ConstructionRecord& record = comparison.record[k];
            draw_step_picture(record, second_shown(record), view, COMPARE_PANELS[k]);
            const std::vector<int> r = region(COMPARE_PANELS[k]);
            out.insert(out.end(), r.begin(), r.end());
        }
        return out;
    };
    const auto shown_panels = [&] {
        std::vector<int> out;
        for (int k = 0; k < 2; ++k) {
            const std::vector<int> r = region(COMPARE_PANELS[k]);
            out.insert(out.end(), r.begin(), r.end());
        }
        return out;
    };
    StepView turned = fitted_view(PROJ_OBLIQUE_OXY);
    turn_view(turned, 30, -20);
    const std::string drag = "move 300 300\nwait 20\npress\nwait 20\nmove 330 280\nwait 20\nrelease\nwait 20\n";
    After(key("Right") + drag);
    EXPECT_EQ(shown_panels(), panels(turned));
    // From the right panel too; the release lands on no button.
    After(key("Right") + "move 500 300\nwait 20\npress\nwait 20\nmove 530 280\nwait 20\nrelease\nwait 20\n");
    EXPECT_EQ(shown_panels(), panels(turned));
    StepView zoomed = turned;
    zoom_view(zoomed, 1.25 * 1.25);
    After(key("Right") + drag + "wheel 2\nwait 20\n");
    EXPECT_EQ(shown_panels(), panels(zoomed));
    After(key("Right") + drag + key("+") + key("+"));
    EXPECT_EQ(shown_panels(), panels(zoomed));
    After(key("Right") + drag + type("r"));
    EXPECT_EQ(shown_panels(), panels(fitted_view(PROJ_OBLIQUE_OXY)));

    std::string ten;
    for (int i = 0; i < 10; ++i) ten += key("Right");
    EXPECT_EQ(After(key("PageDown")), After(ten));
    EXPECT_EQ(After(ten + key("Right") + key("PageUp")), After(key("Right")));
    // Steps at once and every 0.3 s, then a key pauses.
    EXPECT_EQ(After(type("f") + key("p") + "wait 650\n" + key("x")),
              After(type("f") + key("Right") + key("Right") + key("Right")));
}

}  // namespace
