#include "platform/pointer_input.h"

#include <deque>

#include "platform/mouse_driver.h"

namespace pointer_input {
namespace {

struct Event {
    bool is_button;
    int x, y;        // motion: the new place; button: where it happened
    int which;       // button only
    bool down;
};

struct State {
    std::deque<Event> held;  // in arrival order, the first one a button
    int seen_x = -1, seen_y = -1;  // where the program last saw the pointer
    int settled = 0;               // queries since the pointer reached the held button's place
};

State s;

bool at_seen_place() { return mouse_driver::x() == s.seen_x && mouse_driver::y() == s.seen_y; }

// Delivers held events until a button that comes with a jump from where the
// program has seen the pointer, which waits in turn.
void release_held() {
    while (!s.held.empty()) {
        const Event e = s.held.front();
        if (e.is_button) {
            mouse_driver::motion(e.x, e.y);
            if (!at_seen_place()) {
                s.settled = 0;
                return;
            }
            mouse_driver::button(e.which, e.down);
        } else {
            mouse_driver::motion(e.x, e.y);
        }
        s.held.pop_front();
    }
}

}  // namespace

void motion(int x, int y) {
    if (s.held.empty())
        mouse_driver::motion(x, y);
    else if (!s.held.back().is_button)
        s.held.back() = {false, x, y, 0, false};  // only the latest place matters
    else
        s.held.push_back({false, x, y, 0, false});
}

void button(int which, bool down, int x, int y) {
    if (!s.held.empty()) {
        s.held.push_back({true, x, y, which, down});
        return;
    }
    mouse_driver::motion(x, y);
    if (at_seen_place()) {
        mouse_driver::button(which, down);
        return;
    }
    // The pointer is shown at its new place at once; the button waits.
    s.held.push_back({true, x, y, which, down});
    s.settled = 0;
}

void query() {
    if (!s.held.empty() && at_seen_place() && ++s.settled >= SETTLE_QUERIES) release_held();
    s.seen_x = mouse_driver::x();
    s.seen_y = mouse_driver::y();
}

bool holding() { return !s.held.empty(); }

void reset_state() { s = State{}; }

}  // namespace pointer_input
