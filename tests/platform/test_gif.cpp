// The runner's animation: pictures over virtual time in, a GIF out, read back
// with giflib's decoder. Small screens keep the cases readable.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "backends/script/recording.h"
#include "platform/graphics.h"
#include "support/gif_decode.h"

namespace {

constexpr int W = 8, H = 6;

using Picture = std::vector<uint8_t>;

Picture filled(uint8_t colour) { return Picture(W * H, colour); }

Picture with(Picture p, int x, int y, uint8_t colour) {
    p[y * W + x] = colour;
    return p;
}

std::vector<int> delays(const gif_test::Animation& a) {
    std::vector<int> d;
    for (const auto& f : a.frames) d.push_back(f.delay_cs);
    return d;
}

// Records the pictures, each from its time on, and ends at `end`.
gif_test::Animation record(const std::vector<std::pair<uint64_t, Picture>>& pictures, uint64_t end,
                           bool loop = true) {
    script::Recording r(W, H, loop);
    r.start(pictures.at(0).first, pictures[0].second.data());
    for (const auto& [at, picture] : pictures) r.look(at, picture.data());
    return gif_test::decode(r.finish(end));
}

TEST(GifRecordingTest, FileHoldsTheSixteenColoursAndLoopsUnlessToldOnce) {
    for (const bool loop : {true, false}) {
        const auto a = record({{0, filled(WHITE)}}, 1000, loop);
        ASSERT_EQ(a.error, "");
        EXPECT_EQ(a.width, W);
        EXPECT_EQ(a.height, H);
        ASSERT_EQ(a.palette.size(), 16u);
        for (int c = 0; c < 16; ++c) {
            const Rgb rgb = palette_rgb(c);
            EXPECT_EQ(a.palette[c], static_cast<uint32_t>(rgb.r) << 16 | rgb.g << 8 | rgb.b) << c;
        }
        EXPECT_EQ(a.loops, loop);
        ASSERT_EQ(a.frames.size(), 1u);
        EXPECT_FALSE(a.frames[0].local_palette);
        EXPECT_EQ(a.frames[0].disposal, 1);  // left in place under the next frame
        EXPECT_EQ(a.frames[0].screen, filled(WHITE));
    }
}

TEST(GifRecordingTest, DelaysAreTheRoundedRunningTotalSoTheyAddUpExactly) {
    // Each case: the times at which a new picture shows, the end, the delays.
    // A picture replaced before a hundredth of a second counts is dropped; the
    // last one stays even when it showed for no time.
    struct Case {
        std::vector<uint64_t> times;
        uint64_t end;
        std::vector<int> delays;
    } cases[] = {
        {{0, 14, 29, 41}, 100, {1, 2, 1, 6}},
        {{0, 4, 200}, 300, {20, 10}},
        {{0, 5, 9, 16}, 20, {1, 1, 0}},  // 5 rounds up, 9 to the same hundredth
        {{0, 1000}, 1002, {100, 0}},
        {{0}, 0, {0}},
        {{250, 1250}, 3250, {100, 200}},  // times count from the start
    };
    for (const Case& c : cases) {
        std::vector<std::pair<uint64_t, Picture>> pictures;
        for (size_t i = 0; i < c.times.size(); ++i) pictures.push_back({c.times[i], filled(static_cast<uint8_t>(i + 1))});
        const auto a = record(pictures, c.end);
        ASSERT_EQ(a.error, "");
        EXPECT_EQ(delays(a), c.delays) << "ending at " << c.end;
        EXPECT_EQ(a.frames.back().screen, pictures.back().second);
    }
}

TEST(GifRecordingTest, AFrameHoldsOnlyTheChangedRectangle) {
    const Picture black = filled(BLACK);
    const Picture two = with(with(black, 2, 1, RED), 5, 3, GREEN);
    const Picture corner = with(two, 7, 5, BLUE);
    const auto a = record({{0, black}, {100, two}, {200, corner}}, 300);
    ASSERT_EQ(a.frames.size(), 3u);
    const auto rect = [](const gif_test::Frame& f) { return std::vector<int>{f.left, f.top, f.width, f.height}; };
    EXPECT_EQ(rect(a.frames[0]), (std::vector<int>{0, 0, W, H}));
    EXPECT_EQ(rect(a.frames[1]), (std::vector<int>{2, 1, 4, 3}));
    EXPECT_EQ(rect(a.frames[2]), (std::vector<int>{7, 5, 1, 1}));
    EXPECT_EQ(a.frames[1].screen, two);
    EXPECT_EQ(a.frames[2].screen, corner);
}

TEST(GifRecordingTest, APictureBackToTheShownOneBeforeItCountsLengthensTheLastFrame) {
    // The red pixel shows for 2 ms only: the black screen goes on.
    const auto a = record({{0, filled(BLACK)}, {500, with(filled(BLACK), 1, 1, RED)}, {502, filled(BLACK)}}, 1000);
    EXPECT_EQ(delays(a), (std::vector<int>{100}));
}

TEST(GifRecordingTest, ARandomSessionPlaysBackEveryPictureInOrderAndItsTotalTime) {
    std::mt19937 random(12);
    for (int run = 0; run < 20; ++run) {
        std::vector<std::pair<uint64_t, Picture>> pictures{{0, filled(BLACK)}};
        uint64_t t = 0;
        for (int i = 0; i < 30; ++i) {
            Picture p = pictures.back().second;
            for (int n = random() % 4; n >= 0; --n) p[random() % p.size()] = static_cast<uint8_t>(random() % 16);
            t += random() % 3 == 0 ? random() % 10 : random() % 3000;
            pictures.push_back({t, p});
        }
        const uint64_t end = t + random() % 2000;
        const auto a = record(pictures, end);
        ASSERT_EQ(a.error, "");
        EXPECT_EQ(a.total_cs(), static_cast<long>((end + 5) / 10));
        EXPECT_EQ(a.frames.back().screen, pictures.back().second);
        size_t next = 0;
        for (const auto& f : a.frames) {
            while (next < pictures.size() && pictures[next].second != f.screen) ++next;
            ASSERT_LT(next, pictures.size()) << "run " << run << ": a frame shows no picture of the session";
        }
    }
}

TEST(GifRecordingTest, AStretchLongerThanOneFrameCanHoldGoesOnInOnePixelFrames) {
    const Picture a = with(filled(CYAN), 0, 0, YELLOW);
    const Picture b = filled(BROWN);
    const auto g = record({{0, a}, {1400000, b}}, 1400500);  // 1400 s, then half a second
    EXPECT_EQ(delays(g), (std::vector<int>{65535, 65535, 8930, 50}));
    ASSERT_EQ(g.frames.size(), 4u);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(g.frames[i].width * g.frames[i].height, 1);
        EXPECT_EQ(g.frames[i].screen, a);
    }
}

