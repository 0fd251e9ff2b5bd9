/*
 * Builds the shared record on first use, even during static initialisation.
 */
#include "platform/core_state.h"

namespace platform {

CoreState& core_state() {
    static CoreState state;
    return state;
}

}  // namespace platform
