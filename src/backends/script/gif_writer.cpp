/*
 * Encodes colour-number frames through giflib, which hands its output in pieces to append; from
 * there the bytes go to the caller's file or into a vector. The constructor writes the header, the
 * palette and, if asked, the loop extension; then come the put_frame calls and a single finish,
 * after which a call of either throws. giflib's result codes pass through check into fail, which
 * throws, except that a failed allocation goes to allocation_failed.
 */
#include "backends/script/gif_writer.h"

#include <gif_lib.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "backends/script/allocation_failed.h"
#include "platform/graphics.h"
#include "platform/output_file.h"

namespace script {

// giflib keeps this object's address as its UserData, so it lives behind a unique_ptr and does not
// move. The file is borrowed and must outlive the stream, because closing still writes to it.
struct GifWriter::Stream {
    GifFileType* gif = nullptr;
    std::vector<uint8_t> bytes;
    platform::GrowingFile* file = nullptr;  // where the bytes go, when not to `bytes`

    // Covers a writer dropped without finish; bytes is still alive here, because members are
    // destroyed after this body.
    ~Stream() { close(); }
    // True when giflib flushed and closed without an error.
    bool close() {
        if (gif == nullptr) return true;
        int error = 0;
        const bool ok = EGifCloseFile(gif, &error) == GIF_OK;
        gif = nullptr;
        return ok;
    }
};

namespace {

int append(GifFileType* gif, const GifByteType* data, int length) {
    auto* stream = static_cast<GifWriter::Stream*>(gif->UserData);
    if (stream->file == nullptr) {
        stream->bytes.insert(stream->bytes.end(), data, data + length);
        return length;
    }
    // A short count makes giflib report a failed write.
    return stream->file->append(std::string_view(reinterpret_cast<const char*>(data), static_cast<size_t>(length)))
               ? length
               : 0;
}

[[noreturn]] void fail(const char* what, int error) {
    if (error == E_GIF_ERR_NOT_ENOUGH_MEM) allocation_failed();
    const char* why = GifErrorString(error);
    throw std::runtime_error(std::string("GIF encoder: ") + what + ": " + (why != nullptr ? why : "failed"));
}

void check(GifFileType* gif, int result, const char* what) {
    if (result != GIF_OK) fail(what, gif->Error);
}

// The application extension that makes a viewer repeat the animation; a
// repeat count of 0 means forever.
void put_loop_forever(GifFileType* gif) {
    static const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType repeat[] = {1, 0, 0};
    check(gif, EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "loop extension");
    check(gif, EGifPutExtensionBlock(gif, sizeof app, app), "loop extension");
    check(gif, EGifPutExtensionBlock(gif, sizeof repeat, repeat), "loop extension");
    check(gif, EGifPutExtensionTrailer(gif), "loop extension");
}

}  // namespace

GifWriter::GifWriter(int width, int height, bool loop, platform::GrowingFile* file)
    : stream_(std::make_unique<Stream>()), width_(width), height_(height) {
    stream_->file = file;
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        throw std::runtime_error("GIF encoder: bad screen size");
    int error = 0;
    stream_->gif = EGifOpen(stream_.get(), append, &error);
    if (stream_->gif == nullptr) fail("open", error);
    GifFileType* gif = stream_->gif;
    // The header goes out with the screen descriptor, so the version must be chosen before it; the
    // extensions used here need 89a.
    EGifSetGifVersion(gif, true);

    GifColorType colours[16];
    for (int i = 0; i < 16; ++i) {
        const Rgb rgb = palette_rgb(i);
        colours[i] = GifColorType{rgb.r, rgb.g, rgb.b};
    }
    ColorMapObject* map = GifMakeMapObject(16, colours);
    if (map == nullptr) allocation_failed();
    // The screen descriptor keeps its own copy of the map.
    const int put = EGifPutScreenDesc(gif, width, height, 4, 0, map);
    // Freed before the result is checked, so a throw does not leak the map.
    GifFreeMapObject(map);
    check(gif, put, "screen descriptor");
    if (loop) put_loop_forever(gif);
}

// Defined here because unique_ptr needs the complete Stream to delete it.
GifWriter::~GifWriter() = default;

void GifWriter::put_frame(const Rect& rect, const uint8_t* pixels, unsigned delay_cs) {
    GifFileType* gif = stream_->gif;
    if (gif == nullptr) throw std::logic_error("GIF encoder: frame after finish");
    if (rect.empty() || rect.left < 0 || rect.top < 0 || rect.left + rect.width > width_ ||
        rect.top + rect.height > height_)
        throw std::logic_error("GIF encoder: frame outside the screen");
    if (delay_cs > GIF_MAX_DELAY_CS) throw std::logic_error("GIF encoder: delay too long for one frame");

    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = static_cast<int>(delay_cs);
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&gcb, extension);
    check(gif, EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), "frame delay");
    // The graphics extension applies to the image that follows, so it has gone first. Here false
    // means not interlaced and nullptr no local palette, so exactly rect.height rows must follow,
    // top to bottom, in the global colours.
    check(gif, EGifPutImageDesc(gif, rect.left, rect.top, rect.width, rect.height, false, nullptr), "image descriptor");
    // giflib takes rows by non-const pointer; masked copies keep every value
    // inside the 16-colour palette.
    std::vector<GifPixelType> row(static_cast<size_t>(rect.width));
    for (int y = 0; y < rect.height; ++y) {
        // pixels holds the rectangle alone, so its rows are rect.width apart: in a rectangle 10
        // wide, row 3 starts at 30.
        const uint8_t* src = pixels + static_cast<size_t>(y) * rect.width;
        for (int x = 0; x < rect.width; ++x) row[x] = src[x] & 0x0F;
        check(gif, EGifPutLine(gif, row.data(), rect.width), "image data");
    }
}

std::vector<uint8_t> GifWriter::finish() {
    if (stream_->gif == nullptr) throw std::logic_error("GIF encoder: finished twice");
    // Closing comes before the bytes are handed over because giflib writes the trailer then.
    if (!stream_->close()) throw std::runtime_error("GIF encoder: cannot close the stream");
    return std::move(stream_->bytes);
}

}  // namespace script
