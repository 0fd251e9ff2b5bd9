// The point-set chooser and its point-count prompt.
#include "ui/ui.h"
#include "support/golden.h"
#include "ui_fixture.h"

namespace {

// Inside "Example: Cube", inside "Random: n vertex", and away from both.
const char* const ON_CUBE = "move 150 45\nwait 20\n";
const char* const ON_RANDOM = "move 450 45\nwait 20\n";
const char* const AWAY = "move 300 400\nwait 20\n";
// The wait gives the chooser time to act on a step before the script goes on. The back-to-back
// scripts further down do without it.
const char* const CLICK = "click\nwait 20\n";
// Inside the prompt's bar, from where the digits are echoed.
constexpr ScreenRect ECHO{PROMPT.echo_x, PROMPT.bar.y1 + 1, PROMPT.bar.x2 - 1, PROMPT.bar.y2 - 1};

class ChooserTest : public UiTest {};

// run gives false when the script runs out before the called function returns, so an empty script
// leaves the chooser's first screen standing to be read pixel by pixel.
TEST_F(ChooserTest, FirstScreenIsTheStripWithGreyLabelsInAWhiteOutline) {
    EXPECT_FALSE(run("", choose_point_set));
    EXPECT_EQ(getpixel(TITLE_STRIP.x1, TITLE_STRIP.y1), WHITE);
    EXPECT_EQ(getpixel(TITLE_STRIP.x2, TITLE_STRIP.y2), WHITE);
    EXPECT_EQ(getpixel(12, 22), YELLOW);
    EXPECT_GT(count(11, 21, 309, 69, LIGHTGRAY), 100);
    EXPECT_GT(count(311, 21, 619, 69, LIGHTGRAY), 100);
    // The rows y2 + 1 to 479 are 479 - y2 in number and 640 pixels wide, so every one of their
    // pixels has to be black.
    EXPECT_EQ(count(0, TITLE_STRIP.y2 + 1, getmaxx(), getmaxy(), BLACK), 640 * (479 - TITLE_STRIP.y2))
        << "nothing below the strip";
    EXPECT_TRUE(mouse_driver::pointer_shown());
}

// Pixel (12, 22) samples a button's fill and (10, 20) its outline. Restoring does not bring back
// the first screen's look: the label and outline stay black instead of going back to grey and
// white.
TEST_F(ChooserTest, HighlightIsBlackOnBlueAndRestoreIsBlackOnYellow) {
    EXPECT_FALSE(run(ON_CUBE, choose_point_set));
    EXPECT_EQ(getpixel(12, 22), BLUE);
    EXPECT_EQ(getpixel(10, 20), BLACK);
    EXPECT_GT(count(11, 21, 309, 69, BLACK), 100);
    EXPECT_EQ(count(11, 21, 309, 69, LIGHTGRAY), 0);
    EXPECT_GT(count(311, 21, 619, 69, LIGHTGRAY), 100) << "the other button is untouched";

    // Taken before the next run, which draws over the same screen.
    std::vector<int> highlighted_label = region(11, 21, 309, 69);
    EXPECT_FALSE(run(std::string(ON_CUBE) + AWAY, choose_point_set));
    EXPECT_EQ(getpixel(12, 22), YELLOW);
    EXPECT_EQ(getpixel(10, 20), BLACK);
    std::vector<int> rested = region(11, 21, 309, 69);
    // Same label pixels, now on yellow.
    ASSERT_EQ(rested.size(), highlighted_label.size());
    // The fills differ, blue against yellow, so what is compared is whether each pixel is black,
    // not its colour.
    for (size_t i = 0; i < rested.size(); i++) EXPECT_EQ(rested[i] == BLACK, highlighted_label[i] == BLACK) << i;
}

// The click alone does not end the chooser. It returns, and run gives true, once the pointer
// leaves the buttons with a set taken, which is why the script ends with AWAY.
TEST_F(ChooserTest, CubeButtonTakesTheCubeAndEndsTheChooser) {
    EXPECT_TRUE(run(std::string(ON_CUBE) + CLICK + AWAY, choose_point_set));
    EXPECT_EQ(vertex_count(), 8);
    EXPECT_EQ(points_were_generated, 0);
    EXPECT_FALSE(mouse_driver::pointer_shown());
    // The drawing colour and fill are global graphics state that outlives the chooser, so what it
    // leaves behind is pinned here.
    EXPECT_EQ(getcolor(), BLACK);
    fillsettingstype fill;
    getfillsettings(&fill);
    EXPECT_EQ(fill.pattern, SOLID_FILL);
    EXPECT_EQ(fill.color, YELLOW);
}

// Points are added to those already there, not put in their place: two clicks give 8 + 8 = 16.
TEST_F(ChooserTest, EverySingleReleaseActsAgainWhileThePointerStays) {
    EXPECT_TRUE(run(std::string(ON_CUBE) + CLICK + CLICK + AWAY, choose_point_set));
    EXPECT_EQ(vertex_count(), 16);
}

// The cube button is served before the random one, so going right still finds a button to serve: 8
// cube points and 4 random ones make 12.
TEST_F(ChooserTest, MovingRightAfterTheCubeIsServedInTheSamePass) {
    EXPECT_TRUE(run(std::string(ON_CUBE) + CLICK + ON_RANDOM + CLICK + "type 4\nkey Enter\n" + AWAY, choose_point_set));
    EXPECT_EQ(vertex_count(), 12);
    EXPECT_EQ(points_were_generated, 1);
}

// The reverse order ends the chooser as the pointer leaves the random button, so the cube click is
// not served and only the 4 random points remain.
TEST_F(ChooserTest, MovingLeftAfterTheRandomSetIsTooLate) {
    EXPECT_TRUE(run(std::string(ON_RANDOM) + CLICK + "type 4\nkey Enter\n" + ON_CUBE + CLICK + AWAY, choose_point_set));
    EXPECT_EQ(vertex_count(), 4);
    EXPECT_EQ(points_were_generated, 1);
}

TEST_F(ChooserTest, AClickRightAfterAMoveActsOnTheButtonMovedTo) {
    // No waits: the button under the new place must still be the one that
    // takes the click, not the next one the pointer reaches.
    struct Case {
        // In the first script the pointer is over the cube button by the time digits are typed,
        // yet the click belongs to the random one: 4 points, not 8. In the last, the 3 typed
        // before the click stays queued until the prompt opens and reads it.
        const char* script;
        int vertices, points_were_generated;
    } cases[] = {
        {"move 450 45\nclick\nmove 100 45\ntype 4\nkey Enter\nmove 300 400\n", 4, 1},
        {"move 150 45\nclick\nmove 450 45\nmove 300 400\n", 8, 0},
        {"move 450 45\npress\nrelease\nmove 150 45\ntype 5\nkey Enter\nmove 300 400\n", 5, 1},
        // Keys typed between the move and the click do not shorten the wait.
        {"move 450 45\ntype 3\nclick\nmove 150 45\nkey Enter\nmove 300 400\n", 3, 1},
    };
    for (const Case& c : cases) {
        // The framework sets up once per test, not once per case, and points add up, so each case
        // needs its own fresh start.
        SetUp();
        EXPECT_TRUE(run(c.script, choose_point_set)) << c.script;
        EXPECT_EQ(vertex_count(), c.vertices) << c.script;
        EXPECT_EQ(points_were_generated, c.points_were_generated) << c.script;
    }
}

// Column 310 is the border between the two buttons. Reached from outside it lights the cube
// button, but a pointer coming from the random button keeps that one lit.
TEST_F(ChooserTest, SharedColumnGoesToTheCubeButtonUnlessRandomIsPolled) {
    EXPECT_FALSE(run("move 310 45\nwait 20\n", choose_point_set));
    EXPECT_EQ(getpixel(12, 22), BLUE);
    EXPECT_EQ(getpixel(618, 68), YELLOW);

    EXPECT_FALSE(run(std::string(ON_RANDOM) + "move 310 45\nwait 20\n", choose_point_set));
    EXPECT_EQ(getpixel(618, 68), BLUE);
}

// An empty prompt counts as 0 points, and the chooser then falls back to the cube, leaving
// points_were_generated at 0.
TEST_F(ChooserTest, EnterAloneThroughTheRandomButtonGivesTheCube) {
    EXPECT_TRUE(run(std::string(ON_RANDOM) + CLICK + "key Enter\n" + AWAY, choose_point_set));
    EXPECT_EQ(vertex_count(), 8);
    EXPECT_EQ(points_were_generated, 0);
}

// The prompt draws its outline in the colour in force. That is black when the button has just been
// highlighted, and cyan once the first prompt has echoed a digit.
TEST_F(ChooserTest, SecondReleaseOpensANewPromptOutlinedInCyan) {
    EXPECT_FALSE(run(std::string(ON_RANDOM) + CLICK + "type 5\nkey Enter\nwait 20\n", choose_point_set));
    EXPECT_EQ(getpixel(PROMPT.bar.x1, PROMPT.bar.y1), BLACK) << "first prompt outlined in black";

    SetUp();
    EXPECT_TRUE(run(std::string(ON_RANDOM) + CLICK + "type 5\nkey Enter\n" + CLICK + "type 6\nkey Enter\n" + AWAY,
                    choose_point_set));
    // 5 points from the first prompt and 6 from the second.
    EXPECT_EQ(vertex_count(), 11);
    EXPECT_EQ(getpixel(PROMPT.bar.x1, PROMPT.bar.y1), CYAN);
}

// The release made during the prompt is kept until Enter closes it, then opens a second one: 5 + 3
// = 8 points. A cube would also give 8, so the flag is what tells the two apart.
TEST_F(ChooserTest, ClickWhileThePromptWaitsReopensItAfterEnter) {
    EXPECT_TRUE(run(std::string(ON_RANDOM) + CLICK + "type 5\n" + CLICK + "key Enter\ntype 3\nkey Enter\n" + AWAY,
                    choose_point_set));
    EXPECT_EQ(vertex_count(), 8);
    EXPECT_EQ(points_were_generated, 1);
}

// The prompt alone, as the random button opens it.
class PromptTest : public UiTest {
protected:
    // n starts at -1, a value no case expects, so a prompt that never returns cannot pass for one
    // that read 0.
    int typed(const std::string& script) {
        int n = -1;
        EXPECT_TRUE(run(script, [&n] { n = read_point_count(); })) << script;
        return n;
    }
    // The echo place of the prompt bar and what lies right of the bar.
    static std::vector<int> echo() { return region(PROMPT.echo_x, PROMPT.bar.y1, getmaxx(), PROMPT.bar.y2); }
};

TEST_F(PromptTest, DrawsTheBarAndTheLabel) {
    EXPECT_FALSE(run("", [] { read_point_count(); }));
    EXPECT_EQ(getpixel(PROMPT.bar.x1, PROMPT.bar.y1), WHITE) << "outline in the colour in force";
    EXPECT_EQ(getpixel(12, 222), LIGHTCYAN);
    EXPECT_GT(count(PROMPT.label.x, ECHO.y1, PROMPT.echo_x - 1, ECHO.y2, CYAN), 100);
    EXPECT_EQ(count(ECHO, CYAN), 0) << "nothing echoed yet";
}

TEST_F(PromptTest, EchoesDigitsInCyanTriplexAtA12PixelPitchFrom450) {
    typed("type 1507\nkey Enter\n");
    expect_golden("prompt-1507");
}

TEST_F(PromptTest, ReturnsTheValueOfTheDigits) {
    struct Case {
        const char* script;
        int expected;
    } cases[] = {
        {"type 123\nkey Enter\n", 123},
        {"key Enter\n", 0},
        {"type 0\nkey Enter\n", 0},
        {"type 007\nkey Enter\n", 7},
        {"type 32767\nkey Enter\n", 32767},
        {"type 1a-2 .x\nkey Enter\n", 12},
        {"type 1\nkey Up\nkey F1\nkey Escape\nkey Tab\ntype 2\nkey Enter\n", 12},
        {"type 12\nkey Backspace\ntype 3\nkey Enter\n", 13},
        {"type 1\nkey Backspace\nkey Backspace\nkey Enter\n", 0},
        {"key Backspace\ntype 9\nkey Enter\n", 9},
    };
    // Only digits and Backspace change the number: "1a-2 .x" reads as 12, and Backspace with
    // nothing typed does nothing.
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(typed(c.script), c.expected) << c.script;
    }

