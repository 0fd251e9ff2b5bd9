// The small texts on the screen (the 8 x 8 font at size 1 or 2), kept by
// place while they stay visible, so that a page showing the frame shrunk
// can also give them as text of a readable size. A text goes when a bar or
// a clear covers it, or a text drawn over it takes its place.
#pragma once

#include <string>

namespace screen_words {

// A text drawn at (x, y), w x h pixels, in colour 0..15.
void drawn(int x, int y, int w, int h, int colour, const char* text);
// Pixels x1..x2, y1..y2 were filled: the texts they cover are gone.
void covered(int x1, int y1, int x2, int y2);
// The whole screen was cleared.
void clear();

// True once the texts have changed since the last take, with them in text:
// one line "x\ty\tcolour\ttext" a text, top to bottom, left to right.
bool take_changed(std::string& text);

// Back to none and unchanged (tests, a new screen).
void reset_state();

}  // namespace screen_words
