// Continuous rotation: one step a second about an axis drawn at random (a
// random point set) or taken from a fixed cycle (the cube), until a key.
#include "hull/hull.h"
#include "layout/layout.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "ui/mouse.h"
#include "ui/ui.h"
#include "view/view.h"

void rotire_cont() {
    int i = 0;
    int p;
    mouseoff();
    if (al == 1)
        curata();
    else
        cleardevice();
    dos::srand(static_cast<unsigned>(dos::time(nullptr)));
    while (kbhit() == 0) {
        if (al == 1) {
            p = static_cast<int32_t>(dos::rand()) * 3 / 32768;
        } else {
            i = i + 1;
            p = i % 3;
        }
        rotire(p);
        curata();
        if (al == 1) {
            desen();
            delay(1000);
        } else {
            desen1(MAPPING_B);
            delay(1000);
            cleardevice();
        }
        // The cube's cycle runs 3..51 after its first lap.
        if (i == 51) i = 2;
    }
    getch();
    bara2(BANNER_RANDOM);
    icoane1();
    desen();
    mouseon();
}
