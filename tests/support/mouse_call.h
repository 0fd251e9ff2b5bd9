// One call of the mouse driver through interrupt 33h, with AX and BX set and
// every other register clear.
#pragma once

#include "platform/dos_intr.h"

inline REGPACK mouse_call(unsigned short ax, unsigned short bx = 0) {
    REGPACK r{};
    r.r_ax = ax;
    r.r_bx = bx;
    intr(0x33, &r);
    return r;
}
