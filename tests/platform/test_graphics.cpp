// Frame buffer primitives: state, bars and fill patterns, lines and clipping,
// flood fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "support/screen_fixture.h"

namespace {

// Checks the drawing calls by their effect on the one shared frame buffer and drawing state: a
// test sets colours and fill, draws, then reads back single pixels, whole-screen counts of a
// colour, or a copy of the screen. Exact counts matter as much as the probed pixels, because they
// also catch stray pixels elsewhere. Colours, fill and font outlive cleardevice, so later steps of
// a test often rely on settings made before a clear. The palette tests at the end need no screen
// and only read the colour table and its byte conversion.
class Graphics : public ScreenTest {
protected:
    static int count(int color) {
        int n = 0;
        for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) n += framebuffer()[i] == color;
        return n;
    }
    // Copies the pixels, so the result stays as it was while later calls draw into the live
    // buffer.
    static std::vector<uint8_t> snapshot() { return {framebuffer(), framebuffer() + SCREEN_WIDTH * SCREEN_HEIGHT}; }
};

TEST_F(Graphics, InitgraphResetsScreenAndState) {
    // Every setting is first moved off its default and some pixels are drawn, so the expectations
    // below can only hold if initgraph really resets them.
    setcolor(RED);
    setfillstyle(HATCH_FILL, BLUE);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    moveto(5, 6);
    bar3d(0, 0, 100, 100, 0, 0);

    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    EXPECT_TRUE(graphics_open());
    EXPECT_EQ(count(BLACK), SCREEN_WIDTH * SCREEN_HEIGHT);
    EXPECT_EQ(getcolor(), WHITE);
    fillsettingstype fs;
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, SOLID_FILL);
    EXPECT_EQ(fs.color, WHITE);
    textsettingstype ts;
    gettextsettings(&ts);
    EXPECT_EQ(ts.font, DEFAULT_FONT);
    EXPECT_EQ(ts.charsize, 1);
    EXPECT_EQ(ts.direction, HORIZ_DIR);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);

    closegraph();
    EXPECT_FALSE(graphics_open());
}

TEST_F(Graphics, StatePersistsAndCleardeviceKeepsIt) {
    setcolor(LIGHTBLUE);
    setfillstyle(SOLID_FILL, YELLOW);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
    bar3d(10, 20, 620, 70, 0, 0);
    outtextxy(20, 30, "abc");
    line(0, 0, 5, 5);
    setfillstyle(42, RED);          // unknown style: ignored
    settextstyle(9, HORIZ_DIR, 2);  // unknown font: ignored
    moveto(300, 200);
    // Clearing sends the current position from (300, 200) back to (0, 0), while colour, fill and
    // font stay. The two ignored calls above must also have left the earlier fill and font whole,
    // not half replaced.
    cleardevice();

    EXPECT_EQ(count(BLACK), SCREEN_WIDTH * SCREEN_HEIGHT);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    EXPECT_EQ(getcolor(), LIGHTBLUE);
    fillsettingstype fs;
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, SOLID_FILL);
    EXPECT_EQ(fs.color, YELLOW);
    textsettingstype ts;
    gettextsettings(&ts);
    EXPECT_EQ(ts.font, SANS_SERIF_FONT);
    EXPECT_EQ(ts.charsize, 3);

    // One different bit per row, so swapped, reversed or lost rows would show in the comparison.
    // The last byte has its top bit set and must survive being stored as a plain char.
    const char pattern[8] = {1, 2, 4, 8, 16, 32, 64, char(0x80)};
    setfillpattern(pattern, GREEN);
    char back[8];
    getfillpattern(back);
    EXPECT_EQ(0, std::memcmp(pattern, back, 8));
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, USER_FILL);
    EXPECT_EQ(fs.color, GREEN);
}

