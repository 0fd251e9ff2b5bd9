/*
 * Draws the title strip, its banners and the cleared drawing area, then reads back pixels and
 * graphics state to check both. Drawing calls inherit the current colour, fill and text style from
 * earlier ones, so the tests set these to a telling value first. The strip covers x 10 to 620 and
 * y 20 to 70, and the drawing area begins at x 215, y 85. Strip tests compare single pixels or
 * whole copies of the strip, and complete banners are also held against golden pictures.
 */
#include <gtest/gtest.h>

#include <string>

#include "layout/layout.h"
#include "support/golden.h"
#include "view_fixture.h"

namespace {

class Layout : public ViewTest {
protected:
    // The limits are inclusive, so the outline belongs to the strip: 611 by 51 pixels.
    static bool in_strip(int x, int y) { return x >= 10 && x <= 620 && y >= 20 && y <= 70; }
    // Copies the strip row by row, so that two pictures of it compare as plain vectors whatever
    // the rest of the screen holds.
    static std::vector<uint8_t> strip() {
        std::vector<uint8_t> s;
        for (int y = 20; y <= 70; ++y)
            for (int x = 10; x <= 620; ++x) s.push_back(static_cast<uint8_t>(getpixel(x, y)));
        return s;
    }
    static void expect_fill(int pattern, int colour) {
        fillsettingstype f;
        getfillsettings(&f);
        EXPECT_EQ(f.pattern, pattern);
        EXPECT_EQ(f.color, colour);
    }
    // An empty strip: the outline in `outline`, the inside solid yellow.
    static void expect_empty_strip(int outline) {
        for (int y = 20; y <= 70; ++y)
            for (int x = 10; x <= 620; ++x) {
                const bool edge = x == 10 || x == 620 || y == 20 || y == 70;
                // ASSERT stops at the first wrong pixel instead of reporting thousands, but it
                // only leaves this helper; the calling test runs on.
                ASSERT_EQ(getpixel(x, y), edge ? outline : YELLOW) << x << "," << y;
            }
    }
};

TEST_F(Layout, StripOutlineTakesTheColourInForce) {
    // Right after the graphics mode starts the drawing colour is white.
    draw_title_strip();
    expect_empty_strip(WHITE);
    EXPECT_EQ(getcolor(), WHITE);
    expect_fill(SOLID_FILL, YELLOW);

    // Clearing leaves black as the drawing colour, and the next strip takes its outline from that.
    clear_drawing_area();
    draw_title_strip();
    expect_empty_strip(BLACK);
    EXPECT_EQ(getcolor(), BLACK);
}

TEST_F(Layout, ClearDrawingAreaClearsOnlyTheDrawingArea) {
    setcolor(MAGENTA);
    setfillstyle(SOLID_FILL, RED);
    // With the screen filled red first, a pixel cleared by mistake outside the area shows up as a
    // change.
    bar3d(0, 0, getmaxx(), getmaxy(), 0, 0);
    show_projection_banner(2);
    // Set after the banner, which changes the text style itself; the last check needs a style that
    // only the clearing could have disturbed.
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    const auto before = snapshot();

    clear_drawing_area();

    const auto after = snapshot();
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int i = y * SCREEN_WIDTH + x;
            if (x >= 215 && y >= 85)
                ASSERT_EQ(after[i], BLACK) << x << "," << y;
            else
                ASSERT_EQ(after[i], before[i]) << x << "," << y;
        }
    EXPECT_EQ(getcolor(), BLACK);
    expect_fill(SOLID_FILL, BLACK);
    expect_text_style(SMALL_FONT, 5);
}

// A function pointer lets projection and rotation banners share one table.
struct BannerCase {
    void (*draw)(int);
    int n;
    const char* name;  // of its golden picture
};

