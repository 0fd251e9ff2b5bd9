// The step screen as a user drives it: its buttons and keys, play and its
// speed, the drag and the wheel, the finer steps, the lists, the last
// screen, going on to the first view, and what it hands the runner; and
// its pictures against golden ones.
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "backends/script/script_backend.h"
#include "hull/engine_lists.h"
#include "layout/layout.h"
#include "support/golden.h"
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
std::string type(const char* t) { return std::string("type ") + t + "\nwait 20\n"; }
// One of the page's controls, as the runner's page command posts it.
std::string page(const char* control) { return std::string("page ") + control + "\nwait 20\n"; }

class StepScreenTest : public UiTest {
protected:
    void SetUp() override { start(0); }

    // A fresh start on the cube (n = 0) or n random points: the record as
    // the screen will make it, and the lists ready for the screen.
    void start(int n) {
        UiTest::SetUp();
        points = n;
        ReadVertices(static_cast<int16_t>(n));
        DoubleTriangle();
        record = record_construction();
        FreeHull();
        ReadVertices(static_cast<int16_t>(n));
        DoubleTriangle();
        initmouse();
    }

    // What the screen shows at step s under view.
    std::vector<int> shown(int s, StepView view = fitted_view(2), bool finer = false) {
        cleardevice();
        draw_step(record, s, view, finer);
        return picture();
    }

    // Runs the screen under script from a fresh start; its picture at the
    // end, and the Play button's look in play_look.
    std::vector<int> after(const std::string& script) {
        TearDown();
        start(points);
        run(AWAY + script, [] { run_step_screen(); });
        play_look = button_inside(2);
        next_look = button_inside(0);
        return picture();
    }

    int step_of(std::string_view what, int nth) {
        for (int s = 0; s < static_cast<int>(record.steps.size()); ++s)
            if (what == record.steps[s].what && nth-- == 0) return s;
        return -1;
    }
    int sees(int visit) { return step_of("sees", visit - 1); }
    int cone(int visit) { return step_of("cone", visit - 1); }

    int points = 0;
    ConstructionRecord record;
    std::vector<int> play_look, next_look;
};

TEST_F(StepScreenTest, ButtonsMoveThroughTheSteps) {
    const int last = last_step(record, false);
    const struct {
        std::string script;
        int step;
    } cases[] = {
        {"", 0},
        {on(0) + times(3, CLICK), sees(2)},
        {on(0) + times(3, CLICK) + on(1) + CLICK, cone(1)},
        {on(1) + CLICK, 0},
        {on(0) + times(10, CLICK), last},
        {on(3) + times(2, CLICK), sees(2)},
        {on(4) + CLICK, last},
        {on(4) + CLICK + on(1) + CLICK, sees(5)},
    };
    for (const auto& c : cases) {
        const std::vector<int> got = after(c.script);
        EXPECT_EQ(got, shown(c.step)) << c.script << "-> " << step_title(record, c.step);
    }
}

TEST_F(StepScreenTest, KeysMoveThroughTheStepsAndPickTheProjection) {
    const int last = last_step(record, false);
    const struct {
        std::string script;
        int step;
        int kind;
    } cases[] = {
        {key("Right") + key("Right"), cone(1), 2},
        {key("Space"), sees(1), 2},
        {key("Right") + key("Right") + key("Left"), sees(1), 2},
        {key("End"), last, 2},
        {key("End") + key("Left"), sees(5), 2},
        {key("End") + key("Home"), 0, 2},
        {key("PageDown"), last, 2},
        {key("PageDown") + key("PageDown") + key("PageUp"), 0, 2},
        {key("End") + key("PageUp"), 0, 2},
        {type("n") + type("n"), sees(2), 2},
        {key("1"), 0, 1},
        {key("End") + key("2"), last, 0},
        {key("3") + key("Right"), sees(1), 3},
        {key("4") + key("x") + key("Up"), 0, 2},
        // Served while a button is polled, without making it act.
        {on(0) + key("Right") + key("Right"), cone(1), 2},
    };
    for (const auto& c : cases) {
        const std::vector<int> got = after(c.script);
        EXPECT_EQ(got, shown(c.step, fitted_view(c.kind))) << c.script;
    }
}

