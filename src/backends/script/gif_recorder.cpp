#include "backends/script/gif_recorder.h"

#include <gif_lib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/graphics.h"

namespace gif_recorder {
namespace {

constexpr int W = SCREEN_WIDTH;
constexpr int H = SCREEN_HEIGHT;
constexpr size_t PIXELS = static_cast<size_t>(W) * H;
// The longest delay one frame can carry, in hundredths of a second.
constexpr uint64_t MAX_DELAY_CS = 65535;

struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

struct Recorder {
    GifFileType* gif = nullptr;
    std::string path, temp_path;
    bool recording = true;
    std::vector<uint8_t> shown;    // the picture as the file shows it so far
    std::vector<uint8_t> pending;  // the next frame, waiting for its delay
    bool has_pending = false;
    uint64_t pending_ms = 0;
    bool generation_known = false;
    uint32_t generation = 0;
    unsigned frames = 0;
    int keep_fd = -1;  // a second handle on the file, to flush it to disk
};

Recorder rec;

// Virtual milliseconds to hundredths of a second, rounded; delays are
// differences of these, so rounding never accumulates.
uint64_t cs(uint64_t ms) { return (ms + 5) / 10; }

[[noreturn]] void write_failed() {
    throw std::runtime_error("cannot write " + rec.path + ": " + GifErrorString(rec.gif ? rec.gif->Error : 0));
}

Rect changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Rect r{W, H, 0, 0};
    for (int y = 0; y < H; ++y) {
        const uint8_t* pa = a.data() + static_cast<size_t>(y) * W;
        const uint8_t* pb = b.data() + static_cast<size_t>(y) * W;
        if (std::memcmp(pa, pb, W) == 0) continue;
        int first = 0, last = W - 1;
        while (pa[first] == pb[first]) ++first;
        while (pa[last] == pb[last]) --last;
        r.x0 = std::min(r.x0, first);
        r.x1 = std::max(r.x1, last + 1);
        r.y0 = std::min(r.y0, y);
        r.y1 = y + 1;
    }
    return r;
}

void put_image(const std::vector<uint8_t>& screen, Rect r, uint64_t delay_cs) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = static_cast<int>(delay_cs);
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    const size_t n = EGifGCBToExtension(&gcb, ext);
    if (EGifPutExtension(rec.gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) == GIF_ERROR) write_failed();
    if (EGifPutImageDesc(rec.gif, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, false, nullptr) == GIF_ERROR)
        write_failed();
    for (int y = r.y0; y < r.y1; ++y) {
        auto* row = const_cast<GifPixelType*>(screen.data() + static_cast<size_t>(y) * W + r.x0);
        if (EGifPutLine(rec.gif, row, r.x1 - r.x0) == GIF_ERROR) write_failed();
    }
    ++rec.frames;
}

// Writes the pending frame, shown for delay_cs. The first frame is the whole
// screen; later ones the rectangle that changed, or one unchanged pixel when
// nothing did (a frame must still carry the time). A delay longer than one
// frame can hold goes on in one-pixel frames that change nothing.
void emit_pending(uint64_t delay_cs) {
    Rect r = rec.frames == 0 ? Rect{0, 0, W, H} : changed(rec.shown, rec.pending);
    if (r.empty()) r = Rect{0, 0, 1, 1};
    uint64_t first = std::min(delay_cs, MAX_DELAY_CS);
    put_image(rec.pending, r, first);
    rec.shown = rec.pending;
    for (uint64_t left = delay_cs - first; left > 0;) {
        const uint64_t d = std::min(left, MAX_DELAY_CS);
        put_image(rec.shown, Rect{0, 0, 1, 1}, d);
        left -= d;
    }
    rec.has_pending = false;
}

void take_screen(const uint8_t* screen, uint64_t now_ms) {
    if (rec.has_pending) {
        if (std::memcmp(rec.pending.data(), screen, PIXELS) == 0) return;
        // A picture that lasted less than a hundredth of a second is never
        // seen: the later one takes its place.
        if (cs(now_ms) > cs(rec.pending_ms)) emit_pending(cs(now_ms) - cs(rec.pending_ms));
    }
    if (!rec.has_pending) rec.pending_ms = now_ms;
    rec.pending.assign(screen, screen + PIXELS);
    rec.has_pending = true;
}

