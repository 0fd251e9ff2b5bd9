// The platform core and the script backend as the program starts them: the
// core's state reset (queue, key buffer, mouse driver, pacing), then the
// backend's (clock, no script, tones, outputs).
#pragma once

#include "backends/script/script_backend.h"
#include "platform/core.h"

inline void fresh_core() {
    platform::reset_core();
    script_backend::reset();
}
