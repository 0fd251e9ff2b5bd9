// The plane's screens: a step of some algorithms and the last screen
// against golden pictures, the moves by keys and buttons, play and pause in
// virtual time, and the chooser's two ways to points.
#include "plane/plane_sets.h"
#include "support/golden.h"
#include "ui/plane.h"
#include "ui_fixture.h"
#include "view/plane_picture.h"

namespace {

std::string key(const char* k) { return std::string("key ") + k + "\nwait 20\n"; }
std::string keys(const char* k, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += key(k);
    return out;
}
const std::string AWAY = UiTest::OFF_BUTTONS;

class PlaneScreenTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        initmouse();
    }
    const std::vector<PlanePoint>& points = plane_example_points();
    // The screen of algorithm after script; true when it was left.
    bool Run(PlaneAlgorithm a, const std::string& script) {
        hull = plane_hull(a, points, true);
        return run(AWAY + script, [&] { run_plane_screen(points, a, hull); });
    }
    PlaneHull hull;
};

// Graham's scan popping the point on an edge, a tangent of Chan's, and
// Jarvis's last screen, as a user sees them.
TEST_F(PlaneScreenTest, StepsAndTheLastScreenAsShown) {
    const struct {
        PlaneAlgorithm algorithm;
        std::string script;
        const char* golden;
    } table[] = {
        {PlaneAlgorithm::Graham, keys("Right", 16), "plane-graham-pop"},
        {PlaneAlgorithm::Chan, keys("Right", 10), "plane-chan-tangent"},
        {PlaneAlgorithm::Jarvis, key("End"), "plane-last-screen"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.golden);
        EXPECT_FALSE(Run(row.algorithm, row.script));
        expect_golden(row.golden);
    }
}

// Every way to a step lands where counting steps does; Enter leaves.
TEST_F(PlaneScreenTest, KeysAndButtonsMoveByTheirSteps) {
    const auto after = [&](const std::string& script) {
        Run(PlaneAlgorithm::Divide, script);
        return picture();
    };
    const std::vector<int> fifth = after(keys("Right", 4));
    EXPECT_EQ(after(keys("PageDown", 1) + keys("Left", 6)), fifth);
    EXPECT_EQ(after(key("End") + key("Home") + keys("Right", 4)), fifth);
    EXPECT_EQ(after(on_button(0) + "click\nwait 20\nclick\nwait 20\nclick\nwait 20\nclick\nwait 20\n"), fifth);
    EXPECT_EQ(after(keys("Left", 3) + keys("Right", 4)), fifth);  // Left stops at the first
    EXPECT_EQ(after(key("PageUp") + keys("Right", 4)), fifth);
    const std::vector<int> last = after(key("End"));
    EXPECT_EQ(after(key("End") + keys("Right", 2)), last);  // and Right at the last screen
    EXPECT_EQ(after(on_button(4) + "click\nwait 20\n" + AWAY), last);
    EXPECT_NE(after(on_button(4) + "click\nwait 20\n" + on_button(3) + "click\nwait 20\n" + AWAY), last);
    EXPECT_TRUE(Run(PlaneAlgorithm::Divide, key("Enter")));
    EXPECT_TRUE(Run(PlaneAlgorithm::Divide, on_button(5) + "click\nwait 20\n"));
}

// Play takes a step every half second of the program's time, with the
// buttons served meanwhile: Pause is a button like the others. Any other
// key pauses too.
TEST_F(PlaneScreenTest, PlayStepsInTimeAndPausesOnAClick) {
    const auto after = [&](const std::string& script) {
        Run(PlaneAlgorithm::Andrew, script);
        return picture();
    };
    const std::vector<int> fifth = after(keys("Right", 4));
    EXPECT_EQ(after(key("Space") + "wait 2200\n"), fifth);
    EXPECT_EQ(after(on_button(2) + "click\nwait 2200\nclick\nwait 3000\n" + AWAY), fifth);
    EXPECT_EQ(after(key("Space") + "wait 1200\n" + key("Right") + key("Right") + "wait 3000\n"), fifth);
    // The button reads Pause while playing, Play again after.
    Run(PlaneAlgorithm::Andrew, AWAY + key("Space") + "wait 200\n");
    const std::vector<int> playing = button_inside(2);
    Run(PlaneAlgorithm::Andrew, AWAY + key("Space") + "wait 200\n" + key("Space"));
    EXPECT_NE(button_inside(2), playing);
    Run(PlaneAlgorithm::Andrew, AWAY);
    EXPECT_EQ(button_inside(2), (Run(PlaneAlgorithm::Andrew, AWAY + key("Space") + key("Space")), button_inside(2)));
}