    // A key without a character whose second code is that of a digit.
    SetUp();
    // Pushed ahead of the script, so these two keys are read first. The extended key has to be
    // skipped, giving 13; taking its second code for a digit would give 123.
    keyboard::push_char('1');
    keyboard::push_extended('2');
    EXPECT_EQ(typed("type 3\nkey Enter\n"), 13);
}

TEST_F(PromptTest, OnlyDigitsAreEchoedAndBackspaceErasesTheirEcho) {
    typed("type 15\nkey Enter\n");
    const std::vector<int> fifteen = echo();
    EXPECT_GT(count(ECHO, CYAN), 20);

    std::string long_run = "type 1" + std::string(20, '0') + "\n";  // runs past the bar's right end
    // The 1 and 20 zeros make 21 digits. Twenty Backspaces leave the 1, and the 5 then makes 15
    // again, with nothing left over right of the bar.
    for (int i = 0; i < 20; i++) long_run += "key Backspace\n";
    long_run += "type 5\nkey Enter\n";
    const std::string same[] = {
        "type 1x5\nkey Enter\n",
        "type 1\nkey Right\ntype 5\nkey Enter\n",
        "type 12\nkey Backspace\ntype 5\nkey Enter\n",
        "type 1234\nkey Backspace\nkey Backspace\nkey Backspace\ntype 5\nkey Enter\n",
        long_run,
    };
    for (const std::string& script : same) {
        SetUp();
        typed(script);
        EXPECT_EQ(echo(), fifteen) << script;
    }
}

