// The thin system interface that each backend (window, script, web)
// implements, one folder each under src/backends/. The core calls only
// these; all waiting and polling of the program goes through them.
//
// The contract, as a new backend must keep it:
// - Input. Pointer moves and left/right/middle presses and releases go to
//   the mouse driver (mouse_driver::motion, mouse_driver::button, or through
//   pointer_input, which holds a click that comes with a jump of the
//   pointer), in screen pixels 0..639 x 0..479. A key with a character goes
//   in as keyboard::push_char, one without as keyboard::push_extended of its
//   second code; keyboard::named_keys() is the one table of named keys, with
//   each source's name for them. Events are taken in only inside the calls
//   below, never behind the program's back.
// - Showing. The frame buffer is shown when frame_pacing says a show is due
//   (it changed, or the display lost its picture), at least before every
//   wait; the palette is palette_rgb's.
// - Time. input_query idles when the program is waiting: a run of queries
//   with nothing new (frame_pacing's policy for a real-time backend, which
//   then blocks until the next event; virtual time may jump instead); wait_ms lets at least ms of the program's time pass;
//   wait_for_key returns once a key is in the buffer, or once no key can
//   come any more; now_ms never goes back.
// - Sound. tone(hz) sounds a square wave until the next call; tone(0)
//   silences it.
// - Pointer. pointer_visibility follows the mouse driver's nesting level:
//   shown exactly when the level is 0 or above.
// - Outputs. write_output (or begin_output, append_output, end_output)
//   keeps a text file whole or not at all where the backend keeps its run's
//   files (a backend without any keeps none); one that cannot be written
//   ends the run with the reason, never silently.
// - Failure. A display that cannot be opened is reported on standard error,
//   and the program exits with status 255.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/command_line.h"

namespace platform {

// The backend's part of the command line (its program name, options and
// operands), for parsing and --help. The window and web backends take none;
// the script backend takes [--out DIR] SCRIPT.
const BackendCommandLine& backend_command_line();

// Called first thing by main with the backend's options and operands,
// already checked against backend_command_line().
void start(const CommandLine& command_line);

// initgraph / closegraph: open and close the display. A backend that cannot
// open its display prints the reason on standard error and exits with 255.
void open_display();
void close_display();

// What kind of input query the program is making.
enum class Query { Mouse, KeyPoll };

// The program queries input (a mouse driver call, kbhit). The backend takes
// in pending events (feeding the key buffer and the mouse driver), presents
// the frame buffer when due, and, when nothing new has happened since the
// previous query, idles briefly (sleeps, or advances virtual time).
// Whatever the backend, the program sees the pointer arrive at a place
// before a press or release made there: the window and web backends hand
// pointer events to pointer_input (pointer_input.h), which holds back a
// press or release that comes with a jump of the pointer until the program
// has seen the pointer at its new place for a full menu pass; the script
// backend holds a press or release that follows a move for the same pass.
void input_query(Query kind);

// getch with an empty key buffer: block until a key has been pushed.
void wait_for_key();

// delay(ms): let ms milliseconds of the program's time pass, presenting the
// frame buffer and taking in events meanwhile.
void wait_ms(unsigned ms);

// Milliseconds of the program's time since start.
uint64_t now_ms();

// Calendar time in seconds (the script backend's is virtual).
long calendar_time();

// A text file the run keeps beside its pictures, such as the numbers of the
// construction. The script backend writes it into its output directory,
// whole or not at all; the window and web backends keep none.
void write_output(const char* name, const std::string& text);
// The same for a text made a line at a time, so that it is never held
// whole: begin_output, append_output as often as needed, end_output. The
// script backend writes it under a temporary name and puts it in place at
// end_output; the window and web backends keep none.
void begin_output(const char* name);
void append_output(std::string_view text);
void end_output();

// A text for a page to show beside the picture, by name (the step screen's
// "step", "lists" and "work"): the web backend hands it to the page, the
// others show none.
void publish(const char* name, const std::string& text);

// Start a square-wave tone of hz; 0 stops it.
void tone(unsigned hz);

// The mouse driver's visibility level changed.
void pointer_visibility(bool shown);

}  // namespace platform
