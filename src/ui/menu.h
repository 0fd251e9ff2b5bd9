// A menu: a table of buttons and a style, served one button after another,
// pass after pass, until its loop flag drops. One loop serves every menu of
// the program; a screen that also takes keys gives the menu its key handler.
#pragma once

#include <span>

#include "ui/button.h"

struct Menu {
    std::span<const Button> buttons;
    ButtonStyle style;
    // A font (size 3) set at the start of every pass; -1 sets none.
    int pass_font = -1;
    // For a screen that also takes keys: called whenever a key waits, both
    // while a button is polled and after each pass. Such a screen is left as
    // soon as its flag drops. Without it a button is polled until the
    // pointer leaves it, and every pass serves every button, whatever the
    // flag says meanwhile.
    void (*key)() = nullptr;
    // The loop flag: set by run_menu, dropped by an action to leave.
    bool running = false;
};

// Draws the buttons at rest, each in its own colour, with sans serif size 3,
// on the fill style in force.
void draw_buttons(std::span<const Button> buttons);

// Sets the flag and serves the buttons until an action drops it. Each button
// is served with the drawing colour black, as its highlight's outline.
void run_menu(Menu& menu);