// The limit is 32767. A larger number does not end the prompt, so the first script runs out while
// it still waits and run gives false.
TEST_F(PromptTest, NumberAboveTheLimitIsRefusedAndAskedAgain) {
    EXPECT_FALSE(run("type 40000\nkey Enter\n", [] { read_point_count(); }));
    EXPECT_GT(count(ECHO, RED), 20) << "a message in the prompt bar";
    EXPECT_EQ(count(ECHO, CYAN), 0) << "the refused digits are gone";

    SetUp();
    EXPECT_EQ(typed("type 40000\nkey Enter\ntype 12\nkey Enter\n"), 12);
    EXPECT_EQ(count(PROMPT.echo_x, ECHO.y1, getmaxx(), ECHO.y2, RED), 0) << "the message goes with the next key";
    // A number typed after a refusal must look the same as one typed into a new prompt.
    const std::vector<int> after_refusal = echo();
    SetUp();
    typed("type 12\nkey Enter\n");
    EXPECT_EQ(echo(), after_refusal);

    SetUp();
    // 32768 is the first value refused. The second Enter then finds no digits and gives 0, so
    // nothing of the refused number is kept.
    EXPECT_EQ(typed("type 32768\nkey Enter\nkey Enter\n"), 0);
    SetUp();
    // Twenty nines do not fit even in 64 bits; the number must be refused, not wrapped round to
    // some smaller value.
    EXPECT_EQ(typed("type 99999999999999999999\nkey Enter\ntype 5\nkey Enter\n"), 5);
}

}  // namespace
