// The thin system interface that each backend (window, script, web)
// implements, one file each: src/platform/backend_<name>.cpp. The core calls
// only these; all waiting and polling of the program goes through them.
#pragma once

#include <cstdint>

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
// has seen the pointer at its new place for a full menu pass.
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

// Start a square-wave tone of hz; 0 stops it.
void tone(unsigned hz);

// The mouse driver's visibility level changed.
void pointer_visibility(bool shown);

}  // namespace platform
