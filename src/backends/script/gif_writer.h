// Animated GIF encoding of colour-number frames, built in memory so that the
// caller writes the file whole or not at all.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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
// the encoder fails.
class GifWriter {
public:
    // loop: the animation repeats forever; otherwise it plays once and stays
    // on its last frame.
    GifWriter(int width, int height, bool loop);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // pixels: the rectangle's colour numbers, row-major, rect.width per row.
    // delay_cs at most GIF_MAX_DELAY_CS.
    void put_frame(const Rect& rect, const uint8_t* pixels, unsigned delay_cs);
    // Closes the stream and hands over the file's bytes; the writer takes no
    // more frames after this.
    std::vector<uint8_t> finish();

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
    int width_, height_;
};

}  // namespace script
