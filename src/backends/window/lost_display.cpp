#include "backends/window/lost_display.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace window_backend {
namespace {

// Xlib calls this on a broken connection and would exit if it returned.
int display_lost(Display*) {
    std::fflush(stdout);
    std::fputs("hulldemo: lost the connection to the display\n", stderr);
    std::_Exit(255);
}

}  // namespace

void end_when_display_is_lost() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && SDL_strcmp(driver, "x11") == 0) XSetIOErrorHandler(display_lost);
}

}  // namespace window_backend
