// Text drawing: the 8 x 8 bitmap font and its magnification, the stroked
// fonts' top line, colour and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/graphics.h"
#include "support/screen_fixture.h"

namespace {

// Row r of a glyph drawn at size 1 at (0, 0), as a byte, high bit leftmost.
int row_bits(int r) {
    int v = 0;
    for (int b = 0; b < 8; ++b) v = v << 1 | (getpixel(b, r) ? 1 : 0);
    return v;
}

class Text : public ScreenTest {};

TEST_F(Text, BitmapFontHasTheTwoFacesAtCodesOneAndTwo) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(0, 0, "\x01");
    // The outlined face: a rounded frame with a hollow inside.
    EXPECT_EQ(row_bits(0), 0x7E);
    EXPECT_EQ(row_bits(1), 0x81);
    EXPECT_EQ(row_bits(7), 0x7E);
    cleardevice();
    outtextxy(0, 0, "\x02");
    // The filled face: the same frame, solid.
    EXPECT_EQ(row_bits(0), 0x7E);
    EXPECT_EQ(row_bits(1), 0xFF);
    EXPECT_EQ(row_bits(7), 0x7E);
    cleardevice();
    outtextxy(0, 0, "A");  // printable ASCII where it stands: a letter, not a symbol
    EXPECT_GT(ink().pixels, 10);
    EXPECT_EQ(row_bits(7), 0);
}

TEST_F(Text, BitmapFontMagnifiesEachDot) {
    setcolor(LIGHTRED);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 15);
    outtextxy(10, 10, "\x02");
    const Box b = ink();
    EXPECT_EQ(b.x0, 10);
    EXPECT_EQ(b.y0, 10);
    EXPECT_EQ(b.x1, 129);
    EXPECT_EQ(b.y1, 129);
    EXPECT_EQ(getpixel(24, 24), BLACK);     // the corner dot is off
    EXPECT_EQ(getpixel(25, 10), LIGHTRED);  // its neighbour on
    EXPECT_EQ(getpixel(10, 25), LIGHTRED);
    EXPECT_EQ(b.pixels % (15 * 15), 0);

    // Eight dots of advance per character, times the size.
    EXPECT_EQ(textwidth("ab"), 240);
    EXPECT_EQ(textheight("ab"), 120);
    cleardevice();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    outtextxy(100, 50, "\x02\x02");
    const Box two = ink();
    EXPECT_EQ(two.x0, 100);
    EXPECT_EQ(two.x1, 131);
    EXPECT_EQ(two.y1, 65);
}

TEST_F(Text, TextIsInTheDrawingColourAndKeepsThePosition) {
    for (int font : {DEFAULT_FONT, TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT}) {
        cleardevice();
        moveto(7, 9);
        setcolor(CYAN);
        settextstyle(font, HORIZ_DIR, 3);
        outtextxy(100, 100, "Hello, 42!");
        int other = 0;
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x) other += getpixel(x, y) != BLACK && getpixel(x, y) != CYAN;
        EXPECT_EQ(other, 0) << font;
        EXPECT_GT(ink().pixels, 50) << font;
        EXPECT_EQ(getx(), 7);
        EXPECT_EQ(gety(), 9);
    }
}

TEST_F(Text, StrokedTextHangsFromItsTopLine) {
    // Every printable character stays at or below y and right of x - 1; the
    // tallest reaches y itself.
    std::string all;
    for (int c = 32; c < 127; ++c) all += char(c);
    for (int font : {TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT})
        for (int size : {1, 3, 8}) {
            SCOPED_TRACE(::testing::Message() << "font " << font << " size " << size);
            settextstyle(font, HORIZ_DIR, size);
            int top = INT_MAX, bottom = INT_MIN;
            for (char c : all) {
                cleardevice();
                const char s[2] = {c, 0};
                outtextxy(300, 200, s);
                const Box b = ink();
                if (!b.pixels) continue;
                top = std::min(top, b.y0);
                bottom = std::max(bottom, b.y1);
                EXPECT_GE(b.x0, 299) << c;
            }
            EXPECT_EQ(top, 200);
            EXPECT_LE(bottom, 200 + textheight("Ag") - 1);
        }
}

TEST_F(Text, TextPastTheEdgesIsClipped) {
    const std::string longtext(300, 'W');
    for (int font : {DEFAULT_FONT, TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT}) {
        SCOPED_TRACE(font);
        cleardevice();
        settextstyle(font, HORIZ_DIR, 3);
        outtextxy(630, 10, longtext.c_str());
        Box b = ink();
        EXPECT_GE(b.x0, 630);
        EXPECT_GT(b.pixels, 0);  // the first letter, cut at the edge
        // Nothing at all for text starting off the screen, whichever side.
        cleardevice();
        outtextxy(INT_MAX - 5, 10, longtext.c_str());
        outtextxy(10, INT_MIN, longtext.c_str());
        outtextxy(10, 480, longtext.c_str());
        outtextxy(INT_MIN, 10, "WWW");
        EXPECT_EQ(ink().pixels, 0);
        // Text crossing the left and bottom edges keeps its visible part.
        outtextxy(-10, 470, longtext.c_str());
        b = ink();
        EXPECT_GT(b.pixels, 0);
        EXPECT_LT(b.x0, 20);
    }
}

TEST_F(Text, CodesWithoutAGlyphDrawNothing) {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    const int w = textwidth("ab");
    outtextxy(10, 10, "\x08\xC8\x01");
    outtextxy(10, 10, nullptr);
    EXPECT_EQ(textwidth("a\x08\xC8"
                        "b"),
              w);
    EXPECT_EQ(ink().pixels, 0);
}

}  // namespace
