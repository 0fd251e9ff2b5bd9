// Animated GIF encoding of colour-number frames, written as they come into a
// growing output file (put in place whole at the end), or built in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class GrowingFile;
}

namespace script {

// A rectangle of the screen, in pixels.
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const Rect&) const = default;
};

// The longest a single GIF frame can be shown: 65535 hundredths of a second.
constexpr unsigned GIF_MAX_DELAY_CS = 65535;

// Writes a GIF89a of width x height with the 16 display colours as its one
// global palette (colour numbers go in unchanged, so the frames are lossless). Each
// frame covers a rectangle of the screen and is left in place under the next
// one, so a frame need only hold what changed. Throws std::runtime_error when
// the encoder or the file fails; an allocation that fails inside the encoder
// goes to the program's new-handler, as a failed new would.
class GifWriter {
public:
    // loop: the animation repeats forever; otherwise it plays once and stays
    // on its last frame. file: an open file the bytes go to as they are
    // made; without one they are kept in memory.
    GifWriter(int width, int height, bool loop, platform::GrowingFile* file = nullptr);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // pixels: the rectangle's colour numbers, row-major, rect.width per row.
    // delay_cs at most GIF_MAX_DELAY_CS.
    void put_frame(const Rect& rect, const uint8_t* pixels, unsigned delay_cs);
    // Closes the stream and hands over the file's bytes (none when they went
    // to a file, which the caller then commits); the writer takes no more
    // frames after this.
    std::vector<uint8_t> finish();

    struct Stream;  // the encoder and where its bytes go

private:
    std::unique_ptr<Stream> stream_;
    int width_, height_;
};

}  // namespace script