TEST_F(Graphics, Bar3dFillsBothCornersThenOutlines) {
    setfillstyle(SOLID_FILL, YELLOW);
    setcolor(BLUE);
    bar3d(10, 20, 30, 40, 0, 0);
    // Outline on all four sides, corners included; inside filled.
    for (int x = 10; x <= 30; ++x) {
        EXPECT_EQ(getpixel(x, 20), BLUE);
        EXPECT_EQ(getpixel(x, 40), BLUE);
    }
    for (int y = 20; y <= 40; ++y) {
        EXPECT_EQ(getpixel(10, y), BLUE);
        EXPECT_EQ(getpixel(30, y), BLUE);
    }
    // The bar spans 21 x 21 pixels; without the outline, x 11..29 and y 21..39 remain, 19 each
    // way.
    EXPECT_EQ(count(YELLOW), 19 * 19);
    // Two full rows of 21 and two columns of 19, so that the four corners count once: 80 pixels.
    EXPECT_EQ(count(BLUE), 2 * 21 + 2 * 19);
    EXPECT_EQ(getpixel(11, 21), YELLOW);
    EXPECT_EQ(getpixel(29, 39), YELLOW);
    EXPECT_EQ(getx(), 0);  // the current position stays

    // Swapped corners draw the same bar.
    const auto first = snapshot();
    cleardevice();
    bar3d(30, 40, 10, 20, 0, 0);
    EXPECT_EQ(snapshot(), first);

    // The fill covers both corners: with the outline in the fill colour
    // nothing but the rectangle is touched.
    cleardevice();
    setcolor(YELLOW);
    // Left and right are equal, so the bar is one column wide, with y from 100 to 104 inclusive
    // giving 5 pixels.
    bar3d(100, 100, 100, 104, 0, 0);
    EXPECT_EQ(count(YELLOW), 5);
}

TEST_F(Graphics, FillPatternsAreScreenAlignedAndZeroBitsBlack) {
    // Paint white first so that 0 bits visibly become colour 0.
    setfillstyle(SOLID_FILL, WHITE);
    bar3d(0, 0, 639, 479, 0, 0);

    setcolor(RED);
    setfillstyle(HATCH_FILL, GREEN);
    // The corner (13, 7) is no multiple of 4, so a pattern that started at the bar's corner
    // instead of the screen's origin would fail. The loops below skip the outline.
    bar3d(13, 7, 60, 50, 0, 0);
    for (int y = 8; y < 50; ++y)
        for (int x = 14; x < 60; ++x)
            ASSERT_EQ(getpixel(x, y), (y % 4 == 0 || x % 4 == 0) ? GREEN : BLACK) << x << "," << y;

    const char pattern[8] = {char(0xF0), 0, 0x0F, 0, char(0x81), 0, 0x18, 0};
    setfillpattern(pattern, CYAN);
    bar3d(101, 203, 140, 250, 0, 0);
    for (int y = 204; y < 250; ++y)
        for (int x = 102; x < 140; ++x) {
            // The row comes from y % 8 and the highest bit is the leftmost pixel. At y = 208 the
            // row is 0xF0, so x = 104..107 are cyan and 108..111 black.
            const bool bit = (static_cast<uint8_t>(pattern[y % 8]) >> (7 - x % 8)) & 1;
            ASSERT_EQ(getpixel(x, y), bit ? CYAN : BLACK) << x << "," << y;
        }

    // An empty fill still paints: it ignores its colour and writes black over the white laid down
    // at the start.
    setfillstyle(EMPTY_FILL, YELLOW);
    bar3d(300, 300, 310, 310, 0, 0);
    EXPECT_EQ(getpixel(305, 305), BLACK);
}

TEST_F(Graphics, Bar3dClipsAnyCoordinates) {
    setcolor(RED);
    setfillstyle(SOLID_FILL, BLUE);
    // The width here is 2^32 - 1, which does not fit an int, so clipping has to come before such
    // arithmetic or use a wider type.
    bar3d(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0);
    EXPECT_EQ(count(BLUE), SCREEN_WIDTH * SCREEN_HEIGHT);  // the outline lies off the screen

    cleardevice();
    bar3d(-5, 470, 700, 32767, 0, 0);
    EXPECT_EQ(getpixel(0, 469), BLACK);
    EXPECT_EQ(getpixel(0, 470), RED);     // top edge
    EXPECT_EQ(getpixel(639, 471), BLUE);  // right edge off screen
    EXPECT_EQ(getpixel(0, 479), BLUE);

    cleardevice();
    // A bar wholly to the right must vanish. Clamping both its sides to 639 would leave a stripe
    // in the last column.
    bar3d(700, 10, 900, 20, 0, 0);
    EXPECT_EQ(count(BLACK), SCREEN_WIDTH * SCREEN_HEIGHT);
}

