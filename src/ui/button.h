// The buttons of the menus and their two looks: highlighted while the pointer
// is inside, restored once it leaves (the loop that serves them, and their
// actions, are the menu's: ui/menu.h).
#pragma once

#include "layout/layout.h"

struct ButtonLabel {
    int x, y;
    const char* text;
};

struct Button {
    ScreenRect box;
    ButtonLabel lines[2];  // text == nullptr ends the list early
    int rest_colour;
    bool fill_before_colour;  // restore sets the yellow fill before the colour
};

// How a menu's highlight and restore differ from the plain protocol:
// a font set (size 3) before the highlight's labels, or right after the
// restore's mouseoff; -1 sets none.
struct ButtonStyle {
    int highlight_font;
    int restore_font;
};

// The highlighted look (blue bar, labels in the colour in force) and the
// resting look the button gets back.
void highlight_button(const Button& b, const ButtonStyle& style);
void restore_button(const Button& b, const ButtonStyle& style);
// True while the pointer lies in the button, bounds included.
bool pointer_on(const Button& b);

// Writes the label lines in the colour and text style in force.
void draw_labels(const Button& b);

// The bar in the fill and colour in force, then its labels: a button's
// resting look once its colour and fill are set.
void draw_button(const Button& b);