// The titles say in plain words what a step does.
TEST_F(StepScreenTest, TitlesSayWhatTheStepDoes) {
    const struct {
        int step;
        const char* title;
    } cases[] = {
        {sees(1), "*** Point 4: sees 1 face ***"},
        {cone(1), "*** Point 4: 1 face gone, 3 new ***"},
        {sees(4), "*** Point 7: sees 2 faces ***"},
        {cone(4), "*** Point 7: 2 faces gone, 4 new ***"},
    };
    for (const auto& c : cases) EXPECT_EQ(step_title(record, c.step), c.title);
}

TEST_F(StepScreenTest, AfterTheLastStepComesTheLastScreen) {
    EXPECT_NE(after(key("End") + key("Right")), shown(last_step(record, false)));
    expect_golden("step-last-screen");
    EXPECT_EQ(after(key("End") + key("Right") + key("Right")), after(key("End") + key("Right")));
    EXPECT_EQ(after(key("End") + key("Right") + key("Left")), shown(last_step(record, false)));
    EXPECT_EQ(after(on(0) + times(11, CLICK)), after(key("End") + key("Right")));
}

TEST_F(StepScreenTest, PlayStepsAtItsSpeedUntilAClickOrAKey) {
    after("");
    const std::vector<int> resting = play_look;
    after(on(2));
    const std::vector<int> highlighted = play_look;

    // Steps at once and at 500 ms; the script ends while it plays.
    EXPECT_EQ(after(on(2) + CLICK + "wait 700\n"), shown(cone(1)));
    EXPECT_NE(play_look, highlighted) << "the button reads Pause while playing";

    // A click pauses: steps at 0, 500 and 1000 ms, then no more.
    EXPECT_EQ(after(on(2) + CLICK + "wait 1200\n" + CLICK + "wait 2000\n"), shown(sees(2)));
    EXPECT_EQ(play_look, highlighted);

    // A key pauses too, and is taken.
    EXPECT_EQ(after(key("p") + "wait 600\n" + key("Right") + "wait 2000\n"), shown(cone(1)));
    EXPECT_EQ(play_look, resting);

    // The click that pauses does not act on the button it lands on.
    EXPECT_EQ(after(on(2) + CLICK + "wait 600\n" + on(0) + CLICK + "wait 1000\n"), shown(cone(1)));

    // Faster (f) and slower (s): 0.3 s and 1 s a step.
    EXPECT_EQ(after(type("f") + key("p") + "wait 650\n" + key("x")), shown(sees(2)));
    EXPECT_EQ(after(type("s") + key("p") + "wait 1500\n" + key("x")), shown(cone(1)));
    // Held at 0.1 s and 4 s.
    EXPECT_EQ(after(type("ffff") + key("p") + "wait 250\n" + key("x")), shown(sees(2)));
    EXPECT_EQ(after(type("ssss") + key("p") + "wait 7000\n" + key("x")), shown(cone(1)));

    // F and S while playing change the speed, shown at once, and play goes on.
    after(type("f"));
    const std::vector<int> faster_label = region(STEP_STATUS);
    EXPECT_EQ(after(key("p") + "wait 200\n" + type("f") + "wait 450\n" + key("x")),
              after(type("f") + key("p") + "wait 650\n" + key("x")));
    after(key("p") + "wait 200\n" + type("f") + "wait 100\n");
    EXPECT_EQ(region(STEP_STATUS), faster_label);
    EXPECT_NE(play_look, resting) << "still playing";
    EXPECT_EQ(after(key("p") + "wait 200\n" + type("s") + "wait 1300\n" + key("x")),
              after(type("s") + key("p") + "wait 1520\n" + key("x")));

    // Play stops by itself at the last screen; there it does nothing.
    EXPECT_EQ(after(key("p") + "wait 6000\n"), after(key("End") + key("Right")));
    EXPECT_EQ(play_look, resting);
    EXPECT_EQ(after(key("End") + key("Right") + key("p") + "wait 1000\n" + key("Left")),
              shown(last_step(record, false)));
}

