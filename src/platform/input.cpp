#include "platform/input.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/backend.h"
#include "platform/core_state.h"
#include "platform/frame_pacing.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/run_outputs.h"
#include "platform/screen_words.h"

namespace input {
namespace {

// Moves kept for take_drag; past them a move adds to the last one.
constexpr size_t MAX_DRAG_MOVES = 4096;
// A wheel's clicks waiting to be taken, either way.
constexpr int MAX_WHEEL = 1 << 20;

platform::InputState& state = platform::core_state().input;

uint64_t now() { return platform::now_ms(); }

bool is_pointer(Kind kind) { return kind == Kind::PointerMoved || kind == Kind::ButtonDown || kind == Kind::ButtonUp; }

bool input_ended() {
    return !state.queue.empty() && state.queue.front().kind == Kind::End && state.queue.front().due_ms <= now();
}

// Moves the driver's pointer; a move with the left button down is a drag's.
void move_pointer(int x, int y) {
    const int from_x = mouse_driver::x(), from_y = mouse_driver::y();
    mouse_driver::motion(x, y);
    const int dx = mouse_driver::x() - from_x, dy = mouse_driver::y() - from_y;
    // A lifted finger's pointer has no place to move from.
    if (!mouse_driver::left_down() || from_x < 0 || (dx == 0 && dy == 0)) return;
    auto& moves = state.drag.moves;
    if (moves.size() < MAX_DRAG_MOVES) {
        moves.emplace_back(dx, dy);
    } else {
        moves.back().first += dx;
        moves.back().second += dy;
    }
}

void moved_to(int x, int y) {
    move_pointer(x, y);
    state.moved = true;
    state.queries_since_move = 0;
}

void apply(const Event& e) {
    switch (e.kind) {
        case Kind::PointerMoved: moved_to(e.x, e.y); break;
        case Kind::ButtonDown:
        case Kind::ButtonUp:
            if (e.kind == Kind::ButtonDown && e.button == 0) {
                state.drag.press_x = mouse_driver::x();
                state.drag.press_y = mouse_driver::y();
            }
            mouse_driver::button(e.button, e.kind == Kind::ButtonDown);
            state.moved = false;
            if (e.touch && e.kind == Kind::ButtonUp) {
                state.lifting = true;
                state.lifting_button = e.button;
                state.queries_since_release = 0;
            }
            break;
        case Kind::Key:
            if (e.extended)
                keyboard::push_extended(e.code);
            else
                keyboard::push_char(e.code);
            break;
        case Kind::Wheel:
            state.wheel = std::clamp(state.wheel + std::clamp(e.x, -MAX_WHEEL, MAX_WHEEL), -MAX_WHEEL, MAX_WHEEL);
            break;
        case Kind::Control:
            if (state.controls.size() >= MAX_TAKEN_CONTROLS) state.controls.pop_front();
            state.controls.push_back(e.control);
            break;
        case Kind::Resize: frame_pacing::mark_dirty(); break;
        case Kind::Quit: std::exit(0);
        case Kind::Step:
            if (e.step) e.step();
            break;
        case Kind::End: break;
    }
}

bool is_button(Kind kind) { return kind == Kind::ButtonDown || kind == Kind::ButtonUp; }

// The first queued event is due and of the pointer, and the rules hold it:
// a finger to lift first, or (at a query) a press or release right after a
// move.
bool head_held(bool at_query) {
    if (state.queue.empty()) return false;
    const Event& e = state.queue.front();
    if (e.due_ms > now() || !is_pointer(e.kind)) return false;
    if (state.lifting) return true;
    return is_button(e.kind) && e.x < 0 && at_query && state.moved && state.queries_since_move <= SETTLE_QUERIES;
}

// Takes in the first queued event when it is due and not held; true when
// one was taken in. A press or release made elsewhere than the pointer is
// moves it there first, as a move of its own, and then waits its turn.
bool take_one(bool at_query) {
    if (state.queue.empty()) return false;
    Event& e = state.queue.front();
    if (e.kind == Kind::End || e.due_ms > now() || head_held(at_query)) return false;
    if (is_button(e.kind) && e.x >= 0) {
        const int x = mouse_driver::x(), y = mouse_driver::y();
        move_pointer(e.x, e.y);
        e.x = e.y = -1;  // the pointer is there now, or as near as its limits allow
        if (mouse_driver::x() != x || mouse_driver::y() != y) {
            state.moved = true;
            state.queries_since_move = 0;
            return true;
        }
        if (head_held(at_query)) return false;
    }
    const Event taken = std::move(e);
    state.queue.pop_front();
    apply(taken);
    return true;
}

// A full pass has seen the touch release: the release no button took is
// withdrawn, and the pointer goes off every button.
bool lift_when_seen() {
    if (!state.lifting || ++state.queries_since_release <= SETTLE_QUERIES) return false;
    state.lifting = false;
    mouse_driver::withdraw_release(state.lifting_button);
    mouse_driver::lift();
    return true;
}

const frame_pacing::Policy& policy() { return platform::pacing(); }

// The first queued event's time when it lies ahead (virtual time jumps
// there), else fallback.
uint64_t next_due_or(uint64_t fallback) {
    if (!state.queue.empty() && state.queue.front().due_ms > now()) return state.queue.front().due_ms;
    return fallback;
}

// A wait for input ends with the next queued event, or after the backend's
// wait_ms when nothing is queued.
uint64_t input_wait_end() { return next_due_or(now() + static_cast<uint64_t>(policy().wait_ms)); }

// Shows the frame, lets the backend wait for events until `until`, and
// counts the wait as the host's turn.
void wait_until(uint64_t until) {
    show(true);
    platform::wait_event(until);
    frame_pacing::turn(static_cast<double>(now()));
}

// Nothing can ever come: the backend ends the run.
void no_more_input() {
    frame_pacing::note_events(true);
    platform::wait_event(platform::NO_END);
}

}  // namespace

Event event(Kind kind, uint64_t due_ms) {
    Event e;
    e.kind = kind;
    e.due_ms = due_ms;
    return e;
}

void post(Event e) { state.queue.push_back(std::move(e)); }

void post_pointer(int x, int y) {
    Event e = event(Kind::PointerMoved, now());
    e.x = x;
    e.y = y;
    post(std::move(e));
}

void post_button(int which, bool down, int x, int y, bool touch) {
    Event e = event(down ? Kind::ButtonDown : Kind::ButtonUp, now());
    e.x = x;
    e.y = y;
    e.button = which;
    e.touch = touch;
    post(std::move(e));
}

void post_char(unsigned char code) {
    Event e = event(Kind::Key, now());
    e.code = code;
    post(std::move(e));
}

void post_extended(unsigned char scan) {
    Event e = event(Kind::Key, now());
    e.extended = true;
    e.code = scan;
    post(std::move(e));
}

void post_wheel(int clicks) {
    Event e = event(Kind::Wheel, now());
    e.x = clicks;
    post(std::move(e));
}

void post_control(ControlRequest control) {
    Event e = event(Kind::Control, now());
    e.control = control;
    post(std::move(e));
}

void post(Kind kind) { post(event(kind, now())); }

bool take_control(ControlRequest& control) {
    if (state.controls.empty()) return false;
    control = state.controls.front();
    state.controls.pop_front();
    return true;
}

DragMoves take_drag() {
    DragMoves taken = std::move(state.drag);
    state.drag = DragMoves{taken.press_x, taken.press_y, {}};
    return taken;
}

int take_wheel() {
    const int clicks = state.wheel;
    state.wheel = 0;
    return clicks;
}

void drop_queued() { state.queue.clear(); }

bool drained() { return state.queue.empty() || state.queue.front().kind == Kind::End; }

void show(bool force) {
    const double t = static_cast<double>(now());
    if (!frame_pacing::show_due(policy(), t, force)) return;
    frame_pacing::shown(t, platform::present_frame());
    // The small texts go with the frame they are in.
    if (std::string words; screen_words::take_changed(words)) platform::publish("words", words);
}

void query(Query kind) {
    show(false);
    platform::wait_event(now());  // the backend posts what has come in
    if (state.moved) ++state.queries_since_move;
    const bool lifted = lift_when_seen();
    const bool took = take_one(true) || lifted;
    if (!took && kind == Query::KeyPoll && keyboard::empty() && input_ended()) {
        // A poll for a key that can never come.
        no_more_input();
        return;
    }
    // A click held until the pointer settles, or a finger to lift, is
    // activity: no waiting meanwhile.
    const bool busy = took || head_held(true) || state.lifting;
    if (!frame_pacing::waiting(policy(), busy)) {
        const double t = static_cast<double>(now());
        if (policy().busy_turn_ms > 0 && frame_pacing::since_turn(t) >= policy().busy_turn_ms) wait_until(now() + 1);
        return;
    }
    if (input_ended()) {
        no_more_input();
        return;
    }
    wait_until(input_wait_end());
    if (take_one(true)) frame_pacing::note_events(true);
}

void wait_for_key() {
    show(true);
    frame_pacing::note_events(true);
    if (take_one(false)) return;
    if (input_ended()) {
        no_more_input();
        // The backend returned, and still nothing can ever type a key.
        if (keyboard::empty() && input_ended())
            throw std::runtime_error("input ended while the program waits for a key");
        return;
    }
    wait_until(input_wait_end());
    take_one(false);
}

void delay(unsigned ms) {
    frame_pacing::delayed();
    const uint64_t end = now() + ms;
    for (;;) {
        show(true);
        while (take_one(false)) {}
        if (now() >= end) break;
        wait_until(std::min(end, next_due_or(end)));
    }
}

}  // namespace input
