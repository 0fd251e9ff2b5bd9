// The runner's GIF recording, read back with giflib: frames, delays against
// the script's virtual times, pictures against the PNG shots of the same
// moments, looping, record start / stop, and refused outputs.
#include <png.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/gif_decode.h"

namespace fs = std::filesystem;

namespace {

constexpr int W = 640, H = 480;
using Rgb = std::vector<unsigned char>;  // W * H * 3

struct Frame {
    // In hundredths of a second, so 320 stands for 3 200 ms of virtual time.
    int delay_cs;
    int left, top, width, height;
};

// frames and pictures run in parallel: read_gif pushes one entry to both for each decoded frame,
// and at_ms relies on the shared index.
struct Gif {
    std::vector<Frame> frames;
    std::vector<Rgb> pictures;  // the whole picture after each frame
    bool loops = false;
    int total_cs() const {
        int t = 0;
        for (const Frame& f : frames) t += f.delay_cs;
        return t;
    }
    // The picture shown at virtual time ms from the start of the recording.
    const Rgb& at_ms(int ms) const {
        // t is the moment at which frame i gives way to the next, so a frame covers its start but
        // not its end. With a boundary at 190 cs, 1 899 ms becomes 189 and still gets the earlier
        // picture, while 1 900 ms becomes 190 and gets the next.
        int t = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            t += frames[i].delay_cs;
            if (ms / 10 < t) return pictures[i];
        }
        // A time at or past the end gets the last picture. The recording must have at least one
        // frame, which is why callers assert on the frame count first.
        return pictures.back();
    }
};

Gif read_gif(const fs::path& path) {
    const gif_test::Animation a = gif_test::decode_file(path.string());
    // The checks here are EXPECT, not ASSERT, because a fatal gtest assertion needs a function
    // returning void. Decoding therefore goes on after a mismatch.
    EXPECT_EQ(a.error, "") << path;
    EXPECT_EQ(a.width, W);
    EXPECT_EQ(a.height, H);
    EXPECT_EQ(a.palette.size(), 16u);
    Gif out;
    out.loops = a.loops;
    for (const gif_test::Frame& f : a.frames) {
        EXPECT_EQ(f.transparent, NO_TRANSPARENT_COLOR);
        EXPECT_FALSE(f.local_palette) << "one global palette";
        out.frames.push_back({f.delay_cs, f.left, f.top, f.width, f.height});
        Rgb rgb(W * H * 3);
        for (int p = 0; p < W * H; ++p) {
            // The palette entry packs a colour as 0xRRGGBB, and each cast keeps the low byte of
            // the shifted value. at() throws on an index outside the palette instead of reading
            // past it.
            const uint32_t c = a.palette.at(f.screen[p]);
            rgb[p * 3] = static_cast<unsigned char>(c >> 16);
            rgb[p * 3 + 1] = static_cast<unsigned char>(c >> 8);
            rgb[p * 3 + 2] = static_cast<unsigned char>(c);
        }
        out.pictures.push_back(std::move(rgb));
    }
    return out;
}

Rgb read_png(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Rgb rgb;
    // An unreadable file records a failure and gives an empty picture, so the test fails even
    // where the caller expects two pictures to differ.
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << "cannot read " << path;
        return rgb;
    }
    // Must be set before PNG_IMAGE_SIZE, which computes the buffer size from the format.
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << path;
    return rgb;
}

// A file that cannot be opened reads as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

class GifTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::path(HULLDEMO_BINARY_DIR) / "gif-test" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Cleared before the test and not after it: leftovers of an earlier run cannot satisfy a
        // check, and the outputs stay for inspection.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Runs the runner on the script text; returns its exit status.
    int run(const std::string& script, const std::string& args, std::string* err = nullptr) {
        // The temporary stream is destroyed at the end of this statement, which writes out and
        // closes the script before the runner opens it.
        std::ofstream(dir / "s.script") << script;
        // args is left unquoted so that the shell splits it into options, and after the cd
        // relative paths in it resolve inside dir.
        const std::string cmd =
            "cd '" + dir.string() + "' && '" HULLDEMO_RUNNER "' " + args + " s.script >out.txt 2>err.txt </dev/null";
        const int status = std::system(cmd.c_str());
        if (err != nullptr) *err = slurp(dir / "err.txt");
        // -1 matches none of the statuses the tests expect, so an abnormal end fails them.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// The cube chosen, the first view, then the perspective view: 3 200 ms.
const char* const SESSION =
    "clock 77\nshot first\nwait 500\nmove 150 45\nwait 300\nclick\nwait 300\nmove 400 300\n"
    "wait 700\nshot middle\nwait 100\nmove 100 240\nwait 300\nclick\nwait 1000\nshot last\n";

TEST_F(GifTest, FramesDelaysAndPicturesFollowTheRun) {
    ASSERT_EQ(run(SESSION, "--out out --gif run.gif"), 0);
    const Gif gif = read_gif(dir / "run.gif");
    ASSERT_GE(gif.frames.size(), 3u);
    EXPECT_TRUE(gif.loops);
    EXPECT_EQ(gif.total_cs(), 320) << "the recording lasts as long as the run";
    EXPECT_EQ(gif.frames.front().width * gif.frames.front().height, W * H) << "the first frame is whole";
    for (size_t i = 1; i < gif.frames.size(); ++i) {
        EXPECT_GT(gif.frames[i].delay_cs, 0) << i;
        EXPECT_LT(gif.frames[i].width * gif.frames[i].height, W * H) << "frame " << i << " holds only what changed";
    }
    EXPECT_EQ(gif.pictures.front(), read_png(dir / "out/first.png"));
    EXPECT_EQ(gif.at_ms(1800), read_png(dir / "out/middle.png")) << "the picture shown at the shot's moment";
    EXPECT_EQ(gif.at_ms(1899), read_png(dir / "out/middle.png")) << "until the move at 1 900 ms";
    EXPECT_NE(gif.at_ms(1900), read_png(dir / "out/middle.png")) << "which lights a button";
    EXPECT_EQ(gif.pictures.back(), read_png(dir / "out/last.png"));
    EXPECT_EQ(gif.pictures.back(), read_png(dir / "out/final.png"));

    // Kept in memory because the next two runs write to the same run.gif.
    const std::string first = slurp(dir / "run.gif");
    ASSERT_EQ(run(SESSION, "--out out2 --gif run.gif --gif-once"), 0);
    EXPECT_FALSE(read_gif(dir / "run.gif").loops);
    ASSERT_EQ(run(SESSION, "--out out2 --gif run.gif"), 0);
    EXPECT_EQ(slurp(dir / "run.gif"), first) << "the same script gives the same file";
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().rfind(".run.gif", 0), std::string::npos) << "temporary file left";
}

TEST_F(GifTest, RecordStartAndStopChooseTheParts) {
    // Recording starts at 1 300 ms and stops 500 + 400 + 600 = 1 500 ms later. The long wait and
    // the move after the stop would show up in the length or the last picture if they were
    // recorded.
    const std::string script =
        "clock 77\nwait 500\nmove 150 45\nwait 300\nclick\nwait 300\nmove 400 300\nwait 200\n"
        "record start\nshot start\nwait 500\nmove 100 240\nwait 400\nclick\nwait 600\nshot stop\nrecord stop\n"
        "wait 5000\nmove 100 40\nwait 300\n";
    ASSERT_EQ(run(script, "--out out --gif part.gif"), 0);
    const Gif gif = read_gif(dir / "part.gif");
    ASSERT_GE(gif.frames.size(), 2u);
    EXPECT_EQ(gif.total_cs(), 150) << "only the 1 500 ms between start and stop";
    EXPECT_EQ(gif.pictures.front(), read_png(dir / "out/start.png"));
    EXPECT_EQ(gif.pictures.back(), read_png(dir / "out/stop.png"));
    EXPECT_NE(gif.pictures.back(), read_png(dir / "out/final.png")) << "nothing after the stop";
}

