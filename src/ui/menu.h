// A menu: a table of buttons and a style, served one button after another,
// pass after pass, until its loop flag drops. One loop serves every menu of
// the program. The screen behind a menu gives it its handlers, which reach
// the screen's state through what they capture; a screen that also takes
// keys gives the menu its key handler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "ui/button.h"

struct Menu {
    std::span<const Button> buttons;
    ButtonStyle style;
    // A font (size 3) set at the start of every pass; -1 sets none.
    int pass_font = -1;
    // A single release on buttons[i]: its action.
    std::function<void(std::size_t i)> act{};
    // For a screen that also takes keys: called whenever a key waits, both
    // while a button is polled and after each pass. Such a screen is left as
    // soon as its flag drops. Without it a button is polled until the
    // pointer leaves it, and every pass serves every button, whatever the
    // flag says meanwhile.
    std::function<void()> key{};
    // For a screen that serves more than its buttons and keys (the step
    // screen's picture and page): called when no key waits, both while a
    // button is polled and after each pass. It is only called for a screen
    // that takes keys.
    std::function<void()> idle{};
    // The timed mode (a screen that plays), for a screen that takes keys:
    // while `timed` holds, after each call of idle the loop calls beat once
    // program_ms() has reached due_ms, and else lets TIMED_POLL_MS
    // pass, so that the buttons and keys are served between the beats. beat
    // sets the next due_ms, or drops `timed`.
    bool timed = false;
    uint64_t due_ms = 0;
    std::function<void()> beat{};
    // The loop flag: set by run_menu, dropped by an action to leave.
    bool running = false;
};

// How long the timed mode waits between two looks at the buttons and keys.
inline constexpr unsigned TIMED_POLL_MS = 10;

// Draws the buttons at rest, each in its own colour, with sans serif size 3,
// on the fill style in force.
void draw_buttons(std::span<const Button> buttons);

// Sets the flag and serves the buttons until an action drops it. Each button
// is served with the drawing colour black, as its highlight's outline.
void run_menu(Menu& menu);
