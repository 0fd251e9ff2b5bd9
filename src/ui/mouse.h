// Mouse services on the driver behind interrupt 33h. Every call goes through
// the one shared register pack mouse_registers; a register a call does not set reaches the
// driver with whatever the previous call left in it.
#pragma once

#include "platform/dos_intr.h"
#include "platform/input.h"

extern REGPACK mouse_registers;
// The register pack as at program start: every register 0.
void reset_mouse_registers();

void initmouse();  // function 0: reset the driver
void mouseon();    // function 1: show the pointer
void mouseoff();   // function 2: hide the pointer
// 1 when the left button was released exactly once since the previous query.
unsigned char mouseleftreleased();
// How many times the left button was released since the previous query.
unsigned short mouseleftreleases();
// The same for button which (0 left, 1 right), with where it was last
// released into x, y.
unsigned short mousereleases(unsigned short which, int& x, int& y);
// 1 when the pointer lies in the rectangle, bounds included.
unsigned char mousein(unsigned short x1, unsigned short y1, unsigned short x2, unsigned short y2);
// Function 3: the pointer's place into x, y; the buttons down (bit 0 left).
unsigned mousestate(int& x, int& y);
// 1 when the right button alone is down.
unsigned char mouseright();
void movemouse(unsigned short x1, unsigned short y1);
void setmouserange(unsigned short x1, unsigned short y1, unsigned short x2, unsigned short y2);

// Beside the driver's registers, what a picture that turns and zooms needs:
// the pointer's moves while the left button was down, and the wheel's
// clicks (> 0 away from the user), each taken since the previous call.
input::DragMoves mousedrag();
int mousewheel();
