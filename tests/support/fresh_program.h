// The program as it starts, for tests that run pieces of it in-process on
// the script backend: every module's state back to its beginning through
// the module's own reset, so no test inherits what an earlier one left.
// The interaction layer's tests also reset its mouse register pack
// (reset_mouse_registers), which lies above the layers reset here.
#pragma once

#include "backends/script/script_backend.h"
#include "support/fresh_core.h"
#include "hull/hull.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "support/script_done.h"
#include "view/fit.h"
#include "view/matrices.h"

inline void fresh_program() {
    fresh_core();  // clock, script, tones, key buffer, mouse driver
    script_backend::set_finish_handler([] { throw ScriptDone{}; });
    ResetHullEngine();
    SetCalendarClock(dos::time);  // as main hands it in
    reset_view_matrices();
    reset_view_fit();
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
}
