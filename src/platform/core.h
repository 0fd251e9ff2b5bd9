// The platform core's state (input queue, key buffer, mouse driver, frame
// pacing) back to the start, in one call: by the program as it starts and by
// tests before each run, never by a backend.
#pragma once

namespace platform {

void reset_core();

}  // namespace platform
