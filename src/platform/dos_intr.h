// Software interrupts through a register pack. Only interrupt 33h (the mouse
// driver) is served.
#pragma once

struct REGPACK {
    unsigned short r_ax, r_bx, r_cx, r_dx, r_bp, r_si, r_di, r_ds, r_es, r_flags;
};

// Loads the registers from *preg, raises interrupt intno and writes the
// registers back into *preg.
void intr(int intno, REGPACK* preg);
