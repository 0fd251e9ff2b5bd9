#include "random/generator.h"

#include <cstdint>

namespace dos {
namespace {
// Linear congruential generator kept in 32 bits; the output takes bits 16..30.
uint32_t state = 1;
}  // namespace

void srand(unsigned seed) { state = seed & 0xFFFFu; }

int rand() {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

}  // namespace dos