// Play runs on the menu loop: the buttons are served while it plays, each
// with its right look, and Pause is the Play button's action.
TEST_F(StepScreenTest, WhilePlayingTheButtonsAreServed) {
    after("");
    const std::vector<int> next_resting = next_look, play_resting = play_look;
    after(on(0));
    const std::vector<int> next_highlighted = next_look;
    after(on(2));
    const std::vector<int> play_highlighted = play_look;

    // The pointer onto Next step while playing lights it, and the Play
    // button, left, rests reading Pause.
    EXPECT_EQ(after(key("p") + on(0) + "wait 100\n"), shown(sees(1)));
    EXPECT_EQ(next_look, next_highlighted);
    const std::vector<int> pause_resting = play_look;
    EXPECT_NE(pause_resting, play_resting);
    EXPECT_NE(pause_resting, play_highlighted);
    // Off it again it rests; still playing.
    after(key("p") + on(0) + AWAY + "wait 100\n");
    EXPECT_EQ(next_look, next_resting);
    EXPECT_EQ(play_look, pause_resting);
    // Started by a click, left while playing: Pause at rest.
    after(on(2) + CLICK + AWAY + "wait 100\n");
    EXPECT_EQ(play_look, pause_resting);
    // A key pauses with the pointer on Next step: it stays lit, Play rests.
    EXPECT_EQ(after(key("p") + on(0) + key("x") + "wait 1000\n"), shown(sees(1)));
    EXPECT_EQ(next_look, next_highlighted);
    EXPECT_EQ(play_look, play_resting);
    // Play again after a pause goes on from the step shown.
    EXPECT_EQ(after(key("p") + key("x") + key("p") + "wait 100\n" + key("x")), shown(cone(1)));
}

// While it plays, a drag turns the picture and play goes on; a click in
// the picture pauses, as a click anywhere does.
TEST_F(StepScreenTest, WhilePlayingADragTurnsAndAClickInThePicturePauses) {
    const std::string drag = "move 400 300\nwait 20\npress\nwait 20\nmove 420 290\nwait 20\nrelease\nwait 20\n";
    StepView turned = fitted_view(2);
    turn_view(turned, 20, -10);
    EXPECT_EQ(after(key("p") + drag + "wait 500\n" + key("x")), shown(cone(1), turned));
    EXPECT_EQ(after(key("p") + "move 400 300\nwait 20\n" + CLICK + "wait 1000\n"), shown(sees(1)));
    const std::vector<int> paused = play_look;
    after("");
    EXPECT_EQ(paused, play_look) << "the Play button reads Play again";
    // The wheel zooms while it plays.
    StepView zoomed = fitted_view(2);
    zoom_view(zoomed, 1.25);
    EXPECT_EQ(after(key("p") + "move 400 300\nwait 20\nwheel 1\nwait 20\n" + key("x")), shown(sees(1), zoomed));
}

