// Records the run as an animated GIF: a frame each time the screen changed
// and the program then waited, shown for the virtual time until the next
// frame. Frames hold only the rectangle that changed; the palette is the
// program's 16 colours, so the picture is lossless.
#pragma once

#include <cstdint>
#include <string>

namespace gif_recorder {

// Starts recording into path. The file is written beside it under a
// temporary name and renamed over path when the recording is closed, so it is
// whole or absent. Throws std::runtime_error when path cannot be written.
// loop: the animation repeats forever; otherwise it plays once.
void open(const std::string& path, bool loop);

bool is_open();

// Recording on or off from this moment (the script's record start / stop).
// The recorder starts on.
void set_recording(bool on, uint64_t now_ms);

// The program waits (an input query, a delay, a key wait) at now_ms with
// the given screen; generation tells whether it may have changed.
void wait_point(const uint8_t* screen, uint32_t generation, uint64_t now_ms);

// Ends the recording at now_ms and renames the file into place. Throws
// std::runtime_error when it cannot be written; the temporary file is then
// removed. Does nothing when no recording is open.
void close(const uint8_t* screen, uint64_t now_ms);

// Drops an open recording and its temporary file.
void discard();

// Frames written so far (for tests and figures).
unsigned frames_written();

}  // namespace gif_recorder
