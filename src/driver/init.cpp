#include "driver/init.h"

#include "platform/graphics.h"

void init() {
    int gd = DETECT;  // the library detects the hardware and picks the mode
    int gm = 0;
    // The drivers and fonts are built in, so no directory is needed.
    initgraph(&gd, &gm, "");
}
