// Reads an animated GIF back with giflib's decoder: each frame's rectangle
// and delay, and the whole picture a viewer shows once it is drawn.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gif_test {

// The rectangle and the control values belong to this image alone, while screen always has the
// size of the whole animation and holds palette indices, not colours.
struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    int delay_cs = -1;  // -1: no graphics control block
    int disposal = -1;
    int transparent = NO_TRANSPARENT_COLOR;
    bool local_palette = false;
    std::vector<uint8_t> screen;  // the whole picture after this frame
};

struct Animation {
    std::string error;  // empty when the file decoded
    int width = 0, height = 0;
    std::vector<uint32_t> palette;  // the global one, as 0xRRGGBB
    bool loops = false;             // application extension, repeat forever
    std::vector<Frame> frames;

    // The sum is a playing time only when every frame has a graphics control block, since a frame
    // without one adds its -1.
    long total_cs() const {
        long t = 0;
        for (const Frame& f : frames) t += f.delay_cs;
        return t;
    }
};

// A read position over bytes it does not own; the vector has to outlive the giflib handle.
struct Input {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

// giflib's read callback, which finds its Input in UserData. Near the end it gives fewer bytes
// than asked for: with 10 bytes and at 8, a request for 4 copies 2 and returns 2, and the next
// returns 0.
inline int read_input(GifFileType* gif, GifByteType* to, int length) {
    auto* in = static_cast<Input*>(gif->UserData);
    const size_t n = std::min(static_cast<size_t>(length), in->bytes->size() - in->at);
    std::memcpy(to, in->bytes->data() + in->at, n);
    in->at += n;
    return static_cast<int>(n);
}

inline Animation decode(const std::vector<uint8_t>& bytes) {
    Animation a;
    int error = 0;
    Input in{&bytes};
    GifFileType* gif = DGifOpen(&in, read_input, &error);
    if (gif == nullptr) {
        a.error = std::string("open: ") + GifErrorString(error);
        return a;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        a.error = std::string("read: ") + GifErrorString(gif->Error);
        // The message is built before this call because closing frees gif, and gif->Error with it.
        DGifCloseFile(gif, &error);
        return a;
    }
    a.width = gif->SWidth;
    a.height = gif->SHeight;
    if (gif->SColorMap != nullptr)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType c = gif->SColorMap->Colors[i];
            a.palette.push_back(static_cast<uint32_t>(c.Red) << 16 | c.Green << 8 | c.Blue);
        }
    // giflib keeps extensions that precede the first image with that image.
    const auto is_loop = [](const ExtensionBlock* blocks, int count) {
        // The loop extension spans two neighbouring blocks, the application's name and then its
        // data, so the search stops one short of the end. Data 1, 0, 0 means forever; 1, 3, 0 is a
        // finite count and does not match.
        for (int i = 0; i + 1 < count; ++i)
            if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(blocks[i].Bytes), 11) == "NETSCAPE2.0" &&
                blocks[i + 1].ByteCount == 3 && blocks[i + 1].Bytes[0] == 1 && blocks[i + 1].Bytes[1] == 0 &&
                blocks[i + 1].Bytes[2] == 0)
                return true;
        return false;
    };
    a.loops = is_loop(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    // Kept across the loop below, so each image is drawn over what the earlier ones left.
    std::vector<uint8_t> screen(static_cast<size_t>(a.width) * a.height, 0);
    for (int n = 0; n < gif->ImageCount; ++n) {
        const SavedImage& image = gif->SavedImages[n];
        a.loops = a.loops || is_loop(image.ExtensionBlocks, image.ExtensionBlockCount);
        Frame f;
        f.left = image.ImageDesc.Left;
        f.top = image.ImageDesc.Top;
        f.width = image.ImageDesc.Width;
        f.height = image.ImageDesc.Height;
        f.local_palette = image.ImageDesc.ColorMap != nullptr;
        GraphicsControlBlock gcb{};
        // Without a control block this call fails and the frame keeps its -1 defaults.
        if (DGifSavedExtensionToGCB(gif, n, &gcb) == GIF_OK) {
            f.delay_cs = gcb.DelayTime;
            f.disposal = gcb.DisposalMode;
            f.transparent = gcb.TransparentColor;
        }
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const int sx = f.left + x, sy = f.top + y;
                // Clips to the screen. With a screen 10 wide, an image at left 8 and 4 wide keeps
                // columns 8 and 9; unclipped, the other two would land in the next row.
                if (sx < a.width && sy < a.height)
                    screen[static_cast<size_t>(sy) * a.width + sx] =
                        image.RasterBits[static_cast<size_t>(y) * f.width + x];
            }
        f.screen = screen;
        a.frames.push_back(std::move(f));
    }
    DGifCloseFile(gif, &error);
    return a;
}

// A path that cannot be opened gives an empty vector, which decode then reports as an "open: "
// error.
inline std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

inline Animation decode_file(const std::string& path) { return decode(read_bytes(path)); }

}  // namespace gif_test
