// The plane screens' input: a column of buttons lit while the pointer is on
// one, a click on a button, or a key. One pass of queries a poll, so that a
// screen can play between polls; the platform waits when nothing comes.
#pragma once

#include <span>

#include "ui/button.h"

struct PlaneInput {
    int button = -1;  // the button clicked, or -1
    int key = 0;      // a key's character, 0 for none or a key without one
    int scan = 0;     // a key without a character: its second code
    // A release off every button, where the pointer was (columns that ask).
    int release_x = -1, release_y = -1;
    bool any() const { return button >= 0 || key != 0 || scan != 0 || release_x >= 0; }
};

class ButtonColumn {
public:
    ButtonColumn(std::span<const Button> buttons, ButtonStyle style, bool releases_off_buttons = false)
        : buttons_(buttons), style_(style), releases_off_buttons_(releases_off_buttons) {}
    PlaneInput poll();
    // Draws button i again in the look it has (after its label changed).
    void redraw(int i);

private:
    std::span<const Button> buttons_;
    ButtonStyle style_;
    bool releases_off_buttons_;
    int lit_ = -1;
};
