// Keyboard, clock, tone and pseudo-random services of the run time.
#pragma once

#include <cstdint>

#include "random/generator.h"

// Waits for one key and returns its code without echo. Keys with no
// character (arrows, function keys) give 0 first and their scan code next.
int getch();
// Non-zero when a key is waiting; does not consume it.
int kbhit();
// Waits ms milliseconds of the program's time.
void delay(unsigned ms);
// Starts a continuous tone of hz (square wave) until nosound.
void sound(unsigned hz);
void nosound();

// Milliseconds of the program's time since it started (virtual under a
// script), for what the program paces by the clock.
uint64_t program_ms();

// A long computation's progress on the screen: shown only where the
// program's time is real (a script's pictures are its shots and its
// recording, which a progress bar would only clutter).
bool progress_shown();
// Shows the frame at once, and lets a host that paints only when it has its
// turn (the page) paint it; its events stay queued for the program.
void show_progress();

// Whether a frame drawn now can be seen within the next ms of the program's
// time: always in the window and the page; under a script only when a shot,
// the recording or an input comes meanwhile. A program that draws only to
// let time pass (the continuous rotation) may leave a frame no one sees
// undrawn.
bool frame_seen_within(unsigned ms);

// Calendar time lives beside the generator (srand, rand) in their own
// namespace, clear of the C library's time.
namespace dos {
long time(long* timer);
}  // namespace dos