// A press, moves and a release in the picture turn the view as the same
// drag does; the wheel and + and - zoom; R goes back to the fit.
TEST_F(StepScreenTest, DragTurnsAndWheelZoomsKeepingTheStep) {
    const int s = sees(4);
    const std::string to_step = type("nnnn");
    const std::string drag =
        "move 400 300\nwait 20\npress\nwait 20\nmove 420 290\nwait 20\nmove 450 280\nwait 20\nrelease\nwait 20\n";
    StepView turned = fitted_view(2);
    turn_view(turned, 20, -10);
    turn_view(turned, 30, -10);
    EXPECT_EQ(after(to_step + drag), shown(s, turned));
    // The same drag with no waits: every move counts.
    const std::string quick = "move 400 300\npress\nmove 420 290\nmove 450 280\nrelease\nwait 20\n";
    EXPECT_EQ(after(to_step + quick), shown(s, turned));
    // A drag that ends outside the picture turns it too, and its release
    // acts on no button it ends on.
    const std::string out_of_it = "move 400 300\npress\nmove 420 290\nmove 450 280\n" + on(0) + "release\nwait 20\n";
    StepView out_turned = turned;
    const ScreenRect& next = MENU_BUTTONS[0];
    turn_view(out_turned, 100 - 450, (next.y1 + next.y2) / 2 - 280);
    EXPECT_EQ(after(to_step + out_of_it), shown(s, out_turned));

    StepView zoomed = turned;
    zoom_view(zoomed, 1.25 * 1.25);
    EXPECT_EQ(after(to_step + drag + "wheel 2\nwait 20\n"), shown(s, zoomed));
    EXPECT_EQ(after(to_step + drag + key("+") + key("+")), shown(s, zoomed));
    StepView out = turned;
    zoom_view(out, 1 / 1.25);
    EXPECT_EQ(after(to_step + drag + "wheel -1\nwait 20\n"), shown(s, out));
    EXPECT_EQ(after(to_step + drag + key("-")), shown(s, out));
    EXPECT_EQ(after(to_step + drag + type("r")), shown(s));
    // The turn stays from step to step.
    EXPECT_EQ(after(to_step + drag + key("Right")), shown(cone(4), turned));
    // A click in the picture turns nothing, and its release acts on no button.
    EXPECT_EQ(after(to_step + CLICK + on(0) + "wait 20\n"), shown(s));
}

TEST_F(StepScreenTest, FinerStepsShowTheConeFaceByFaceAndTheCleanUp) {
    const int first_face = sees(1) + 1;
    EXPECT_EQ(after(type("d") + key("Right") + key("Right")), shown(first_face, fitted_view(2), true));
    EXPECT_EQ(after(type("d") + times(5, key("Right"))), shown(first_face + 3, fitted_view(2), true));
    EXPECT_EQ(std::string_view(record.steps[first_face + 3].what), "clean-up");
    // Off again on a finer step: the next step shown without them.
    EXPECT_EQ(after(type("d") + key("Right") + key("Right") + type("d")), shown(cone(1)));
}

TEST_F(StepScreenTest, ListsKeyShowsTheListsAPageAtATime) {
    TearDown();
    start(60);
    const std::vector<int> picture_shown = after(type("n"));
    const std::vector<int> lists_shown = after(type("n") + type("l"));
    EXPECT_NE(lists_shown, picture_shown);
    EXPECT_NE(after(type("n") + type("l") + key("PageDown")), lists_shown);
    EXPECT_EQ(after(type("n") + type("l") + key("PageDown") + key("PageUp")), lists_shown);
    EXPECT_EQ(after(type("n") + type("l") + type("l")), picture_shown);
    // W shows the code in place of the picture or the lists, and back.
    const std::vector<int> code_shown = after(type("n") + type("w"));
    EXPECT_NE(code_shown, picture_shown);
    EXPECT_NE(code_shown, lists_shown);
    EXPECT_EQ(after(type("n") + type("l") + type("w")), code_shown);
    EXPECT_EQ(after(type("n") + type("w") + type("w")), picture_shown);
    // The lists follow the step: those drawn after a step taken with them
    // shown are the ones shown on coming to them at that step, not the
    // last step's (the vertices' first page is the same at both: the next
    // page has the edges and faces); and a script's lists command finds
    // them too.
    const std::string next_page = key("PageDown");
    after(type("n") + type("l") + key("Right") + next_page);
    const std::vector<int> followed = region(DRAWING_AREA);
    after(type("n") + key("Right") + type("l") + next_page);
    EXPECT_EQ(followed, region(DRAWING_AREA));
    after(type("n") + type("l") + next_page);
    EXPECT_NE(followed, region(DRAWING_AREA));
    TearDown();
    start(60);
    run(AWAY + type("n") + type("l") + key("Right") + "lists followed\nwait 20\n", [] { run_step_screen(); });
    const auto tsv = script_backend::output("followed.tsv");
    ASSERT_TRUE(tsv.has_value());
    EXPECT_EQ(*tsv, engine_lists_header() + engine_lists_tsv(engine_lists(record, cone(1))));
}

