// The mouse driver served through interrupt 33h, and the side the input
// path (input.h) feeds with pointer motion and button changes.
#pragma once

#include <utility>
#include <vector>

namespace mouse_driver {

// The pointer moved to screen pixel (x, y); the driver clamps it to its limits.
void motion(int x, int y);
// Button 0 (left), 1 (right) or 2 (middle) went down or up. An up counts as
// a release of that button.
void button(int which, bool down);
// The wheel turned by clicks (away from the user > 0, towards < 0).
void wheel(int clicks);
// The wheel's clicks since the previous call, for the step screen's zoom.
int take_wheel();

// The pointer's moves while the left button was down, each as (dx, dy), and
// where that button last went down: every move of a drag counts, however
// many were taken in before the program looked.
struct DragMoves {
    int press_x = 0, press_y = 0;
    std::vector<std::pair<int, int>> moves;
};
// The moves since the previous call, for the step screen's turn.
DragMoves take_drag();

// A lifted finger: the pointer has no place on the screen, so it lies in no
// rectangle the program asks about, until the next motion.
void lift();
// Takes back one counted release of the button, if it has any; true if so.
bool withdraw_release(int which);

int x();
int y();
// True while the visibility level says the pointer shows.
bool pointer_shown();
// Back to the state at start (tests).
void reset_state();

}  // namespace mouse_driver
