#include "platform/core.h"

#include "platform/core_state.h"
#include "platform/graphics.h"

namespace platform {

void reset_core() {
    CoreState& s = core_state();
    s = CoreState{};
    // Idle queries count from the frame as it is now.
    s.pacing.query_generation = framebuffer_generation();
}

}  // namespace platform