struct Segment {
    int x1, y1, x2, y2;
};

TEST_F(Graphics, LinesIncludeBothEndsOnePixelPerStep) {
    // A single point, both axes, both diagonals, and shallow and steep slopes, several of them
    // drawn right to left or upwards.
    const Segment cases[] = {
        {5, 5, 5, 5},     {0, 0, 639, 0}, {3, 470, 3, 10},     {10, 10, 60, 60},    {60, 10, 10, 60},
        {0, 0, 639, 479}, {639, 0, 0, 1}, {100, 50, 107, 300}, {400, 400, 20, 397},
    };
    for (const Segment& s : cases) {
        SCOPED_TRACE(::testing::Message() << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2);
        cleardevice();
        setcolor(LIGHTGREEN);
        line(s.x1, s.y1, s.x2, s.y2);
        EXPECT_EQ(getpixel(s.x1, s.y1), LIGHTGREEN);
        EXPECT_EQ(getpixel(s.x2, s.y2), LIGHTGREEN);
        const int dx = std::abs(s.x2 - s.x1), dy = std::abs(s.y2 - s.y1);
        // One pixel per step of the longer axis plus the starting one: (100, 50) to (107, 300) has
        // dx 7 and dy 250, so 251 pixels.
        EXPECT_EQ(count(LIGHTGREEN), std::max(dx, dy) + 1);
        // Every pixel lies within half a pixel of the true line along the minor axis.
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                // A single point has no slope, and the formulas below would divide by zero for it.
                if (getpixel(x, y) != LIGHTGREEN || (dx == 0 && dy == 0)) continue;
                // Dividing by the longer axis's difference keeps the divisor non-zero, even for
                // vertical lines.
                if (dx >= dy) {
                    // For (0, 0) to (639, 479) at x = 320 the true height is about 239.87, so y =
                    // 240 passes and 239 does not. An exact half may round either way.
                    const double yl = s.y1 + double(s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1);
                    ASSERT_LE(std::abs(y - yl), 0.5) << x << "," << y;
                } else {
                    const double xl = s.x1 + double(s.x2 - s.x1) * (y - s.y1) / (s.y2 - s.y1);
                    ASSERT_LE(std::abs(x - xl), 0.5) << x << "," << y;
                }
            }
    }
}

TEST_F(Graphics, LinetoMovesThePositionLineDoesNot) {
    moveto(10, 10);
    line(100, 100, 200, 120);
    EXPECT_EQ(getx(), 10);
    EXPECT_EQ(gety(), 10);
    lineto(50, 10);
    EXPECT_EQ(getx(), 50);
    EXPECT_EQ(gety(), 10);
    lineto(50, 40);
    EXPECT_EQ(getpixel(10, 10), WHITE);
    EXPECT_EQ(getpixel(30, 10), WHITE);
    EXPECT_EQ(getpixel(50, 40), WHITE);
    // The first lineto draws 41 pixels; the second covers 31 but shares the corner (50, 10),
    // adding 30; the separate line adds 101.
    EXPECT_EQ(count(WHITE), 41 + 30 + 101);
}

