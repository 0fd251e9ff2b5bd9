// Keyboard, clock and tone services on top of the backend.
#include "platform/runtime.h"

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/keyboard.h"

int getch() {
    // The query comes before the first look at the queue, so it is made even when a key is already
    // waiting.
    input::query(input::Query::KeyPoll);
    while (keyboard::empty()) input::wait_for_key();
    // The loop ends only once the queue holds a key, so this never pops from an empty one.
    return keyboard::pop();
}

int kbhit() {
    input::query(input::Query::KeyPoll);
    return keyboard::empty() ? 0 : 1;
}

void delay(unsigned ms) { input::delay(ms); }

void sound(unsigned hz) { platform::tone(hz); }

void nosound() { platform::tone(0); }

uint64_t program_ms() { return platform::now_ms(); }

bool progress_shown() { return platform::pacing().real_time; }

bool frame_seen_within(unsigned ms) { return platform::frame_seen_until(platform::now_ms() + ms); }

void show_progress() {
    input::show(true);
    // A backend whose busy_turn_ms is 0 skips the wait; for the others its deadline lies one
    // millisecond ahead.
    if (platform::pacing().busy_turn_ms > 0) platform::wait_event(platform::now_ms() + 1);
}

namespace dos {

long time(long* timer) {
    const long t = platform::calendar_time();
    if (timer != nullptr) *timer = t;
    return t;
}

}  // namespace dos