void put_loop_extension() {
    static const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop_forever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(rec.gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(rec.gif, sizeof app, app) == GIF_ERROR ||
        EGifPutExtensionBlock(rec.gif, sizeof loop_forever, loop_forever) == GIF_ERROR ||
        EGifPutExtensionTrailer(rec.gif) == GIF_ERROR)
        write_failed();
}

void remove_temp() {
    if (!rec.temp_path.empty()) ::unlink(rec.temp_path.c_str());
    if (rec.keep_fd >= 0) ::close(rec.keep_fd);
    rec.keep_fd = -1;
}

}  // namespace

void open(const std::string& path, bool loop) {
    discard();
    rec = Recorder{};
    rec.path = path;
    const std::filesystem::path p(path);
    if (p.filename().empty()) throw std::runtime_error("cannot write " + path + ": not a file name");
    // A name that exists must be a regular file: never write into a FIFO,
    // a device or a directory, and never through a link.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw std::runtime_error("cannot write " + path + ": not a regular file");
    std::string temp = (p.parent_path() / ("." + p.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    ::fchmod(fd, 0644);
    rec.temp_path = temp;
    rec.keep_fd = ::dup(fd);
    int error = 0;
    rec.gif = EGifOpenFileHandle(fd, &error);
    if (rec.gif == nullptr) {
        ::close(fd);
        remove_temp();
        throw std::runtime_error("cannot write " + path + ": " + GifErrorString(error));
    }
    EGifSetGifVersion(rec.gif, true);
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i) {
        const Rgb c = palette_rgb(i);
        colours[i] = {c.r, c.g, c.b};
    }
    ColorMapObject* map = GifMakeMapObject(16, colours);
    const bool ok = map != nullptr && EGifPutScreenDesc(rec.gif, W, H, 4, 0, map) != GIF_ERROR;
    GifFreeMapObject(map);
    if (!ok) {
        discard();
        throw std::runtime_error("cannot write " + path);
    }
    if (loop) put_loop_extension();
    rec.shown.assign(PIXELS, 0);
}

bool is_open() { return rec.gif != nullptr; }

void set_recording(bool on, uint64_t now_ms) {
    if (!is_open() || on == rec.recording) return;
    if (!on && rec.has_pending) emit_pending(std::max<uint64_t>(1, cs(now_ms) - cs(rec.pending_ms)));
    rec.recording = on;
    rec.generation_known = false;  // the next wait takes the screen as it is then
}

void wait_point(const uint8_t* screen, uint32_t generation, uint64_t now_ms) {
    if (!is_open() || !rec.recording) return;
    if (rec.generation_known && generation == rec.generation) return;
    rec.generation_known = true;
    rec.generation = generation;
    take_screen(screen, now_ms);
}

void close(const uint8_t* screen, uint64_t now_ms) {
    if (!is_open()) return;
    try {
        if (rec.recording && !rec.has_pending && rec.frames == 0) take_screen(screen, now_ms);
        if (rec.has_pending) emit_pending(std::max<uint64_t>(1, cs(now_ms) - cs(rec.pending_ms)));
        if (rec.frames == 0) {
            // Nothing was recorded: one frame of the screen as it is.
            rec.pending.assign(screen, screen + PIXELS);
            emit_pending(1);
        }
    } catch (...) {
        discard();
        throw;
    }
    int error = 0;
    bool closed = EGifCloseFile(rec.gif, &error) != GIF_ERROR;
    rec.gif = nullptr;
    // On disk before it takes the name, so a crash leaves the old file or
    // the whole new one.
    if (closed && rec.keep_fd >= 0) closed = ::fsync(rec.keep_fd) == 0;
    if (!closed || std::rename(rec.temp_path.c_str(), rec.path.c_str()) != 0) {
        const std::string why = closed ? std::strerror(errno) : GifErrorString(error);
        remove_temp();
        rec.temp_path.clear();
        throw std::runtime_error("cannot write " + rec.path + ": " + why);
    }
    rec.temp_path.clear();
    remove_temp();
}

void discard() {
    if (rec.gif != nullptr) {
        int error = 0;
        EGifCloseFile(rec.gif, &error);
        rec.gif = nullptr;
    }
    remove_temp();
    rec.temp_path.clear();
}

unsigned frames_written() { return rec.frames; }

}  // namespace gif_recorder
