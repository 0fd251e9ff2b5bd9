/*
 * Decides from frame buffer generations when a frame is due and when queries are idle. Shows and
 * queries remember separate generations, so neither hides a change from the other. Callers supply
 * the clock.
 */
#include "platform/frame_pacing.h"

#include <algorithm>

#include "platform/core_state.h"
#include "platform/graphics.h"

namespace frame_pacing {
namespace {

// Stays bound across reset_core, which assigns into the same record.
platform::PacingState& state = platform::core_state().pacing;

}  // namespace

void mark_dirty() { state.dirty = true; }

bool show_due(const Policy& policy, double now_ms, bool force) {
    if (framebuffer_generation() == state.shown_generation && !state.dirty) return false;
    return force || policy.frame_ms == 0 || now_ms - state.last_show_ms >= policy.frame_ms;
}

void shown(double now_ms, bool complete) {
    // Set even when the show failed, so unforced retries also keep frame_ms apart.
    state.last_show_ms = now_ms;
    // A show that failed leaves the display as it was: the frame stays due.
    if (!complete) return;
    state.shown_generation = framebuffer_generation();
    state.dirty = false;
}

bool waiting(const Policy& policy, bool events) {
    const uint32_t generation = framebuffer_generation();
    const bool idle = !events && generation == state.query_generation;
    state.query_generation = generation;
    // Capped at idle_polls, so the count cannot wrap: with 64, the 64th idle query in a row and
    // those after it return true.
    state.idle_queries = idle ? std::min(state.idle_queries + 1, policy.idle_polls) : 0;
    return state.idle_queries >= policy.idle_polls;
}

void note_events(bool any) {
    if (any) state.idle_queries = 0;
}

void delayed() { state.idle_queries = 0; }

void turn(double now_ms) { state.turn_ms = now_ms; }

double since_turn(double now_ms) { return now_ms - state.turn_ms; }

}  // namespace frame_pacing
