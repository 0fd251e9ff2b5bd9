// When a real-time backend shows a frame and when a poll counts as idle.
#include <gtest/gtest.h>

#include "platform/frame_pacing.h"
#include "platform/graphics.h"

namespace {

class FramePacing : public ::testing::Test {
protected:
    void SetUp() override {
        int gd = DETECT, gm = 0;
        initgraph(&gd, &gm, "");
        frame_pacing::reset();
        frame_pacing::turn(0);
    }
    static void draw() { putpixel(5, 5, getpixel(5, 5) == RED ? GREEN : RED); }
};

constexpr frame_pacing::Policy THROTTLED{16, 1, 0, 0};
constexpr frame_pacing::Policy UNLIMITED{0, 10, 12, 16};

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
}

TEST_F(FramePacing, BusyUntilTheNextTurnAfterEventsOrDrawing) {
    EXPECT_FALSE(frame_pacing::busy());
    frame_pacing::note_events(true);
    frame_pacing::note_events(false);  // a later empty take does not undo it
    EXPECT_TRUE(frame_pacing::busy());
    frame_pacing::turn(5);
    EXPECT_FALSE(frame_pacing::busy());
    draw();
    EXPECT_TRUE(frame_pacing::busy());
    EXPECT_DOUBLE_EQ(frame_pacing::since_turn(17.5), 12.5);
    frame_pacing::turn(20);
    EXPECT_FALSE(frame_pacing::busy());
}

}  // namespace