TEST_F(StepScreenTest, ScriptListsCommandWritesTheListsOfTheStepShown) {
    EXPECT_FALSE(run(AWAY + type("nnn") + "lists third\nwait 20\n", [] { run_step_screen(); }));
    const auto tsv = script_backend::output("third.tsv");
    ASSERT_TRUE(tsv.has_value());
    const std::string expected = engine_lists_header() + engine_lists_tsv(engine_lists(record, sees(3)));
    EXPECT_EQ(*tsv, expected);
    // Outside the step screen there are none: the runner says so.
    TearDown();
    UiTest::SetUp();
    EXPECT_THROW(run("lists none\n", [] { getch(); }), std::runtime_error);
}

// The page's controls, as a script posts them: a step by its number among
// those shown, a record of the lists pointed at, shown as the picture's
// highlight.
TEST_F(StepScreenTest, PageControlsJumpToAStepAndHighlightARecord) {
    const auto with = [this](const std::string& script) {
        TearDown();
        start(points);
        run(AWAY + script, [] { run_step_screen(); });
        return picture();
    };
    EXPECT_EQ(with(page("jump 7")), shown(sees(4)));
    EXPECT_EQ(with(page("jump 99")), shown(last_step(record, false)));
    // Taken before the key: the step of number 2 without the finer ones, kept when they come.
    EXPECT_EQ(with(page("jump 2") + type("d")), shown(cone(1), fitted_view(2), true));
    // Of jumps taken together only the last is drawn.
    EXPECT_EQ(with(page("jump 99") + page("jump 7")), shown(sees(4)));
    // Face 0 of the double triangle's lists is the first face of the record.
    StepView face = fitted_view(2);
    face.highlight_face = 0;
    EXPECT_EQ(with(page("highlight face 0")), shown(0, face));
    // The vertex list's head is the first point to add, vnum 4; the record
    // has the points from the double triangle's first corner, vnum 0.
    StepView vertex = fitted_view(2);
    vertex.highlight_point = 4;
    EXPECT_EQ(record.points[vertex.highlight_point].vnum, 4);
    EXPECT_EQ(with(page("highlight vertex 0")), shown(0, vertex));
    EXPECT_EQ(with(page("highlight vertex 0") + page("highlight none")), shown(0));
    // A record past the end of its list is left alone.
    EXPECT_EQ(with(page("highlight face 99")), shown(0));
}

// A page control takes its turn among the other input: a lists command
// after it finds the step it jumped to, a key after it moves on from there.
TEST_F(StepScreenTest, PageControlTakesItsTurnAmongTheOtherInput) {
    start(points);
    run(AWAY + "wait 2000\npage jump 7\nwait 20\nlists jumped\nwait 20\n", [] { run_step_screen(); });
    const auto tsv = script_backend::output("jumped.tsv");
    ASSERT_TRUE(tsv.has_value());
    EXPECT_EQ(*tsv, engine_lists_header() + engine_lists_tsv(engine_lists(record, sees(4))));
}

