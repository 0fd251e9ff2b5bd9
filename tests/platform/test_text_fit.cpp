// Every text the program writes, drawn at its place, stays inside the
// rectangle it is written on, and the fonts fill those places sensibly.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/graphics.h"
#include "screen_fixture.h"

namespace {

// The area a text may cover. expect_inside holds it against the box of pixels that draw_alone
// measured, so a text may touch the border of its rectangle but not cross it.
struct Rect {
    int x0, y0, x1, y1;  // both corners included
};

// One text with its font, size and position as draw_alone takes them, and the rectangle it must
// stay in.
struct Placed {
    int font, size, x, y;
    const char* text;
    Rect inside;
};

// Clears the screen first, so that the box from ink() belongs to this text alone. Two texts are
// therefore compared by their boxes, not by looking at one picture that holds both.
Box draw_alone(int font, int size, int x, int y, const char* s) {
    cleardevice();
    setcolor(WHITE);
    settextstyle(font, HORIZ_DIR, size);
    outtextxy(x, y, s);
    return ink();
}

void expect_inside(const Box& b, const Rect& r, const std::string& what) {
    // An empty box has x0 at INT_MAX, which would pass the check against the left edge, so it is
    // refused first. ASSERT leaves only this function; the caller goes on with its next text.
    ASSERT_NE(b.x0, INT_MAX) << what << ": nothing drawn";
    EXPECT_GE(b.x0, r.x0) << what;
    EXPECT_GE(b.y0, r.y0) << what;
    EXPECT_LE(b.x1, r.x1) << what;
    EXPECT_LE(b.y1, r.y1) << what;
}

constexpr Rect strip{10, 20, 620, 70};
// Menu fields stacked down the left side. Neighbours share their border row: b1 ends at 150, where
// b2 begins. Labels of two lines are two table entries with the same field.
constexpr Rect b1{0, 100, 210, 150}, b2{0, 150, 210, 200}, b3{0, 200, 210, 280};
constexpr Rect b4{0, 280, 210, 330}, b5{0, 330, 210, 400}, b6{0, 400, 210, 460};

// The positions and texts are literals here, not read from the program, so a label that is moved
// or reworded there has to be changed here as well.
const Placed placed[] = {
    // Projection and rotation banners.
    {TRIPLEX_FONT, 3, 140, 30, "*** Oblique Projection on OXY ***", strip},
    {TRIPLEX_FONT, 3, 190, 30, "*** Projection on OXY ***", strip},
    {TRIPLEX_FONT, 3, 190, 30, "*** Perspective Projection ***", strip},
    {TRIPLEX_FONT, 3, 190, 30, "*** Projection on OYZ ***", strip},
    {TRIPLEX_FONT, 3, 190, 30, "*** Rotation  on OX ***", strip},
    {TRIPLEX_FONT, 3, 190, 30, "*** Rotation on OY ***", strip},
    {TRIPLEX_FONT, 3, 130, 30, "*** Fill visible faces ***", strip},
    {TRIPLEX_FONT, 3, 190, 30, "*** Rotation on OZ ***", strip},
    {TRIPLEX_FONT, 3, 130, 30, "*** Random Rotation ***", strip},
    // Point-set chooser, each label in its own half of the strip.
    {TRIPLEX_FONT, 3, 65, 30, "Example: Cube", {10, 20, 310, 70}},
    {TRIPLEX_FONT, 3, 370, 30, "Random: n vertex", {310, 20, 620, 70}},
    // The prompt ends before the typed digits begin at x 450.
    {TRIPLEX_FONT, 3, 65, 230, "Number of vertex:", {10, 220, 449, 270}},
    // Main menu.
    {SANS_SERIF_FONT, 3, 70, 110, "Rotation", b1},
    {SANS_SERIF_FONT, 3, 10, 160, "Projection on OXY", b2},
    {SANS_SERIF_FONT, 3, 60, 210, "Perspective", b3},
    {SANS_SERIF_FONT, 3, 60, 240, "projection", b3},
    {SANS_SERIF_FONT, 3, 10, 280, "Projection on OYZ", b4},
    {SANS_SERIF_FONT, 3, 10, 330, "Oblique projection", b5},
    {SANS_SERIF_FONT, 3, 60, 360, "on OXY", b5},
    {SANS_SERIF_FONT, 3, 60, 420, "EXIT", b6},
    // Rotation menu.
    {SANS_SERIF_FONT, 3, 20, 110, "Rotation on OX", b1},
    {SANS_SERIF_FONT, 3, 20, 160, "Rotation on OY", b2},
    {SANS_SERIF_FONT, 3, 50, 210, "Fill visible", b3},
    {SANS_SERIF_FONT, 3, 50, 210, "Fill visibles", b3},
    {SANS_SERIF_FONT, 3, 70, 240, "faces", b3},
    {SANS_SERIF_FONT, 3, 20, 280, "Rotation on OZ", b4},
    {SANS_SERIF_FONT, 3, 20, 330, "Random rotation", b5},
    {SANS_SERIF_FONT, 3, 60, 360, "continue", b5},
    {SANS_SERIF_FONT, 3, 60, 420, "BACK", b6},
};

class TextFit : public ScreenTest {};

TEST_F(TextFit, BannersLabelsAndPromptStayInTheirRectangles) {
    for (const Placed& p : placed) expect_inside(draw_alone(p.font, p.size, p.x, p.y, p.text), p.inside, p.text);
}

TEST_F(TextFit, TypedDigitsFitTheirTwelvePixelPitch) {
    // Every digit after every other: each narrower than the pitch, with a
    // blank column between neighbours, inside the prompt bar.
    const char digits[] = "01234567890";
    // Ten pairs, from 0-1 to 9-0; the second 0 at the end of the string gives the 9 a neighbour.
    // The digit at place i starts at 450 + 12 * i, so the last pair is drawn at 558 and 570.
    for (int i = 0; i + 1 < int(sizeof digits) - 1; ++i) {
        const char a[2] = {digits[i], 0}, b[2] = {digits[i + 1], 0};
        const int x = 450 + 12 * i;
        const Box left = draw_alone(TRIPLEX_FONT, 3, x, 230, a);
        const Box right = draw_alone(TRIPLEX_FONT, 3, x + 12, 230, b);
        expect_inside(left, {x, 220, 620, 270}, a);
        EXPECT_LT(left.width(), 12) << a;
        // Strictly less leaves a blank column: a digit that ends at column 459 needs its neighbour
        // to start at 461 or later.
        EXPECT_LT(left.x1 + 1, right.x0) << a << b;
    }
}

TEST_F(TextFit, FarewellLettersFitTheirBarsAndPitch) {
    // m is the x of the first letter and k the y of the line. Letters stand 13 pixels apart and
    // spaces use up a place too, so the last dot of the second line, at index 25, is drawn at 175
    // + 325 = 500.
    const struct { int m, k; const char* s; } lines[] = {
        {250, 65, "BYE! BYE! BYE"},
        {175, 300, "PRESS ANY KEY TO FINISH..."},
    };
    for (const auto& l : lines) {
        int top = INT_MAX, bottom = INT_MIN;
        Box previous;
        for (int i = 0; l.s[i]; ++i) {
            // A space leaves no pixels, which expect_inside would report as an error. It also
            // clears previous, because the letters on either side of it are not neighbours.
            if (l.s[i] == ' ') {
                previous = Box{};
                continue;
            }
            const char c[2] = {l.s[i], 0};
            const int x = l.m + 13 * i;
            const Box b = draw_alone(SMALL_FONT, 8, x, l.k, c);
            expect_inside(b, {150, l.k - 2, 535, l.k + 30}, c);
            EXPECT_LT(b.width(), 13) << c;
            // INT_MIN marks a box without pixels, as at the start of a line or after a space;
            // there is then no letter to keep clear of.
            if (previous.x1 != INT_MIN) {
                EXPECT_LT(previous.x1 + 1, b.x0) << "touches the letter before " << c;
            }
            previous = b;
            top = std::min(top, b.y0);
            bottom = std::max(bottom, b.y1);
        }
        // Measured from the highest to the lowest pixel of the whole line, since a single dot or
        // letter may be lower than the rest.
        EXPECT_GE(bottom - top + 1, 24) << l.s;
        EXPECT_LE(bottom - top + 1, 28) << l.s;
    }
}

TEST_F(TextFit, TextsFillTheirPlaces) {
    const Box banner = draw_alone(TRIPLEX_FONT, 3, 140, 30, "*** Oblique Projection on OXY ***");
    // The checks for staying inside would also pass for tiny text. The lower bounds here make sure
    // that the letters have a readable size for their place.
    EXPECT_GE(banner.height(), 25);
    EXPECT_LE(banner.height(), 30);

    const Box label = draw_alone(SANS_SERIF_FONT, 3, 10, 330, "Oblique projection");
    EXPECT_GE(label.height(), 22);
    EXPECT_LE(label.height(), 28);

    // The axis labels of the rotation views are small.
    for (const char* axis : {"x", "y", "z", "o"}) {
        const Box b = draw_alone(TRIPLEX_FONT, 1, 329, 333, axis);
        EXPECT_LE(b.width(), 8) << axis;
        EXPECT_LE(b.height(), 10) << axis;
    }
}

}  // namespace
