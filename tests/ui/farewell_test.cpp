// The farewell screen: the face, where the letters go, and the pace of the
// typing with its beeps and the tone between the lines.
#include <cstring>

#include "platform/backend.h"
#include "support/golden.h"
#include "ui/ui.h"
#include "ui_fixture.h"

namespace {

using script_backend::Tone;

const char* const LINE1 = "BYE! BYE! BYE";
const char* const LINE2 = "PRESS ANY KEY TO FINISH...";

// One line typed from time t: the pause, then per letter a beep 100 ms in
// (300 ms a letter) or nothing (100 ms a blank). Returns the end time.
uint64_t typing(uint64_t t, const char* s, std::vector<Tone>& out) {
    t += 1000;
    for (const char* c = s; *c; c++) {
        if (*c != ' ') {
            out.push_back({t + 100, 100, 5500});
            t += 300;
        } else {
            t += 100;
        }
    }
    return t;
}

class FarewellTest : public UiTest {};

TEST_F(FarewellTest, TypesBothLinesWithBeepsAndALowToneBetween) {
    std::vector<Tone> expected;
    const uint64_t t0 = platform::now_ms();
    uint64_t t = typing(t0, LINE1, expected);
    EXPECT_EQ(t - t0, 4500u) << "1 s pause and 3.5 s of typing";
    expected.push_back({t, 700, 500});
    t = typing(t + 700, LINE2, expected);
    EXPECT_EQ(expected.size(), 11u + 1u + 22u);

    // The key comes long after the typing: the screen waits for it.
    EXPECT_TRUE(run("wait 30000\nkey x\n", farewell));
    EXPECT_EQ(script_backend::tones(), expected);
    EXPECT_EQ(platform::now_ms() - t0, 30000u);
    EXPECT_EQ(t - t0, 13200u);
}

TEST_F(FarewellTest, KeyPressedWhileTypingEndsItRightAfterTheSecondLine) {
    const uint64_t t0 = platform::now_ms();
    EXPECT_TRUE(run("wait 2000\nkey x\n", farewell));
    EXPECT_EQ(platform::now_ms() - t0, 13200u);
    EXPECT_TRUE(keyboard::empty());
}

TEST_F(FarewellTest, LettersStandAtAFixedPitchOnTheirBars) {
    setcolor(WHITE);
    bar3d(0, 0, 639, 479, 0, 0);  // something to be cleared
    EXPECT_TRUE(run("key x\n", farewell));

    struct Line {
        const char* text;
        int x, y, colour;
    } lines[] = {{LINE1, 250, 65, LIGHTRED}, {LINE2, 175, 300, LIGHTMAGENTA}};
    for (const Line& l : lines) {
        const int top = l.y - 2, bottom = l.y + 30;
        EXPECT_EQ(getpixel(150, top), YELLOW);
        EXPECT_EQ(getpixel(535, bottom), YELLOW);
        EXPECT_EQ(getpixel(149, l.y + 10), BLACK);
        EXPECT_EQ(getpixel(536, l.y + 10), BLACK);
        EXPECT_EQ(getpixel(300, top - 1), BLACK);
        EXPECT_EQ(getpixel(300, bottom + 1), BLACK);
        // Nothing left of the first letter; every non-blank letter leaves
        // ink in its own 13-pixel column.
        EXPECT_EQ(count(150, top, l.x - 1, bottom, l.colour), 0) << l.text;
        const int n = static_cast<int>(std::strlen(l.text));
        for (int i = 0; i < n; i++) {
            const int x = l.x + 13 * i;
            if (l.text[i] != ' ') {
                EXPECT_GT(count(x, l.y, x + 12, bottom, l.colour), 0) << l.text << " #" << i;
            }
        }
        EXPECT_EQ(count(l.x + 13 * n + 13, top, 535, bottom, l.colour), 0) << l.text;
    }

    // The face: light red with light green lines in its 120-pixel cell, and
    // nothing else outside the cell and the bars.
    EXPECT_GT(count(10, 10, 129, 129, LIGHTRED), 1000);
    EXPECT_GT(count(10, 10, 129, 129, LIGHTGREEN), 500);
    EXPECT_EQ(count(130, 0, 149, 479, LIGHTRED) + count(0, 130, 149, 479, LIGHTRED), 0);
    EXPECT_EQ(count(130, 0, 149, 479, LIGHTGREEN) + count(0, 130, 149, 479, LIGHTGREEN), 0);
    EXPECT_EQ(count(0, 0, 639, 479, WHITE), 0) << "the screen was cleared first";
}

TEST_F(FarewellTest, FinalScreenIsTheFaceWithGreenDotsAndBothLinesInSmallFontSize8) {
    EXPECT_TRUE(run("key x\n", farewell));
    expect_golden("farewell");
}

TEST_F(FarewellTest, BlanksAdvanceButNeitherBeepNorFlash) {
    std::vector<Tone> none;
    EXPECT_TRUE(run("", [] { type_line(200, 200, "   ", LIGHTRED); }));
    EXPECT_EQ(script_backend::tones(), none);
    EXPECT_EQ(platform::now_ms(), 1300u);

    SetUp();
    EXPECT_TRUE(run("", [] { type_line(200, 200, "A B", LIGHTRED); }));
    const std::vector<Tone> beeps = {{1100, 100, 5500}, {1500, 100, 5500}};
    EXPECT_EQ(script_backend::tones(), beeps);
    EXPECT_EQ(platform::now_ms(), 1700u);
    EXPECT_GT(count(226, 200, 238, 230, LIGHTRED), 0) << "B two pitches on";
    // The dots end light green.
    EXPECT_GT(count(38, 45, 110, 110, LIGHTGREEN), 0);
    EXPECT_EQ(count(38, 45, 110, 110, LIGHTRED), 0);
}

}  // namespace
