// When a real-time backend shows a frame and when a poll counts as idle.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core.h"
#include "platform/frame_pacing.h"
#include "platform/graphics.h"

namespace {

class FramePacing : public ::testing::Test {
protected:
    void SetUp() override {
        int gd = DETECT, gm = 0;
        initgraph(&gd, &gm, "");
        platform::reset_core();
        frame_pacing::turn(0);
    }
    static void draw() { putpixel(5, 5, getpixel(5, 5) == RED ? GREEN : RED); }
};

constexpr frame_pacing::Policy THROTTLED{16, 0, 4, 100, true};
constexpr frame_pacing::Policy UNLIMITED{0, 12, 4, 250, true};

TEST_F(FramePacing, ShowsOnlyAChangedFrameAndAtMostOnceAFrameUnlessForced) {
    // A fresh display shows, changed or not.
    EXPECT_TRUE(frame_pacing::show_due(THROTTLED, 100, false));
    frame_pacing::shown(100, true);
    EXPECT_FALSE(frame_pacing::show_due(THROTTLED, 200, true)) << "nothing changed";

    draw();
    EXPECT_FALSE(frame_pacing::show_due(THROTTLED, 110, false)) << "within the frame";
    EXPECT_TRUE(frame_pacing::show_due(THROTTLED, 110, true)) << "about to block";
    EXPECT_TRUE(frame_pacing::show_due(THROTTLED, 116, false));
    EXPECT_TRUE(frame_pacing::show_due(UNLIMITED, 101, false));
    frame_pacing::shown(116, true);
    EXPECT_FALSE(frame_pacing::show_due(THROTTLED, 140, false));

    // A display that lost its picture shows again without a change.
    frame_pacing::mark_dirty();
    EXPECT_TRUE(frame_pacing::show_due(THROTTLED, 140, false));
    frame_pacing::shown(140, true);
    EXPECT_FALSE(frame_pacing::show_due(THROTTLED, 180, false));
}

TEST_F(FramePacing, APictureThatCouldNotBeUpdatedStaysDue) {
    frame_pacing::shown(100, true);
    draw();
    frame_pacing::shown(120, false);
    EXPECT_FALSE(frame_pacing::show_due(THROTTLED, 130, false)) << "still paced";
    EXPECT_TRUE(frame_pacing::show_due(THROTTLED, 136, false));
    // A display that lost its picture, and then could not be shown, has
    // still lost it, though the frame buffer is the one shown before.
    frame_pacing::shown(136, true);
    frame_pacing::mark_dirty();
    frame_pacing::shown(140, false);
    EXPECT_TRUE(frame_pacing::show_due(THROTTLED, 160, false)) << "the exposed display";
    EXPECT_TRUE(frame_pacing::show_due(THROTTLED, 141, true));
    frame_pacing::shown(160, true);
    EXPECT_FALSE(frame_pacing::show_due(THROTTLED, 200, true));
}

// Each step is one input query (with events or not, after drawing or not),
// or events taken in or a delay between queries; the program waits from the fourth idle
// query in a row on, and anything new starts the count again.
TEST_F(FramePacing, WaitsAfterARunOfIdleQueries) {
    enum Step { IDLE, EVENTS, DRAWN, EVENTS_BETWEEN, DELAY };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<bool> waiting;  // after each query
    };
    const Case cases[] = {
        {"a run of idle queries", {IDLE, IDLE, IDLE, IDLE, IDLE}, {false, false, false, true, true}},
        {"an event restarts the run",
         {IDLE, IDLE, IDLE, IDLE, EVENTS, IDLE, IDLE, IDLE, IDLE},
         {false, false, false, true, false, false, false, false, true}},
        {"drawing restarts it",
         {IDLE, IDLE, IDLE, DRAWN, IDLE, IDLE, IDLE},
         {false, false, false, false, false, false, false}},
        {"so do events taken in while waiting",
         {IDLE, IDLE, IDLE, IDLE, EVENTS_BETWEEN, IDLE, IDLE, IDLE, IDLE},
         {false, false, false, true, false, false, false, true}},
        // A play polls twice between delays of its own: never waiting.
        {"and a delay",
         {IDLE, IDLE, DELAY, IDLE, IDLE, DELAY, IDLE, IDLE, DELAY, IDLE, IDLE},
         {false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::reset_core();
        std::vector<bool> seen;
        for (Step step : c.steps) {
            if (step == EVENTS_BETWEEN || step == DELAY) {
                if (step == DELAY)
                    frame_pacing::delayed();
                else
                    frame_pacing::note_events(true);
                continue;
            }
            if (step == DRAWN) draw();
            seen.push_back(frame_pacing::waiting(UNLIMITED, step == EVENTS));
        }
        EXPECT_EQ(seen, c.waiting);
    }
    // The page's turns: the time since the last one.
    frame_pacing::turn(5);
    EXPECT_DOUBLE_EQ(frame_pacing::since_turn(17.5), 12.5);
}

}  // namespace
