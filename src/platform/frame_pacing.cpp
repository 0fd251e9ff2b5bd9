/*
 * Keeps one shared record of shows, input queries and host turns, and compares it with the frame
 * buffer's generation and the caller's clock. Callers report what happened through shown,
 * note_events, delayed and turn, and the decisions rest on those reports.
 */
#include "platform/frame_pacing.h"

#include <algorithm>

#include "platform/graphics.h"

namespace frame_pacing {
namespace {

struct State {
    uint32_t shown_generation = 0;  // frame buffer generation last shown
    bool dirty = true;              // show whatever the frame buffer says
    double last_show_ms = 0;
    uint32_t query_generation = 0;  // generation at the previous input query
    unsigned idle_queries = 0;      // idle input queries in a row
    double turn_ms = 0;
};

State state;

}  // namespace

void reset() {
    state = State{};
    state.query_generation = framebuffer_generation();
}

void mark_dirty() { state.dirty = true; }

bool show_due(const Policy& policy, double now_ms, bool force) {
    if (framebuffer_generation() == state.shown_generation && !state.dirty) return false;
    // With frame_ms infinite the time test never passes, so only forced shows go through.
    return force || policy.frame_ms == 0 || now_ms - state.last_show_ms >= policy.frame_ms;
}

void shown(double now_ms, bool complete) {
    if (complete) state.shown_generation = framebuffer_generation();
    state.dirty = false;
    state.last_show_ms = now_ms;
}

bool waiting(const Policy& policy, bool events) {
    const uint32_t generation = framebuffer_generation();
    const bool idle = !events && generation == state.query_generation;
    state.query_generation = generation;
    // Capped at idle_polls so the count cannot overflow: with 64, the 64th idle query returns
    // true, as do later ones until something resets it.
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