// Each banner is its text in light-blue triplex size 3 at its place on an
// empty strip, and nothing else.
TEST_F(Layout, BannersShowTheirTextAtTheirPlace) {
    const BannerCase cases[] = {
        {show_projection_banner, 0, "projection-banner-0"}, {show_projection_banner, 1, "projection-banner-1"},
        {show_projection_banner, 2, "projection-banner-2"}, {show_projection_banner, 3, "projection-banner-3"},
        {show_rotation_banner, 0, "rotation-banner-0"},     {show_rotation_banner, 1, "rotation-banner-1"},
        {show_rotation_banner, 2, "rotation-banner-2"},     {show_rotation_banner, 3, "rotation-banner-3"},
        {show_rotation_banner, 4, "rotation-banner-4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cleardevice();
        // The previous banner left light blue in force. An outline in that colour would have 1320
        // pixels and pass the count below without any text; black also keeps the outline out of
        // the box of drawn pixels.
        setcolor(BLACK);
        c.draw(c.n);
        expect_golden(c.name);
        EXPECT_GT(count_colour(LIGHTBLUE), 100);
        EXPECT_EQ(getcolor(), LIGHTBLUE);
        expect_fill(SOLID_FILL, YELLOW);
        // Only the strip is drawn on.
        const Box drawn = pixels_where([](int p) { return p != BLACK; });
        // The box is a rectangle, so two opposite corners inside the strip put all of it inside.
        EXPECT_TRUE(in_strip(drawn.left, drawn.top) && in_strip(drawn.right, drawn.bottom));
    }
}

TEST_F(Layout, BannersLeaveTheirTextStyle) {
    // Projection banners leave sans serif size 3 even for numbers without a banner, here -1, 4 and
    // 99.
    for (int n : {0, 1, 2, 3, -1, 4, 99}) {
        settextstyle(SMALL_FONT, HORIZ_DIR, 4);
        show_projection_banner(n);
        SCOPED_TRACE(n);
        expect_text_style(SANS_SERIF_FONT, 3);
        EXPECT_EQ(getcolor(), LIGHTBLUE);
    }
    for (int n : {0, 1, 2, 3, 4}) {
        settextstyle(SMALL_FONT, HORIZ_DIR, 4);
        show_rotation_banner(n);
        SCOPED_TRACE(n);
        expect_text_style(TRIPLEX_FONT, 3);
    }
    // An unknown rotation banner keeps the caller's text style, yet still changes the colour and
    // the fill.
    for (int n : {-1, 5, 99}) {
        settextstyle(SMALL_FONT, HORIZ_DIR, 4);
        show_rotation_banner(n);
        SCOPED_TRACE(n);
        expect_text_style(SMALL_FONT, 4);
        EXPECT_EQ(getcolor(), LIGHTBLUE);
        expect_fill(SOLID_FILL, YELLOW);
    }
}

TEST_F(Layout, UnknownBannerLeavesAnEmptyStrip) {
    for (auto draw : {show_projection_banner, show_rotation_banner})
        for (int n : {-1, 5, 99}) {
            SCOPED_TRACE(n);
            setcolor(BLACK);
            // Puts a text on the strip first, so that the unknown number has something to wipe
            // out.
            draw(0);
            draw(n);  // outlined in the light blue that draw(0) left
            expect_empty_strip(LIGHTBLUE);
        }
}

// A new banner refills the whole strip, so nothing of a longer earlier text
// (or one placed further left) survives.
TEST_F(Layout, NewBannerReplacesThePreviousOne) {
    struct Pair {
        void (*first)(int);
        int n1;
        void (*second)(int);
        int n2;
    };
    const Pair pairs[] = {
        {show_projection_banner, 0, show_projection_banner, 1}, {show_projection_banner, 2, show_projection_banner, 3},
        {show_rotation_banner, 2, show_rotation_banner, 0},     {show_rotation_banner, 4, show_rotation_banner, 1},
        {show_projection_banner, 0, show_rotation_banner, 3},   {show_rotation_banner, 2, show_projection_banner, 1},
    };
    for (const auto& p : pairs) {
        cleardevice();
        setcolor(BLACK);
        p.second(p.n2);
        // The reference picture: the second banner on a black screen, with nothing before it.
        const auto alone = strip();

        cleardevice();
        setcolor(BLACK);
        p.first(p.n1);
        const auto first = strip();
        // If both banners looked alike, the comparison below would prove nothing.
        ASSERT_NE(first, alone);
        // The first banner left light blue behind; without this reset the outline would differ
        // from the reference.
        setcolor(BLACK);
        p.second(p.n2);
        EXPECT_EQ(strip(), alone) << p.n1 << " then " << p.n2;
    }
}

}  // namespace
