// When a backend shows the frame buffer and when an input query counts as
// idle. The policies and their numbers live here, so a backend only shows a
// frame, posts events and waits.
#pragma once

#include <cstdint>
#include <limits>

namespace frame_pacing {

// The numbers of one backend's pacing.
struct Policy {
    // Two shows not forced by a wait at least this far apart (0: no limit;
    // SHOWN_AT_WAITS: only before waits).
    double frame_ms;
    // A running program runs this long before the backend gives the host its
    // turn (0: never).
    double busy_turn_ms;
    // Input queries in a row with nothing new after which the program is
    // waiting for input. A menu asks each of its buttons within a few
    // queries, so it has seen the pointer's place well before then.
    unsigned idle_polls;
    // A waiting program, and getch, block until the next event, at most this
    // long before they look again.
    int wait_ms;
    // The program's time is the user's: what takes long may show its
    // progress. Virtual time (a script) has no one waiting on it.
    bool real_time;
};

inline constexpr double SHOWN_AT_WAITS = std::numeric_limits<double>::infinity();

// The window: at most about 60 shows a second; waiting blocks in SDL's event
// wait, 100 ms at a time.
inline constexpr Policy WINDOW{16, 0, 64, 100, true};
// The page: the program yields to the browser at least every 12 ms while it
// runs, and the frame is shown before each yield and wait (the browser
// paints only then); waiting sleeps until the page queues an event, 250 ms
// at a time.
inline constexpr Policy PAGE{SHOWN_AT_WAITS, 12, 64, 250, true};
// The script: every changed frame is looked at (the animation's frames);
// waiting jumps the virtual clock to the next event's time.
inline constexpr Policy SCRIPT{0, 0, 64, 0, false};

// The display lost its picture (opened, exposed, resized): show again even
// if the frame buffer did not change.
void mark_dirty();

// A show is due when the frame buffer changed since the last one or the
// display is dirty, and, unless forced (the program is about to block),
// policy.frame_ms have passed since the last show.
bool show_due(const Policy& policy, double now_ms, bool force);

// After a show at now_ms. complete = false when the picture could not be
// updated: the frame stays due.
void shown(double now_ms, bool complete);

// One input query, given whether it took in events (or holds a click back).
// It is idle when it took none and the frame buffer is as the previous query
// left it. True from the
// policy.idle_polls-th idle query in a row on: the program is waiting, and
// the backend shows the frame and blocks until the next event.
bool waiting(const Policy& policy, bool events);

// Events taken in outside a query (while the backend slept or waited): the
// program is no longer waiting.
void note_events(bool any);

// A delay: a program that paces itself by the clock between its queries (a
// play that shows a step every half second) is not waiting for input.
void delayed();

// The host's turns (the page's yields to the browser).
void turn(double now_ms);
// Milliseconds since the previous turn.
double since_turn(double now_ms);

}  // namespace frame_pacing
