// A recording of the screen over virtual time as an animated GIF: a frame for
// each picture the program showed while it waited, shown for as long as it
// stayed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "backends/script/gif_writer.h"

namespace script {

// Pictures are whole screens of width x height colour numbers. Times are the
// program's milliseconds; the recorded stretches are laid end to end and
// turned into hundredths of a second by rounding the running total, so the
// frames' delays add up to the recorded time however they split it.
class Recording {
public:
    // file: an open file the GIF goes to as it is recorded (the caller
    // commits it after finish); without one it is kept in memory.
    Recording(int width, int height, bool loop, platform::GrowingFile* file = nullptr);

    // Starts (or goes on after a stop) at `now` with `screen` showing.
    void start(uint64_t now, const uint8_t* screen);
    // The screen as the program waits at `now`. A picture that differs from
    // the last one becomes a new frame; one that was replaced before a
    // hundredth of a second had passed is never seen and is dropped.
    void look(uint64_t now, const uint8_t* screen);
    // Ends the current stretch at `now`; the picture showing stays the one a
    // later start begins from, unless the screen changed by then.
    void stop(uint64_t now);
    // Everything recorded, ending at `now` when still recording, as a GIF
    // file's bytes (none when they went to a file); the last picture is kept
    // even when it showed for no time. Empty when nothing was ever recorded.
    std::vector<uint8_t> finish(uint64_t now);
    // Something was recorded (a start was reached).
    bool started() const { return started_; }
    // Between a start and a stop: every picture the program shows is taken.
    bool recording() const { return recording_; }

private:
    struct Held {
        Rect rect;
        std::vector<uint8_t> pixels;
        uint64_t delay_cs;
    };

    uint64_t recorded_ms(uint64_t now) const { return base_ms_ + (now - origin_); }
    // Gives the picture showing its time up to recorded time `ms`; `keep`
    // keeps it even when that time rounds to nothing.
    void close_current(uint64_t ms, bool keep);
    void write_held();
    Rect changed_rect() const;

    int width_, height_;
    GifWriter writer_;
    bool recording_ = false;
    bool started_ = false;          // something was ever recorded
    uint64_t origin_ = 0;           // virtual time the current stretch began
    uint64_t base_ms_ = 0;          // recorded time before the current stretch
    uint64_t shown_cs_ = 0;         // recorded time, rounded, up to which frames are placed
    std::vector<uint8_t> current_;  // the picture showing now
    std::vector<uint8_t> shown_;    // what a viewer shows after the frames so far
    bool shown_valid_ = false;      // false until the first frame
    std::optional<Held> held_;      // the last frame, whose delay may still grow
};

}  // namespace script
