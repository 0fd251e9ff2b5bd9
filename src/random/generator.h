// The run time's pseudo-random generator, in 0..32767. It needs no clock and
// no backend: callers seed it with whatever time they were handed.
#pragma once

// In their own namespace so that they neither shadow nor are shadowed by the
// C library's srand and rand, whose range differs.
namespace dos {
// Largest value of rand (not named RAND_MAX: the C library defines that as a macro).
constexpr int RAND_LARGEST = 32767;
// Only the low 16 bits of the seed count.
void srand(unsigned seed);
// Next pseudo-random number in 0..32767.
int rand();
}  // namespace dos
