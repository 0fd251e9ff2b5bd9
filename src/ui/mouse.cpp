#include "ui/mouse.h"

#include <cstdint>

REGPACK r;

namespace {
constexpr int MOUSE_INT = 0x33;

void call(unsigned short function) {
    r.r_ax = function;
    intr(MOUSE_INT, &r);
}
}  // namespace

void initmouse() { call(0); }

void mouseon() { call(1); }

void mouseoff() { call(2); }

unsigned short mouseleftreleases() {
    r.r_bx = 0;
    call(6);
    return r.r_bx;
}

unsigned char mouseleftreleased() { return mouseleftreleases() == 1 ? 1 : 0; }

unsigned char mousein(unsigned short x1, unsigned short y1, unsigned short x2, unsigned short y2) {
    call(3);
    return (x1 <= r.r_cx && r.r_cx <= x2 && y1 <= r.r_dx && r.r_dx <= y2) ? 1 : 0;
}

unsigned mousestate(int& x, int& y) {
    call(3);
    x = static_cast<int16_t>(r.r_cx);
    y = static_cast<int16_t>(r.r_dx);
    return r.r_bx;
}

unsigned char mouseright() {
    call(3);
    return r.r_bx == 2 ? 1 : 0;
}

void movemouse(unsigned short x1, unsigned short y1) {
    r.r_cx = x1;
    r.r_dx = y1;
    call(4);
}

void setmouserange(unsigned short x1, unsigned short y1, unsigned short x2, unsigned short y2) {
    r.r_cx = x1;
    r.r_dx = x2;
    call(7);
    r.r_cx = y1;
    r.r_dx = y2;
    call(8);
}
