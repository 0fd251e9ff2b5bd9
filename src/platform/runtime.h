// Keyboard, clock, tone and pseudo-random services of the run time.
#pragma once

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

// Calendar time and the generator live in their own namespace so that they
// neither shadow nor are shadowed by the C library's time, srand and rand,
// whose range differs.
namespace dos {
// Largest value of rand (not named RAND_MAX: the C library defines that as a macro).
constexpr int RAND_LARGEST = 32767;
long time(long* timer);
// Only the low 16 bits of the seed count.
void srand(unsigned seed);
// Next pseudo-random number in 0..32767.
int rand();
}  // namespace dos
