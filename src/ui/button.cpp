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
    bar3d(b.x1, b.y1, b.x2, b.y2, 0, 0);
    draw_labels(b);
}

void serve_button(const Button& b, const ButtonStyle& style) {
    if (mousein(b.x1, b.y1, b.x2, b.y2) == 0) return;

    // Highlight: blue bar, outline and labels in the colour in force.
    mouseoff();
    setfillstyle(SOLID_FILL, BLUE);
    bar3d(b.x1, b.y1, b.x2, b.y2, 0, 0);
    if (style.highlight_font >= 0) settextstyle(style.highlight_font, HORIZ_DIR, 3);
    draw_labels(b);
    mouseon();

    // Poll without delay; every single release runs the action again.
    while (mousein(b.x1, b.y1, b.x2, b.y2) == 1) {
        if (mouseleftreleased() == 1) b.action();
    }

    // Restore the resting look.
    mouseoff();
    if (style.restore_font >= 0) settextstyle(style.restore_font, HORIZ_DIR, 3);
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
