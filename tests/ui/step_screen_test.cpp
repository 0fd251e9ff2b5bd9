// The step screen as a user drives it: its buttons and keys, play and
// pause, going on to the first view, and the numbers it hands the runner.
#include "layout/layout.h"
#include "backends/script/script_backend.h"
#include "ui/steps.h"
#include "ui/ui.h"
#include "ui_fixture.h"
#include "view/view.h"

namespace {

// Script lines: onto button i (Next step, Previous step, Play, Next hull
// point, To the end, Go on), away from the buttons, one click.
std::string on(int i) { return UiTest::on_button(i); }
const std::string AWAY = UiTest::OFF_BUTTONS;
const std::string CLICK = UiTest::CLICK_ONCE;

std::string times(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::string key(const char* k) { return std::string("key ") + k + "\nwait 20\n"; }

class StepScreenTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ReadVertices(0);
        DoubleTriangle();
        record = record_construction();
        FreeHull();
        ReadVertices(0);
        DoubleTriangle();
        initmouse();
    }

    // What the screen shows at step s in projection kind.
    std::vector<int> shown(Step s, int kind = 2) {
        cleardevice();
        draw_step(record, s, kind);
        return picture();
    }

    // Runs the screen under script from a fresh start; its picture at the
    // end, and the Play button's look in play_look.
    std::vector<int> after(const std::string& script) {
        TearDown();
        SetUp();
        run(AWAY + script, run_step_screen);
        play_look = button_inside(2);
        return picture();
    }

    ConstructionRecord record;
    std::vector<int> play_look;
};

TEST_F(StepScreenTest, ButtonsMoveThroughTheSteps) {
    const Step last = last_step(record);
    const struct {
        std::string script;
        Step step;
    } cases[] = {
        {"", {}},
        {on(0) + times(3, CLICK), {2, StepPhase::Sees}},
        {on(0) + times(3, CLICK) + on(1) + CLICK, {1, StepPhase::Cone}},
        {on(1) + CLICK, {}},
        {on(0) + times(14, CLICK), last},
        {on(3) + times(2, CLICK), {2, StepPhase::Sees}},
        {on(4) + CLICK, last},
        {on(4) + CLICK + on(1) + CLICK, {5, StepPhase::Sees}},
    };
    for (const auto& c : cases) {
        const std::vector<int> got = after(c.script);
        EXPECT_EQ(got, shown(c.step)) << c.script << "-> " << step_title(record, c.step);
    }
}

TEST_F(StepScreenTest, KeysMoveThroughTheStepsAndPickTheProjection) {
    const Step last = last_step(record);
    const struct {
        std::string script;
        Step step;
        int kind;
    } cases[] = {
        {key("Right") + key("Right"), {1, StepPhase::Cone}, 2},
        {key("Space"), {1, StepPhase::Sees}, 2},
        {key("Right") + key("Right") + key("Left"), {1, StepPhase::Sees}, 2},
        {key("End"), last, 2},
        {key("End") + key("Left"), {5, StepPhase::Sees}, 2},
        {key("1"), {}, 1},
        {key("End") + key("2"), last, 0},
        {key("3") + key("Right"), {1, StepPhase::Sees}, 3},
        {key("4") + key("x") + key("Up"), {}, 2},
        // Served while a button is polled, without making it act.
        {on(0) + key("Right") + key("Right"), {1, StepPhase::Cone}, 2},
    };
    for (const auto& c : cases) {
        const std::vector<int> got = after(c.script);
        EXPECT_EQ(got, shown(c.step, c.kind)) << c.script;
    }
}

TEST_F(StepScreenTest, PlayStepsEveryHalfSecondUntilAClickOrAKey) {
    after("");
    const std::vector<int> resting = play_look;
    after(on(2));
    const std::vector<int> highlighted = play_look;

    // Steps at once and at 500 ms; the script ends while it plays.
    EXPECT_EQ(after(on(2) + CLICK + "wait 700\n"), shown({1, StepPhase::Cone}));
    EXPECT_NE(play_look, highlighted) << "the button reads Pause while playing";

    // A click pauses: steps at 0, 500 and 1000 ms, then no more.
    EXPECT_EQ(after(on(2) + CLICK + "wait 1200\n" + CLICK + "wait 2000\n"),
              shown({2, StepPhase::Sees}));
    EXPECT_EQ(play_look, highlighted);

    // A key pauses too, and is taken.
    EXPECT_EQ(after(key("p") + "wait 600\n" + key("Right") + "wait 2000\n"), shown({1, StepPhase::Cone}));
    EXPECT_EQ(play_look, resting);

    // The click that pauses does not act on the button it lands on.
    EXPECT_EQ(after(on(2) + CLICK + "wait 600\n" + on(0) + CLICK + "wait 1000\n"),
              shown({1, StepPhase::Cone}));

    // Play stops by itself at the last step; at the last step it does nothing.
    EXPECT_EQ(after(key("p") + "wait 6000\n"), shown(last_step(record)));
    EXPECT_EQ(play_look, resting);
    EXPECT_EQ(after(key("End") + key("p") + "wait 1000\n" + key("Left")), shown({5, StepPhase::Sees}));
}

TEST_F(StepScreenTest, GoOnLeavesForTheFirstViewOfThePlainProgram) {
    // The plain flow's first view.
    TearDown();
    UiTest::SetUp();
    build_cube();
    setcolor(BLACK);  // as the chooser leaves it
    cleardevice();
    show_projection_banner(0);
    draw_hull_wireframe(2);
    const std::vector<int> plain = screen();

    for (const std::string& script : {on(5) + CLICK, on(0) + CLICK + key("Enter"),
                                      key("End") + key("Enter")}) {
        TearDown();
        SetUp();
        EXPECT_TRUE(run(script, run_step_screen)) << script;
        EXPECT_FALSE(mouse_driver::pointer_shown()) << script;
        cleardevice();
        show_projection_banner(0);
        draw_hull_wireframe(2);
        EXPECT_EQ(screen(), plain) << script;
    }
}

TEST_F(StepScreenTest, HandsTheRunnerItsNumbersBeforeTheFirstStep) {
    EXPECT_FALSE(run("", run_step_screen));
    const auto tsv = script_backend::output("steps.tsv");
    ASSERT_TRUE(tsv.has_value());
    EXPECT_EQ(*tsv, steps_tsv(record));
}

}  // namespace
