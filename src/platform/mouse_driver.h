// The mouse driver served through interrupt 33h, and the side the input
// path (input.h) feeds with pointer motion and button changes.
#pragma once

namespace mouse_driver {

// The pointer moved to screen pixel (x, y); the driver clamps it to its limits.
void motion(int x, int y);
// Button 0 (left), 1 (right) or 2 (middle) went down or up. An up counts as
// a release of that button.
void button(int which, bool down);
// A lifted finger: the pointer has no place on the screen, so it lies in no
// rectangle the program asks about, until the next motion.
void lift();
// Takes back one counted release of the button, if it has any; true if so.
bool withdraw_release(int which);

int x();
int y();
// True while the visibility level says the pointer shows.
bool pointer_shown();
// True while the left button is down.
bool left_down();

}  // namespace mouse_driver
