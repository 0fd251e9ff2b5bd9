// The runner's animation: pictures over virtual time in, a GIF out, read back
// with giflib's decoder. Small screens keep the cases readable.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <vector>

#include "backends/script/png_writer.h"
#include "backends/script/recording.h"
#include "platform/graphics.h"
#include "platform/output_file.h"
#include "support/gif_decode.h"
#include "support/sanitizer.h"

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
gif_test::Animation record(const std::vector<std::pair<uint64_t, Picture>>& pictures, uint64_t end, bool loop = true) {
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
        {{0, 14, 29, 41}, 100, {1, 2, 1, 6}}, {{0, 4, 200}, 300, {20, 10}},
        {{0, 5, 9, 16}, 20, {1, 1, 0}},  // 5 rounds up, 9 to the same hundredth
        {{0, 1000}, 1002, {100, 0}},          {{0}, 0, {0}},
        {{250, 1250}, 3250, {100, 200}},  // times count from the start
    };
    for (const Case& c : cases) {
        std::vector<std::pair<uint64_t, Picture>> pictures;
        for (size_t i = 0; i < c.times.size(); ++i)
            pictures.push_back({c.times[i], filled(static_cast<uint8_t>(i + 1))});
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

// The animation goes to its file as it is recorded: the temporary beside the
// name grows frame by frame (what is held in memory stays a buffer's worth),
// and only the commit puts the whole file under its name.
TEST(GifRecordingTest, AFileRecordingIsWrittenAsItGoes) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("hulldemo-gif-stream-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto temporary_size = [&] {
        uintmax_t size = 0;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".tmp") size += e.file_size();
        return size;
    };
    constexpr int SW = 640, SH = 480;
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> colour(0, 15);
    std::vector<uint8_t> noise(SW * SH);
    platform::GrowingFile file;
    ASSERT_EQ(file.open((dir / "a.gif").string()), "");
    script::Recording r(SW, SH, true, &file);
    std::vector<std::vector<uint8_t>> pictures;
    uintmax_t last = 0;
    for (int i = 0; i < 6; ++i) {
        for (uint8_t& p : noise) p = static_cast<uint8_t>(colour(gen));
        pictures.push_back(noise);
        if (i == 0)
            r.start(0, noise.data());
        else
            r.look(100u * i, noise.data());
        // A frame of noise is far larger than the file's buffer: each one
        // but the newest (held back a step) is on disk by now.
        if (i >= 2) {
            EXPECT_GT(temporary_size(), last + 64 * 1024) << "frame " << i;
            last = temporary_size();
        }
    }
    EXPECT_FALSE(fs::exists(dir / "a.gif"));
    EXPECT_TRUE(r.finish(700).empty());
    ASSERT_EQ(file.commit(), "");
    EXPECT_EQ(temporary_size(), 0u);
    const auto a = gif_test::decode_file((dir / "a.gif").string());
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(a.frames.size(), pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) EXPECT_EQ(a.frames[i].screen, pictures[i]) << i;
    fs::remove_all(dir);
}

// The encoders' libraries allocate with malloc; when that fails they end
// the way a failed new does, through the program's new-handler, instead of
// an error of their own. Each case runs in a child whose heap is used up
// down to pieces of 16 KiB, which leaves room for the small records around
// the encoder but not for its tables (zlib's window, giflib's hash table of
// 32 KiB); the handler ends the child with status 3.
std::vector<uint8_t> png_bytes;  // built before the heap is used up

TEST(EncoderMemoryTest, AFailedAllocationInsideAnEncoderGoesToTheNewHandler) {
    if (kUnderAddressSanitizer) GTEST_SKIP() << "the sanitizer's allocator reports failed allocations itself";
    const auto in_starved_child = [](void (*body)()) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::set_new_handler([] { _exit(3); });
            rlimit lim{};
            ::getrlimit(RLIMIT_AS, &lim);
            lim.rlim_cur = 512u << 20;
            if (::setrlimit(RLIMIT_AS, &lim) != 0) _exit(98);
            for (size_t size = 1 << 20; size >= 16 * 1024; size /= 2)
                for (void* kept = std::malloc(size); kept != nullptr; kept = std::malloc(size))
                    asm volatile("" ::"r"(kept));
            body();
            _exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    struct Case {
        const char* what;
        void (*body)();
    } cases[] = {
        {"PNG",
         [] {
             static const uint8_t pixels[64 * 48] = {};
             if (!script::encode_png(pixels, 64, 48, png_bytes)) _exit(4);
         }},
        {"GIF",
         [] {
             try {
                 script::GifWriter writer(64, 48, true);
             } catch (const std::exception&) {
                 _exit(4);
             }
         }},
    };
    for (const Case& c : cases) EXPECT_EQ(in_starved_child(c.body), 3) << c.what;
}

}  // namespace