// Two side by side: by steps both move; by tests (T) the one behind moves
// until it has made as many tests; at the end the table; Enter leaves.
TEST_F(PlaneScreenTest, TwoSideBySideByStepsAndByTests) {
    const PlaneHull graham = plane_hull(PlaneAlgorithm::Graham, points, true);
    const PlaneHull chan = plane_hull(PlaneAlgorithm::Chan, points, true);
    const auto after = [&](const std::string& script) {
        run(AWAY + script,
            [&] { run_plane_compare(points, PlaneAlgorithm::Graham, graham, PlaneAlgorithm::Chan, chan); });
        return picture();
    };
    // Graham's second step alone makes 43 tests (its sort): by tests Chan
    // takes the next moves, up to its step with 43 or more.
    std::size_t chan_level = 0;
    while (chan.steps[chan_level].tests < graham.steps[1].tests) ++chan_level;
    EXPECT_EQ(after(key("T") + keys("Right", 1 + int(chan_level))),
              after(key("T") + key("T") + key("Right") + key("T") + keys("Right", int(chan_level))));
    EXPECT_NE(after(keys("Right", 3)), after(key("T") + keys("Right", 3)));
    EXPECT_EQ(after(key("T") + key("End")), after(key("T") + keys("Right", 80)));
    expect_golden("plane-compare-table");
    EXPECT_TRUE(run(AWAY + key("Enter"),
                    [&] { run_plane_compare(points, PlaneAlgorithm::Graham, graham, PlaneAlgorithm::Chan, chan); }));
    EXPECT_EQ(plane_compare_tsv(PlaneAlgorithm::Graham, graham, PlaneAlgorithm::Chan, chan),
              "algorithm\tsteps\ttests\tcorners\ngraham\t19\t58\t7\nchan\t39\t126\t7\n");
}

// The example from the strip's left button; random points from the right
// one, the count prompt and a shape, seeded by the clock.
TEST_F(PlaneScreenTest, TheChooserGivesTheExampleOrRandomPointsOfAShape) {
    std::vector<PlanePoint> chosen;
    EXPECT_TRUE(run("clock 77\nmove 150 45\nwait 20\nclick\nwait 20\n", [&] { chosen = choose_plane_points(77); }));
    EXPECT_EQ(chosen, plane_example_points());
    const ScreenRect disc = MENU_BUTTONS[1];
    EXPECT_TRUE(run("move 450 45\nwait 20\nclick\nwait 20\ntype 30\nkey Enter\nwait 20\nmove 100 " +
                        std::to_string((disc.y1 + disc.y2) / 2) + "\nwait 20\nclick\nwait 20\n",
                    [&] { chosen = choose_plane_points(77); }));
    EXPECT_EQ(chosen, plane_random_points(PlaneSet::Disc, 30, 1000, 77));
    // A count of 0 (Enter alone) is the example, as it is the cube for the solid.
    EXPECT_TRUE(
        run("move 450 45\nwait 20\nclick\nwait 20\nkey Enter\nwait 20\n", [&] { chosen = choose_plane_points(5); }));
    EXPECT_EQ(chosen, plane_example_points());
}

// The words say the step, its point and the tests so far; the last
// screen the counts.
TEST_F(PlaneScreenTest, WordsOfAStepAndOfTheLastScreen) {
    const PlaneHull h = plane_hull(PlaneAlgorithm::Graham, points, true);
    EXPECT_EQ(plane_step_words(h, 4, points.size()), "pop 7: popped: the turn was not left");
    EXPECT_EQ(plane_step_counts(h, 4), "orientation tests so far: 45");
    EXPECT_EQ(plane_step_words(h, h.steps.size(), points.size()), "7 corners of 12 points, 58 orientation tests");
    const PlaneHull unstepped = plane_hull(PlaneAlgorithm::Graham, points);
    EXPECT_EQ(plane_step_words(unstepped, 0, points.size()),
              "7 corners of 12 points, 58 orientation tests (too many points to step)");
}

}  // namespace
