/*
 * Turns the pointer and the keyboard into one PlaneInput a poll, with a click taking precedence
 * over a key, and keeps in lit_ which button is highlighted.
 */
#include "ui/plane_input.h"

#include "platform/graphics.h"
#include "platform/runtime.h"
#include "ui/mouse.h"

PlaneInput ButtonColumn::poll() {
    int on = -1;
    for (int i = 0; i < int(buttons_.size()) && on < 0; ++i)
        if (pointer_on(buttons_[std::size_t(i)])) on = i;
    if (on != lit_) {
        if (lit_ >= 0) restore_button(buttons_[std::size_t(lit_)], style_);
        lit_ = on;
        // lit_ must be set before this, because redraw chooses the look by it.
        redraw(on);
    }
    PlaneInput in;
    // A release counts for the button the pointer is on.
    if (mouseleftreleases() > 0) {
        if (lit_ >= 0)
            in.button = lit_;
        else if (releases_off_buttons_)
            mousestate(in.release_x, in.release_y);
    }
    if (!in.any() && kbhit()) {
        in.key = getch();
        // A key without a character arrives as 0 and then its code; both are read in one poll.
        if (in.key == 0) in.scan = getch();
    }
    return in;
}

void ButtonColumn::redraw(int i) {
    if (i < 0) return;
    if (i == lit_) {
        setcolor(BLACK);
        highlight_button(buttons_[std::size_t(i)], style_);
    } else {
        restore_button(buttons_[std::size_t(i)], style_);
    }
}