// Another algorithm's record on the same screen: its steps and words, a
// legend of the roles it uses, no engine lists.
TEST_F(StepScreenTest, ShowsARecordOfAnotherAlgorithmWithoutTheLists) {
    ConstructionRecord other;
    other.algorithm = "giftwrap";
    for (int16_t i = 0; i < 4; ++i)
        other.points.push_back({{int16_t(i == 1 ? 40 : 0), int16_t(i == 2 ? 40 : 0), int16_t(i == 3 ? 40 : 0)}, i, 0});
    other.faces = {{{0, 2, 1}, 0, ConstructionRecord::NEVER}, {{0, 1, 3}, 1, ConstructionRecord::NEVER}};
    begin_step(other, "start").counts = {1, 0, 0, 3, 3, 1};
    RecordedStep& wrap = begin_step(other, "wrap", 3);
    set_step_text(other, "Wrapping edge 0-1: 2 candidates");
    wrap.counts = {2, 0, 4, 4, 5, 2};
    other.edge_marks.push_back({0, 1, Role::Current});
    other.point_marks = {{2, Role::Candidate}, {3, Role::Winner}};
    other.face_marks.push_back({1, Role::New});
    const PictureMarks marks = draw_step_picture(other, 1, fitted_view(2), STEP_PICTURE);
    for (int mark : {LINE_MARK + int(Role::New), LINE_MARK + int(Role::Current), POINT_MARK + int(Role::Candidate),
                     POINT_MARK + int(Role::Winner)})
        EXPECT_TRUE(marks.test(mark)) << legend_entry(mark).word;
    EXPECT_EQ(step_title(other, 1), "*** Wrapping edge 0-1: 2 candidates ***");

    const auto on_screen = [&](const std::string& script) {
        TearDown();
        UiTest::SetUp();
        initmouse();
        run(AWAY + script, [&] { run_step_screen_on(other); });
        return picture();
    };
    const auto drawn = [&](int s) {
        cleardevice();
        draw_step(other, s, fitted_view(2), false);
        return picture();
    };
    EXPECT_EQ(on_screen(""), drawn(0));
    EXPECT_EQ(on_screen(key("Right")), drawn(1));
    EXPECT_EQ(on_screen(key("Right") + type("l")), drawn(1)) << "no lists to show";
    // L and D say so in the status line, in place of the key hint.
    on_screen("");
    const std::vector<int> hint = region(STEP_STATUS);
    on_screen(type("l"));
    const std::vector<int> no_lists = region(STEP_STATUS);
    on_screen(type("d"));
    EXPECT_NE(no_lists, hint);
    EXPECT_NE(region(STEP_STATUS), hint);
    EXPECT_NE(region(STEP_STATUS), no_lists);
    on_screen(type("l") + key("Right"));
    EXPECT_EQ(region(STEP_STATUS), hint) << "the note lasts until the next drawing";
    EXPECT_THROW(on_screen("lists none\n"), std::runtime_error);
}

// H, ? and F1 show every key and gesture in place of the step; any key
// goes back to the step as it was. Every key the manual gives the step
// screen is on the help screen.
TEST_F(StepScreenTest, HelpShowsEveryKeyAndAnyKeyGoesBack) {
    const std::vector<int> help = after(type("h"));
    EXPECT_NE(help, shown(0));
    EXPECT_EQ(after(type("?")), help);
    EXPECT_EQ(after(key("F1")), help);
    EXPECT_EQ(after(key("Right") + type("h") + key("Right")), shown(1)) << "a key only leaves the help";
    EXPECT_EQ(after(type("h") + key("Escape")), shown(0)) << "Escape leaves the help, not the screen";
    EXPECT_EQ(after(type("h") + on(0) + CLICK), help) << "a button moves behind the help";

    std::ifstream man(std::string(HULLDEMO_SOURCE_DIR) + "/packaging/man/hulldemo.6");
    const std::string page((std::istreambuf_iterator<char>(man)), std::istreambuf_iterator<char>());
    const size_t from = page.find(".B Step by step"), to = page.find(".B Main menu");
    ASSERT_LT(from, to);
    std::string section = page.substr(from, to - from);
    // The keys column's names, each between blanks.
    std::string keys = " ";
    for (const auto& lines : {player_key_help(), step_screen_key_help()})
        for (const KeyHelp& k : lines) keys += std::string(k.keys) + " ";
    for (char& c : keys)
        if (c == ',') c = ' ';
    const auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    for (const char* k :
         {"Right", "Space", "Left", "P", "F", "S", "N", "End", "Enter",  "Home", "PageUp", "PageDown", "+",
          "R",     "1",     "4",    "D", "L", "H", "?", "F1",  "Escape", "O",    "drag",   "wheel"}) {
        EXPECT_NE((std::islower(static_cast<unsigned char>(k[0])) ? lower(section) : section).find(k),
                  std::string::npos)
            << k << " is not in the manual";
        EXPECT_NE(keys.find(" " + std::string(k) + " "), std::string::npos) << k << " is not on the help screen";
    }
}

