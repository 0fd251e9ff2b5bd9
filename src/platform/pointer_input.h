// The window and web backends feed the mouse driver through here. A person
// moving a mouse always arrives at a button before clicking on it, and the
// menus rely on that: a menu polling one button takes every release it is
// told of. A tap on a touch screen, or a click sent together with a jump of
// the pointer, arrives in one instant instead, and the button being left
// would take the click meant for the one arrived at. So a press or release
// that comes with a jump is held back until the program has seen the pointer
// at its new place for a full menu pass.
#pragma once

namespace pointer_input {

// Mouse queries with the pointer at its new place before a held press or
// release is delivered: a pass over the six buttons of the largest menu,
// asking each for its position and its release count.
constexpr int SETTLE_QUERIES = 12;

// The pointer moved to screen pixel (x, y).
void motion(int x, int y);

// Button 0 (left), 1 (right) or 2 (middle) went down or up with the pointer
// at (x, y).
void button(int which, bool down, int x, int y);

// The program makes a mouse query; called by the backend after taking in
// the events. Delivers what has waited long enough.
void query();

// True while a press or release waits: a backend does not idle then.
bool holding();

// Back to the state at start, nothing held (tests).
void reset_state();

}  // namespace pointer_input
