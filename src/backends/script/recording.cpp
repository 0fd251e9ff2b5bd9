/*
 * Turns screens sampled over time into GIF frames that hold just the changed rectangle. start and
 * look compare the given screen with current_; when it differs, close_current gives the old
 * picture its time and holds it as a frame. write_held passes that frame to the writer once
 * another follows or the recording finishes, as its delay may grow until then. Times must not go
 * backwards, since their differences are unsigned.
 */
#include "backends/script/recording.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace script {

Recording::Recording(int width, int height, bool loop, platform::GrowingFile* file)
    : width_(width),
      height_(height),
      writer_(width, height, loop, file),
      current_(static_cast<size_t>(width) * height),
      shown_(static_cast<size_t>(width) * height) {}

void Recording::start(uint64_t now, const uint8_t* screen) {
    if (recording_) return;
    recording_ = true;
    origin_ = now;
    if (!started_) {
        started_ = true;
        std::memcpy(current_.data(), screen, current_.size());
        return;
    }
    // After a stop the picture then showing goes on from where it was, unless
    // the screen changed in the meantime.
    if (std::memcmp(current_.data(), screen, current_.size()) != 0) {
        // The old picture's time ends with the previous stretch, so the pause between stretches
        // adds nothing.
        close_current(base_ms_, false);
        std::memcpy(current_.data(), screen, current_.size());
    }
}

void Recording::look(uint64_t now, const uint8_t* screen) {
    if (!recording_ || std::memcmp(current_.data(), screen, current_.size()) == 0) return;
    close_current(recorded_ms(now), false);
    std::memcpy(current_.data(), screen, current_.size());
}

void Recording::stop(uint64_t now) {
    if (!recording_) return;
    // The early return above keeps a second stop, such as finish's own, from adding the stretch
    // twice.
    base_ms_ = recorded_ms(now);
    recording_ = false;
}

std::vector<uint8_t> Recording::finish(uint64_t now) {
    if (!started_) return {};
    stop(now);
    close_current(base_ms_, true);
    write_held();
    return writer_.finish();
}

// For example, two pictures of 14 ms each end at 14 and 28 ms, which round to 1 and 3, giving
// delays of 1 and 2; rounded singly they would lose one.
void Recording::close_current(uint64_t ms, bool keep) {
    // Rounding the running total, not each picture's own time, carries the
    // remainder from one frame to the next.
    const uint64_t end_cs = (ms + 5) / 10;
    const uint64_t delay = end_cs - shown_cs_;
    shown_cs_ = end_cs;
    if (delay == 0 && !keep) return;
    const Rect rect = changed_rect();
    if (rect.empty()) {
        // Back to the picture a viewer already shows: the last frame stays longer.
        if (held_) held_->delay_cs += delay;
        return;
    }
    // Must precede the update of shown_, from which write_held takes the pixel of its filler
    // frames.
    write_held();
    Held next{rect, {}, delay};
    next.pixels.resize(static_cast<size_t>(rect.width) * rect.height);
    for (int y = 0; y < rect.height; ++y) {
        const size_t from = static_cast<size_t>(rect.top + y) * width_ + rect.left;
        std::memcpy(next.pixels.data() + static_cast<size_t>(y) * rect.width, current_.data() + from, rect.width);
        std::memcpy(shown_.data() + from, current_.data() + from, rect.width);
    }
    shown_valid_ = true;
    held_ = std::move(next);
}

void Recording::write_held() {
    if (!held_) return;
    uint64_t delay = held_->delay_cs;
    uint64_t part = std::min<uint64_t>(delay, GIF_MAX_DELAY_CS);
    // Written even with delay 0, which a picture kept by finish can have.
    writer_.put_frame(held_->rect, held_->pixels.data(), static_cast<unsigned>(part));
    // A longer stretch goes on in frames of one unchanged pixel.
    for (delay -= part; delay > 0; delay -= part) {
        part = std::min<uint64_t>(delay, GIF_MAX_DELAY_CS);
        writer_.put_frame(Rect{0, 0, 1, 1}, shown_.data(), static_cast<unsigned>(part));
    }
    held_.reset();
}

Rect Recording::changed_rect() const {
    if (!shown_valid_) return Rect{0, 0, width_, height_};
    const auto row = [this](const std::vector<uint8_t>& p, int y) {
        return p.data() + static_cast<size_t>(y) * width_;
    };
    const auto row_differs = [&](int y) { return std::memcmp(row(current_, y), row(shown_, y), width_) != 0; };
    int top = 0;
    while (top < height_ && !row_differs(top)) ++top;
    if (top == height_) return Rect{};
    // Needs no lower bound: row top is known to differ.
    int bottom = height_ - 1;
    while (!row_differs(bottom)) --bottom;
    int left = width_, right = -1;
    // Each row scans just the columns outside the span found so far: differences at columns 5 and
    // 9, then at 3, give left 3, right 9 and width 7.
    for (int y = top; y <= bottom; ++y) {
        const uint8_t* a = row(current_, y);
        const uint8_t* b = row(shown_, y);
        for (int x = 0; x < left; ++x)
            if (a[x] != b[x]) {
                left = x;
                break;
            }
        for (int x = width_ - 1; x > right; --x)
            if (a[x] != b[x]) {
                right = x;
                break;
            }
    }
    return Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace script
