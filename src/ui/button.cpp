/*
 * Draws a button in its two looks and tests the pointer against its box, hiding the mouse cursor
 * while a look is drawn and leaving fill, colour and font in force afterwards.
 */
#include "ui/button.h"

#include "platform/graphics.h"
#include "ui/mouse.h"

void draw_labels(const Button& b) {
    for (const ButtonLabel& l : b.lines) {
        if (l.text == nullptr) break;
        outtextxy(l.x, l.y, l.text);
    }
}

void draw_button(const Button& b) {
    bar3d(b.box.x1, b.box.y1, b.box.x2, b.box.y2, 0, 0);
    draw_labels(b);
}

namespace {
// The corners are narrowed to unsigned short for mousein, so a box must have non-negative
// coordinates.
unsigned char pointer_in(const ScreenRect& box) {
    return mousein(static_cast<unsigned short>(box.x1), static_cast<unsigned short>(box.y1),
                   static_cast<unsigned short>(box.x2), static_cast<unsigned short>(box.y2));
}
}  // namespace

bool pointer_on(const Button& b) { return pointer_in(b.box) == 1; }

void highlight_button(const Button& b, const ButtonStyle& style) {
    // Blue bar, outline and labels in the colour in force.
    mouseoff();
    setfillstyle(SOLID_FILL, BLUE);
    bar3d(b.box.x1, b.box.y1, b.box.x2, b.box.y2, 0, 0);
    if (style.highlight_font >= 0) settextstyle(style.highlight_font, HORIZ_DIR, 3);
    draw_labels(b);
    mouseon();
}

void restore_button(const Button& b, const ButtonStyle& style) {
    mouseoff();
    if (style.restore_font >= 0) settextstyle(style.restore_font, HORIZ_DIR, 3);
    // Both branches end with the same fill and colour in force; only the order of the two calls
    // differs.
    if (b.fill_before_colour) {
        setfillstyle(SOLID_FILL, YELLOW);
        setcolor(b.rest_colour);
    } else {
        setcolor(b.rest_colour);
        setfillstyle(SOLID_FILL, YELLOW);
    }
    draw_button(b);
    mouseon();
}
