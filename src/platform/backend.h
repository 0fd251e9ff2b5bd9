// The thin system interface that each backend (window, script, web)
// implements, one folder each under src/backends/: the display, the wait
// for events, the clocks, the tone and the pointer. The core calls these;
// all waiting and polling of the program goes through them. Only the core
// (src/platform/), the backends and the program's main include this header;
// the program reaches the backend through the core's services (runtime.h,
// graphics.h, the mouse driver) and the run's outputs (run_outputs.h). The
// backend's part of the command line is in command_line.h.
//
// The contract, as a new backend must keep it:
// - Input. What the user does goes into the input path's one queue
//   (input.h: input::post_pointer, post_button, post_char, post_extended,
//   post_wheel, post_control for the page's controls, post(Kind)), pointer
//   places in screen pixels 0..639 x 0..479; keys by keyboard::named_keys(),
//   the one table of named keys with each source's name for them. A
//   real-time backend posts events only inside wait_event, never behind the
//   program's back; the script backend posts its script, each command at its
//   virtual time, when the script is loaded. Everything else (when an event
//   is taken in, a click that waits for the pointer to settle, when the
//   program is waiting) is the core's.
// - Showing. present_frame shows the frame buffer in palette_rgb's colours;
//   the core calls it when frame_pacing says a show is due, at least before
//   every wait.
// - Time. wait_event(until) returns at once once an event is posted, or when
//   now_ms() has reached until (virtual time may jump there); now_ms never
//   goes back.
// - Sound. tone(hz) sounds a square wave until the next call; tone(0)
//   silences it.
// - Pointer. pointer_visibility follows the mouse driver's nesting level:
//   shown exactly when the level is 0 or above.
// - Outputs (run_outputs.h). write_output (or begin_output, append_output,
//   end_output) keeps a text file whole or not at all where the backend
//   keeps its run's files (a backend without any keeps none); one that
//   cannot be written ends the run with the reason, never silently.
// - Failure. A display that cannot be opened is reported on standard error,
//   and the program exits with status 255.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/command_line.h"
#include "platform/frame_pacing.h"

namespace platform {

// Called first thing by main with the backend's options and operands,
// already checked against backend_command_line().
void start(const CommandLine& command_line);

// initgraph / closegraph: open and close the display. A backend that cannot
// open its display prints the reason on standard error and exits with 255.
void open_display();
void close_display();

// How this backend shows frames and when its program waits
// (frame_pacing.h holds each backend's numbers).
const frame_pacing::Policy& pacing();

// Shows the frame buffer now; false when the picture could not be updated
// (it is shown again at the next call).
bool present_frame();

// Whether a frame drawn now can be seen before now_ms() reaches until: the
// window and the page show every frame; the script runner only those it
// shoots, records or ends on, or that stand when an input comes. A program
// that draws only to let time pass (the continuous rotation) may leave a
// frame no one sees undrawn.
bool frame_seen_until(uint64_t until);

// The end of a wait that never ends by itself.
inline constexpr uint64_t NO_END = UINT64_MAX;

// Posts the events that have come in; when none has and until lies ahead,
// waits for one, at most until now_ms() reaches until. until = NO_END: the
// input has ended and the program waits for more (the script backend then
// ends the run).
void wait_event(uint64_t until);

// Milliseconds of the program's time since start.
uint64_t now_ms();

// Calendar time in seconds (the script backend's is virtual).
long calendar_time();

// Start a square-wave tone of hz; 0 stops it.
void tone(unsigned hz);

// The mouse driver's visibility level changed.
void pointer_visibility(bool shown);

}  // namespace platform
