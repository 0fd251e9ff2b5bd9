// One use of the program, top to bottom: choose the points, build the hull,
// show it, run the main menu, say farewell.
#include <new>

#include "driver/init.h"
#include "driver/program_options.h"
#include "hull/hull.h"
#include "layout/layout.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "ui/ui.h"
#include "view/view.h"

int main(int argc, char** argv) {
    // An allocation that fails anywhere ends the program as the engine does
    // when its records find no memory.
    std::set_new_handler(OutOfMemory);
    const ProgramOptions options = read_command_line(argc, argv);
    platform::start(options.backend);
    SetCalendarClock(dos::time);
    init();
    text1();
    DoubleTriangle();
    ConstructHull();
    cleardevice();
    bara1(BANNER_OBLIQUE_OXY);
    afisare(PROJ_OBLIQUE_OXY);
    fereastra();
    terminare();
    closegraph();
    return 0;
}
