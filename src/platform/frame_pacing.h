// When a real-time backend (window, web page) shows the frame buffer and when
// an input query counts as idle. The policy and its numbers live here, so a
// backend only shows a frame, takes in events and waits.
#pragma once

#include <cstdint>

namespace frame_pacing {

// The numbers of one backend's pacing.
struct Policy {
    // Two shows not forced by a wait at least this far apart (0: no limit).
    double frame_ms;
    // An input query with nothing new since the previous turn sleeps this long.
    unsigned idle_sleep_ms;
    // A busy program (input or drawing since the previous turn) runs this
    // long before the backend gives the host its turn (0: never).
    double busy_turn_ms;
    // While getch waits for a key, the host gets a turn of this length.
    unsigned key_wait_ms;
};

// The window: at most about 60 shows a second; a menu's idle busy poll
// sleeps 1 ms, so it costs about 2 % of a core. SDL's own event wait serves
// getch.
inline constexpr Policy WINDOW{16, 1, 0, 0};
// The page: the program yields to the browser at least every 12 ms while
// busy, and an idle poll sleeps 10 ms; getch yields 16 ms at a time.
inline constexpr Policy PAGE{0, 10, 12, 16};

// A fresh display: nothing shown yet, so the next show is due.
void reset();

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

// Activity since the previous turn: events taken in (note_events) or a
// frame buffer that changed. turn() starts a new count.
void note_events(bool any);
bool busy();
void turn(double now_ms);
// Milliseconds since the previous turn.
double since_turn(double now_ms);

}  // namespace frame_pacing