TEST_F(Graphics, FarLinesAreClippedExactly) {
    setcolor(YELLOW);
    line(-32767, -32767, 32767, 32767);
    EXPECT_EQ(count(YELLOW), SCREEN_HEIGHT);
    for (int i = 0; i < SCREEN_HEIGHT; ++i) EXPECT_EQ(getpixel(i, i), YELLOW);

    cleardevice();
    line(INT_MIN, 240, INT_MAX, 240);
    EXPECT_EQ(count(YELLOW), SCREEN_WIDTH);

    cleardevice();
    line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    line(INT_MAX, INT_MIN, INT_MIN, INT_MAX);
    line(700, 0, 100000, 479);  // wholly off the screen
    line(-1, -1, -100000, 300);
    // Only the first crosses the screen, along its diagonal; the second runs
    // through x + y = -1.
    EXPECT_EQ(count(YELLOW), SCREEN_HEIGHT);
    for (int i = 0; i < SCREEN_HEIGHT; ++i) EXPECT_EQ(getpixel(i, i), YELLOW);

    // A long shallow line crossing the screen keeps its slope after clipping.
    cleardevice();
    // The slope is 300 / 3000 = 0.1, so the line enters at (0, 200) and leaves near y = 264.
    // Restarting the stepping from a rounded clipped end would drift from this.
    line(-1000, 100, 2000, 400);
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        int hits = 0;
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            if (getpixel(x, y) != YELLOW) continue;
            ++hits;
            EXPECT_LE(std::abs(y - (100 + 0.1 * (x + 1000))), 0.5) << x;
        }
        EXPECT_EQ(hits, 1) << x;
    }
}

TEST_F(Graphics, FloodfillWithFillColourEqualToBorder) {
    setcolor(RED);
    bar3d(100, 100, 200, 150, 0, 0);  // white inside, red outline
    putpixel(150, 120, MAGENTA);      // other colours inside are filled over
    setfillstyle(SOLID_FILL, RED);
    // Painted pixels look just like border here, so the fill must not take its own work for a wall
    // and stop early.
    floodfill(150, 125, RED);
    // The outline's 300 pixels and the 99 x 49 inside are now all red, which makes the full 101 x
    // 51 rectangle.
    EXPECT_EQ(count(RED), 101 * 51);
    EXPECT_EQ(count(WHITE), 0);
    EXPECT_EQ(getpixel(99, 125), BLACK);
    EXPECT_EQ(getpixel(201, 125), BLACK);
}

TEST_F(Graphics, FloodfillPatternLeavesZerosAndCanBeRefilled) {
    setfillstyle(EMPTY_FILL, BLACK);
    setcolor(WHITE);
    bar3d(40, 40, 120, 90, 0, 0);
    const char checker[8] = {char(0xAA), 0x55, char(0xAA), 0x55, char(0xAA), 0x55, char(0xAA), 0x55};
    // The zero bits paint black on black, so the screen alone cannot show which pixels the fill
    // has already visited.
    setfillpattern(checker, LIGHTCYAN);
    floodfill(80, 60, WHITE);
    for (int y = 41; y < 90; ++y)
        for (int x = 41; x < 120; ++x) ASSERT_EQ(getpixel(x, y), (x + y) % 2 == 0 ? LIGHTCYAN : BLACK) << x << "," << y;
    // The inside holds 79 x 49 = 3871 pixels, an odd number, and its first one at (41, 41) is lit,
    // so the lit ones are one more than half: 1936.
    EXPECT_EQ(count(LIGHTCYAN), 79 * 49 / 2 + 1);
    EXPECT_EQ(getpixel(39, 60), BLACK);

    // The black pixels the pattern left are part of the region all the same.
    setfillstyle(SOLID_FILL, BROWN);
    floodfill(81, 60, WHITE);
    EXPECT_EQ(count(BROWN), 79 * 49);
    EXPECT_EQ(count(LIGHTCYAN), 0);
}

TEST_F(Graphics, FloodfillSeedOnBorderOrOffScreenFillsNothing) {
    setcolor(WHITE);
    line(0, 100, 639, 100);
    setfillstyle(SOLID_FILL, GREEN);
    const auto before = snapshot();
    const uint32_t gen = framebuffer_generation();
    floodfill(10, 100, WHITE);
    // Without a bounds check, row 50 with x = -1 would index the pixel (639, 49), and x = 640 the
    // pixel (0, 51), both real places on the screen.
    floodfill(-1, 50, WHITE);
    floodfill(640, 50, WHITE);
    floodfill(10, 480, WHITE);
    floodfill(INT_MIN, INT_MAX, WHITE);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(framebuffer_generation(), gen);
}

