/*
 * Wraps the mouse interrupt: a wrapper loads its arguments into one shared register block, call()
 * adds the function number and raises the interrupt, and the answer is read from the same block.
 * Each call reuses that block, so results are copied out before the next. Drags and wheel turns
 * bypass it and come from input.
 */
#include "ui/mouse.h"

#include <cstdint>

REGPACK mouse_registers;

void reset_mouse_registers() { mouse_registers = REGPACK{}; }

namespace {
constexpr int MOUSE_INT = 0x33;

void call(unsigned short function) {
    mouse_registers.r_ax = function;
    intr(MOUSE_INT, &mouse_registers);
}
}  // namespace

void initmouse() { call(0); }

void mouseon() { call(1); }

void mouseoff() { call(2); }

unsigned short mouseleftreleases() {
    // BX carries the button number in and the release count out, so it is set anew before each
    // call.
    mouse_registers.r_bx = 0;
    call(6);
    return mouse_registers.r_bx;
}

unsigned short mousereleases(unsigned short which, int& x, int& y) {
    mouse_registers.r_bx = which;
    call(6);
    // Through int16_t, 0xFFFF becomes -1 rather than 65535.
    x = static_cast<int16_t>(mouse_registers.r_cx);
    y = static_cast<int16_t>(mouse_registers.r_dx);
    return mouse_registers.r_bx;
}

// Exactly one release counts: two since the last look give 0, and reading has already cleared
// them.
unsigned char mouseleftreleased() { return mouseleftreleases() == 1 ? 1 : 0; }

unsigned char mousein(unsigned short x1, unsigned short y1, unsigned short x2, unsigned short y2) {
    call(3);
    const unsigned short x = mouse_registers.r_cx, y = mouse_registers.r_dx;
    return (x1 <= x && x <= x2 && y1 <= y && y <= y2) ? 1 : 0;
}

unsigned mousestate(int& x, int& y) {
    call(3);
    x = static_cast<int16_t>(mouse_registers.r_cx);
    y = static_cast<int16_t>(mouse_registers.r_dx);
    return mouse_registers.r_bx;
}

unsigned char mouseright() {
    call(3);
    // BX is a bit mask, so with the left button held too it is 3 and this gives 0.
    return mouse_registers.r_bx == 2 ? 1 : 0;
}

void movemouse(unsigned short x1, unsigned short y1) {
    mouse_registers.r_cx = x1;
    mouse_registers.r_dx = y1;
    call(4);
}

void setmouserange(unsigned short x1, unsigned short y1, unsigned short x2, unsigned short y2) {
    // Function 7 takes the horizontal minimum and maximum in CX and DX, function 8 the vertical
    // pair.
    mouse_registers.r_cx = x1;
    mouse_registers.r_dx = x2;
    call(7);
    mouse_registers.r_cx = y1;
    mouse_registers.r_dx = y2;
    call(8);
}

input::DragMoves mousedrag() { return input::take_drag(); }

int mousewheel() { return input::take_wheel(); }
