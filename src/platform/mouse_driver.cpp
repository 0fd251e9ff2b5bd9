// The mouse driver behind interrupt 33h: pointer position within limits, a
// nesting visibility level, button state and per-button release counts. The
// input path feeds it motion and button changes; the program reads it
// through intr(0x33, &r).
#include "platform/mouse_driver.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/backend.h"
#include "platform/core_state.h"
#include "platform/dos_intr.h"
#include "platform/input.h"

namespace mouse_driver {
namespace {

constexpr int BUTTONS = platform::MouseDriverState::BUTTONS;
constexpr int DEFAULT_MIN_X = 0, DEFAULT_MAX_X = 639;
constexpr int DEFAULT_MIN_Y = 0, DEFAULT_MAX_Y = 479;
constexpr uint16_t MAX_COUNT = 0xFFFF;

platform::MouseDriverState& s = platform::core_state().mouse;

void clamp_pointer() {
    s.x = std::clamp(s.x, s.min_x, s.max_x);
    s.y = std::clamp(s.y, s.min_y, s.max_y);
}

void set_level(int level) {
    const bool was = s.level >= 0;
    s.level = level;
    const bool is = s.level >= 0;
    if (was != is) platform::pointer_visibility(is);
}

// Coordinates travel in 16-bit registers; the driver reads them as signed.
int reg(uint16_t v) { return static_cast<int16_t>(v); }
uint16_t out(int v) { return static_cast<uint16_t>(v); }

void serve(REGPACK& r) {
    switch (r.r_ax) {
        case 0:  // reset
            set_level(-1);
            s.releases.fill(0);
            s.release_x.fill(0);
            s.release_y.fill(0);
            s.min_x = DEFAULT_MIN_X;
            s.max_x = DEFAULT_MAX_X;
            s.min_y = DEFAULT_MIN_Y;
            s.max_y = DEFAULT_MAX_Y;
            s.x = (DEFAULT_MIN_X + DEFAULT_MAX_X + 1) / 2;
            s.y = (DEFAULT_MIN_Y + DEFAULT_MAX_Y + 1) / 2;
            clamp_pointer();
            r.r_ax = 0xFFFF;  // installed
            r.r_bx = BUTTONS;
            break;
        case 1:  // show
            set_level(std::min(s.level + 1, 0));
            break;
        case 2:  // hide
            set_level(s.level - 1);
            break;
        case 3:  // position and button state
            r.r_bx = static_cast<uint16_t>(s.buttons);
            r.r_cx = out(s.x);
            r.r_dx = out(s.y);
            break;
        case 4:  // set position
            s.x = reg(r.r_cx);
            s.y = reg(r.r_dx);
            clamp_pointer();
            break;
        case 6: {  // release data of one button
            const unsigned b = r.r_bx;
            if (b < BUTTONS) {
                r.r_bx = s.releases[b];
                r.r_cx = out(s.release_x[b]);
                r.r_dx = out(s.release_y[b]);
                s.releases[b] = 0;
            } else {
                r.r_bx = 0;
                r.r_cx = 0;
                r.r_dx = 0;
            }
            break;
        }
        case 7:  // horizontal limits
            s.min_x = std::min(reg(r.r_cx), reg(r.r_dx));
            s.max_x = std::max(reg(r.r_cx), reg(r.r_dx));
            clamp_pointer();
            break;
        case 8:  // vertical limits
            s.min_y = std::min(reg(r.r_cx), reg(r.r_dx));
            s.max_y = std::max(reg(r.r_cx), reg(r.r_dx));
            clamp_pointer();
            break;
        default: break;
    }
}

}  // namespace

void motion(int x, int y) {
    s.x = x;
    s.y = y;
    clamp_pointer();
}

void button(int which, bool down) {
    if (which < 0 || which >= BUTTONS) return;
    const unsigned bit = 1u << which;
    if (down) {
        s.buttons |= bit;
    } else if (s.buttons & bit) {
        s.buttons &= ~bit;
        if (s.releases[which] < MAX_COUNT) ++s.releases[which];
        s.release_x[which] = s.x;
        s.release_y[which] = s.y;
    }
}

// Off the screen on both axes; function 3 reports it as 0xFFFF, beyond
// every rectangle.
void lift() {
    s.x = -1;
    s.y = -1;
}

bool withdraw_release(int which) {
    if (which < 0 || which >= BUTTONS || s.releases[which] == 0) return false;
    --s.releases[which];
    return true;
}

int x() { return s.x; }
int y() { return s.y; }
bool pointer_shown() { return s.level >= 0; }
bool left_down() { return (s.buttons & 1) != 0; }

}  // namespace mouse_driver

void intr(int intno, REGPACK* preg) {
    if (intno != 0x33 || preg == nullptr) return;
    // The reset takes in events after resetting, so that a pointer movement
    // already waiting is not undone by the move to the centre.
    const bool reset = preg->r_ax == 0;
    if (!reset) input::query(input::Query::Mouse);
    mouse_driver::serve(*preg);
    if (reset) input::query(input::Query::Mouse);
}
