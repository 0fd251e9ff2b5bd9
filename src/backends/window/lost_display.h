// What happens when the window's display goes away under the program.
#pragma once

namespace window_backend {

// Called once the window is open. When the display connection is lost (the
// X server ends, or the window's client is killed), the program prints one
// line on standard error and ends at once with status 255, running no exit
// handlers: those would make display calls on the dead connection, which
// can spin for ever. A no-op for display drivers other than X11.
void end_when_display_is_lost();

}  // namespace window_backend
