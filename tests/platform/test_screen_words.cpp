// The small texts kept for a page: which texts count, and when a text is
// gone from the screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "platform/screen_words.h"
#include "support/screen_fixture.h"

namespace {

// Draws texts with the graphics calls and checks which of them screen_words still holds, as lines
// of x, y, colour and text in reading order. take_changed reports only what changed since it was
// last asked, so the tests ask once to use up old changes and then again after the step under
// test.
class ScreenWords : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::string ignored;
        // Uses up any change left from setting up the screen.
        screen_words::take_changed(ignored);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    }
    // The texts now, or "unchanged".
    static std::string words() {
        std::string text;
        return screen_words::take_changed(text) ? text : "unchanged";
    }
};

TEST_F(ScreenWords, SmallTextsInReadingOrderLargeOnesLeftOut) {
    setcolor(YELLOW);
    outtextxy(300, 120, "second");
    outtextxy(220, 100, "first");
    // Size 3 of the same font and the triplex font at size 1 must both stay out of the list.
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
    outtextxy(220, 200, "large");
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
    outtextxy(220, 300, "stroked");
    EXPECT_EQ(words(), "220\t100\t14\tfirst\n300\t120\t14\tsecond\n");
    EXPECT_EQ(words(), "unchanged");
}

TEST_F(ScreenWords, GoneWhenCoveredClearedOrWrittenOver) {
    struct Case {
        const char* what;
        void (*act)();
        const char* left;
    };
    const Case cases[] = {
        {"a bar over the first", [] { bar3d(210, 95, 400, 112, 0, 0); }, "220\t150\t15\tkept\n"},
        {"a bar over its edge keeps it", [] { bar3d(210, 95, 235, 112, 0, 0); }, "unchanged"},
        {"a text over it", [] { outtextxy(228, 100, "status two"); }, "228\t100\t15\tstatus two\n220\t150\t15\tkept\n"},
        {"the screen cleared", [] { cleardevice(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardevice();
        setcolor(WHITE);
        outtextxy(220, 100, "status one");
        outtextxy(220, 150, "kept");
        // Takes the two new texts, so the next call reports the effect of act alone.
        words();
        c.act();
        EXPECT_EQ(words(), c.left);
    }
}

}  // namespace