TEST_F(Graphics, FloodfillRegionsReachingTheScreenEdges) {
    setcolor(WHITE);
    line(0, 100, 639, 100);
    setfillstyle(SOLID_FILL, GREEN);
    floodfill(320, 50, WHITE);
    EXPECT_EQ(count(GREEN), SCREEN_WIDTH * 100);
    EXPECT_EQ(getpixel(0, 0), GREEN);
    EXPECT_EQ(getpixel(639, 99), GREEN);
    EXPECT_EQ(getpixel(320, 101), BLACK);

    // Regions are 4-connected: a diagonal line of corner-touching pixels holds.
    cleardevice();
    line(0, 0, 479, 479);
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(5, 300, WHITE);
    // Row y has y pixels to the left of the diagonal, and 0 + 1 + ... + 479 = 114960.
    EXPECT_EQ(count(BLUE), 480 * 479 / 2);
    EXPECT_EQ(getpixel(0, 479), BLUE);
    EXPECT_EQ(getpixel(300, 5), BLACK);

    // No border at all: the whole screen.
    cleardevice();
    floodfill(639, 479, RED);
    EXPECT_EQ(count(BLUE), SCREEN_WIDTH * SCREEN_HEIGHT);
}

TEST_F(Graphics, PixelsAreClippedAndGenerationCountsChanges) {
    const uint32_t g0 = framebuffer_generation();
    putpixel(-1, 0, RED);
    putpixel(0, 480, RED);
    putpixel(INT_MAX, INT_MIN, RED);
    // Reading off the screen gives 0, the same value as a black pixel.
    EXPECT_EQ(getpixel(-1, 0), 0);
    EXPECT_EQ(getpixel(640, 479), 0);
    EXPECT_EQ(framebuffer_generation(), g0);

    putpixel(639, 479, RED);
    EXPECT_EQ(getpixel(639, 479), RED);
    EXPECT_EQ(framebuffer()[SCREEN_WIDTH * SCREEN_HEIGHT - 1], RED);
    const uint32_t g1 = framebuffer_generation();
    EXPECT_GT(g1, g0);
    // The counter follows changed pixels, not calls, so writing the colour already there must
    // leave it alone.
    putpixel(639, 479, RED);  // nothing changes
    EXPECT_EQ(framebuffer_generation(), g1);
    line(0, 0, 10, 0);
    EXPECT_GT(framebuffer_generation(), g1);

    putpixel(1, 1, 0x1F);  // colour numbers stay 0..15
    EXPECT_LE(getpixel(1, 1), 15);
}

TEST(Palette, StandardSixteenColours) {
    // Values are 0xRRGGBB, indexed by colour number. Entry 6 breaks the regular pattern with half
    // the green, which makes brown instead of dark yellow.
    const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(vga_palette[i], expected[i]) << i;
}

// The bytes every backend shows: red, green, blue in that order, and a colour
// number's high bits ignored as the frame buffer ignores them.
TEST(Palette, RgbBytesOfAColourNumber) {
    // Brown has three different bytes, so any swap of channels shows. The last case, 0x10 | RED,
    // is 20, past the table's 16 entries, and must come out as plain red.
    const struct {
        int colour;
        uint8_t r, g, b;
    } cases[] = {{BLUE, 0x00, 0x00, 0xAA},
                 {BROWN, 0xAA, 0x55, 0x00},
                 {LIGHTRED, 0xFF, 0x55, 0x55},
                 {WHITE, 0xFF, 0xFF, 0xFF},
                 {0x10 | RED, 0xAA, 0x00, 0x00}};
    for (const auto& c : cases) {
        const Rgb got = palette_rgb(c.colour);
        EXPECT_EQ(got.r, c.r) << c.colour;
        EXPECT_EQ(got.g, c.g) << c.colour;
        EXPECT_EQ(got.b, c.b) << c.colour;
    }
}

}  // namespace