TEST(GifRecordingTest, StoppedStretchesAreLeftOut) {
    const Picture a = filled(RED), b = filled(GREEN);
    {
        // The same picture on both sides of a stop: one frame for both stretches.
        script::Recording r(W, H, true);
        r.start(0, a.data());
        r.stop(1000);
        r.look(3000, b.data());  // not recording
        r.start(9000, a.data());
        const auto g = gif_test::decode(r.finish(9500));
        EXPECT_EQ(delays(g), (std::vector<int>{150}));
    }
    {
        // A new picture at the restart, and a program that ends while stopped.
        script::Recording r(W, H, true);
        r.start(100, a.data());
        r.stop(1100);
        r.start(5000, b.data());
        r.stop(5500);
        const auto g = gif_test::decode(r.finish(8000));
        EXPECT_EQ(delays(g), (std::vector<int>{100, 50}));
        EXPECT_EQ(g.frames.back().screen, b);
    }
    {
        script::Recording r(W, H, true);
        EXPECT_TRUE(r.finish(100).empty());
    }
}

TEST(GifRecordingTest, TheSameSessionGivesTheSameBytes) {
    const auto bytes = [] {
        script::Recording r(W, H, true);
        r.start(0, filled(BLACK).data());
        r.look(120, with(filled(BLACK), 3, 3, WHITE).data());
        return r.finish(400);
    };
    const std::vector<uint8_t> first = bytes();
    EXPECT_EQ(std::string(first.begin(), first.begin() + 6), "GIF89a");
    EXPECT_EQ(first, bytes());
}

}  // namespace
