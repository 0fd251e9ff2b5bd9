// Keyboard, clock, tone and generator services on top of the backend.
#include "platform/runtime.h"

#include <cstdint>

#include "platform/backend.h"
#include "platform/keyboard.h"

int getch() {
    platform::input_query(platform::Query::KeyPoll);
    while (keyboard::empty()) platform::wait_for_key();
    return keyboard::pop();
}

int kbhit() {
    platform::input_query(platform::Query::KeyPoll);
    return keyboard::empty() ? 0 : 1;
}

void delay(unsigned ms) { platform::wait_ms(ms); }

void sound(unsigned hz) { platform::tone(hz); }

void nosound() { platform::tone(0); }

namespace dos {
namespace {
// Linear congruential generator kept in 32 bits; the output takes bits 16..30.
uint32_t state = 1;
}  // namespace

long time(long* timer) {
    const long t = platform::calendar_time();
    if (timer != nullptr) *timer = t;
    return t;
}

void srand(unsigned seed) { state = seed & 0xFFFFu; }

int rand() {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

}  // namespace dos