TEST_F(GifTest, LongStillStretchesKeepTheirLength) {
    // The prompt left alone for 1 400 s: longer than one frame can show.
    ASSERT_EQ(run("clock 77\nmove 450 45\nwait 100\nclick\nwait 1400000\nshot still\n", "--out out --gif long.gif"), 0);
    const Gif gif = read_gif(dir / "long.gif");
    // 100 ms and 1 400 000 ms make 140 010 cs. Two frames of at most 65 535 cs reach only 131 070,
    // so at least three are needed.
    EXPECT_EQ(gif.total_cs(), 140010);
    for (const Frame& f : gif.frames) EXPECT_LE(f.delay_cs, 65535);
    EXPECT_EQ(gif.pictures.back(), read_png(dir / "out/still.png"));
}

TEST_F(GifTest, UnwritablePathsAreRefusedBeforeTheProgramStarts) {
    fs::create_directories(dir / "adir");
    // The link's target does not exist, so a runner that followed the link would create
    // victim.txt, which is checked for after the loop.
    fs::create_symlink("victim.txt", dir / "link.gif");
    ASSERT_EQ(::mkfifo((dir / "fifo.gif").c_str(), 0644), 0);
    // The last path treats a regular file as a directory; run() writes s.script before the runner
    // starts, so it exists by then.
    for (const char* path : {"no/such/dir/x.gif", "adir", "link.gif", "fifo.gif", "s.script/x.gif"}) {
        std::string err;
        EXPECT_EQ(run(SESSION, std::string("--out out --gif ") + path, &err), 2) << path;
        EXPECT_NE(err.find("cannot write"), std::string::npos) << path << ": " << err;
        EXPECT_FALSE(fs::exists(dir / "out")) << path << ": the program ran";
    }
    EXPECT_FALSE(fs::exists(dir / "victim.txt"));
    std::string err;
    EXPECT_EQ(run(SESSION, "--gif-once", &err), 2);
    EXPECT_NE(err.find("--gif-once goes with --gif"), std::string::npos) << err;
}

TEST_F(GifTest, ARecordStopWithoutStartIsAScriptErrorWithItsLine) {
    std::string err;
    EXPECT_EQ(run("move 1 1\nwait 10\nrecord stop\n", "--out out --gif x.gif", &err), 2);
    // The 3 is the script line holding the record stop. The missing out directory below shows that
    // the error comes before anything is run.
    EXPECT_NE(err.find("s.script:3: record stop without record start"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_FALSE(fs::exists(dir / "x.gif"));
}

TEST_F(GifTest, AProgramThatEndsByItselfKeepsItsAnimationToItsEnd) {
    // EXIT, the farewell, a key at 60.4 s: the farewell is the last frame.
    const char* script =
        "wait 50\nmove 100 40\nwait 50\nclick\nwait 100\nmove 100 430\nwait 100\nclick\nwait 100\n"
        "move 400 300\nwait 60000\nshot farewell\nkey q\n";
    // The waits add up to 400 ms before the long one and 60 400 ms with it, hence the 6 040 cs
    // expected below.
    ASSERT_EQ(run(script, "--out out --gif end.gif"), 0);
    EXPECT_FALSE(fs::exists(dir / "out/final.png"));
    const Gif gif = read_gif(dir / "end.gif");
    // Fatal, since back() on an empty list of pictures would be undefined.
    ASSERT_FALSE(gif.frames.empty());
    EXPECT_EQ(gif.total_cs(), 6040);
    EXPECT_EQ(gif.pictures.back(), read_png(dir / "out/farewell.png"));
}

}  // namespace