// Resting the pointer on a point of the picture tells its number and
// coordinates in the status line; off it, the key hint is back.
TEST_F(StepScreenTest, PointingAtAPointTellsItsNumber) {
    after("");
    const std::vector<int> hint = region(STEP_STATUS);
    const PicturePixel p = picture_pixel(record, 0, fitted_view(2), STEP_PICTURE);
    const std::string onto = "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 20\n";
    after(onto);
    const std::vector<int> told = region(STEP_STATUS);
    EXPECT_NE(told, hint);
    after(onto + "move 400 300\nwait 20\n" + onto);
    EXPECT_EQ(region(STEP_STATUS), told);
    after(onto + AWAY);
    EXPECT_EQ(region(STEP_STATUS), hint);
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

    for (const std::string& script : {on(5) + CLICK, on(0) + CLICK + key("Enter"), key("End") + key("Enter"),
                                      key("End") + key("Right") + key("Enter"), type("l") + key("Enter"), key("Escape"),
                                      key("End") + key("Right") + key("Escape")}) {
        TearDown();
        start(0);
        EXPECT_TRUE(run(script, [] { run_step_screen(); })) << script;
        EXPECT_FALSE(mouse_driver::pointer_shown()) << script;
        cleardevice();
        show_projection_banner(0);
        draw_hull_wireframe(2);
        EXPECT_EQ(screen(), plain) << script;
    }
}

// The record's steps.tsv with the code line of each visit: the cube's
// points all see faces, the fourth line of the code.
TEST_F(StepScreenTest, HandsTheRunnerItsNumbersBeforeTheFirstStep) {
    EXPECT_FALSE(run("", [] { run_step_screen(); }));
    const auto tsv = script_backend::output("steps.tsv");
    ASSERT_TRUE(tsv.has_value());
    std::string expected;
    const std::string plain = steps_tsv(record);
    for (size_t at = 0; at < plain.size();) {
        const size_t end = plain.find('\n', at);
        expected += plain.substr(at, end - at) + (at == 0 ? "\tline\n" : "\t4\n");
        at = end + 1;
    }
    EXPECT_EQ(*tsv, expected);
    // The call given is made once, with steps.tsv whole and the hull
    // built, before the first step is drawn.
    TearDown();
    start(points);
    int calls = 0, hull_faces = 0;
    std::optional<std::string> written;
    std::vector<int> drawn;
    EXPECT_FALSE(run("", [&] {
        run_step_screen([&] {
            ++calls;
            written = script_backend::output("steps.tsv");
            drawn = screen();
            for (tFace f = faces; f != nullptr && (f != faces || hull_faces == 0); f = f->next) ++hull_faces;
        });
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(hull_faces, record.steps.back().counts.faces);
    EXPECT_EQ(drawn, std::vector<int>(drawn.size(), BLACK)) << "nothing drawn yet";
}

// The pictures of the screen, fitted, of an inside point, and the legend.
TEST_F(StepScreenTest, GoldenPictures) {
    TearDown();
    start(60);
    after(type("nnnnnn"));
    expect_golden("step-fitted");
    after(type("nnnnnn") + "press\nwait 20\nmove 370 320\nwait 20\nrelease\nwait 20\nwheel 1\nwait 20\n");
    expect_golden("step-turned-zoomed");
    int inside = 0;
    while (std::string_view(record.steps[inside].what) != "inside") ++inside;
    cleardevice();
    draw_step(record, inside, fitted_view(2), false);
    expect_golden("step-inside-point");
    after(type("nn") + type("w"));
    expect_golden("step-code");
    after(type("h"));
    expect_golden("step-help");
    after(type("nn") + type("o"));
    expect_golden("step-filled");
    cleardevice();
    PictureMarks every;
    every.set();
    draw_step_legend(every, STEP_WORDS_X, STEP_WORDS_Y, DRAWING_AREA.x2 - 4);
    expect_golden("step-legend");
}

}  // namespace
