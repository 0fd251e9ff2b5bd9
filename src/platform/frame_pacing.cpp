#include "platform/frame_pacing.h"

#include "platform/graphics.h"

namespace frame_pacing {
namespace {

struct State {
    uint32_t shown_generation = 0;  // frame buffer generation last shown
    bool dirty = true;              // show whatever the frame buffer says
    double last_show_ms = 0;
    uint32_t turn_generation = 0;   // generation at the previous turn
    bool events = false;            // events taken in since the previous turn
    double turn_ms = 0;
};

State state;

}  // namespace

void reset() {
    state = State{};
    state.turn_generation = framebuffer_generation();
}

void mark_dirty() { state.dirty = true; }

bool show_due(const Policy& policy, double now_ms, bool force) {
    if (framebuffer_generation() == state.shown_generation && !state.dirty) return false;
    return force || policy.frame_ms == 0 || now_ms - state.last_show_ms >= policy.frame_ms;
}

void shown(double now_ms, bool complete) {
    if (complete) state.shown_generation = framebuffer_generation();
    state.dirty = false;
    state.last_show_ms = now_ms;
}

void note_events(bool any) { state.events = state.events || any; }

bool busy() { return state.events || framebuffer_generation() != state.turn_generation; }

void turn(double now_ms) {
    state.turn_generation = framebuffer_generation();
    state.events = false;
    state.turn_ms = now_ms;
}

double since_turn(double now_ms) { return now_ms - state.turn_ms; }

}  // namespace frame_pacing
