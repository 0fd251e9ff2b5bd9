// Keyboard, clock, tone and pseudo-random services of the run time.
#pragma once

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

// Calendar time lives beside the generator (srand, rand) in their own
// namespace, clear of the C library's time.
namespace dos {
long time(long* timer);
}  // namespace dos
