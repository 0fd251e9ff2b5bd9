// Text rasterising for the graphics layer: the 8 x 8 bitmap font magnified
// by whole factors, and the stroked fonts scaled per font and size. The
// caller supplies the pixel and segment writers, which do the clipping.
#pragma once

#include <cstdint>

namespace textdraw {

struct Raster {
    void (*dot)(int64_t x, int64_t y);                                // one pixel
    void (*segment)(int64_t x1, int64_t y1, int64_t x2, int64_t y2);  // 1-pixel line, both ends
};

// Fonts 0..3 are known; anything else is refused by the caller.
bool known_font(int font);

// Draws s with its top-left corner at (x, y).
void draw(const Raster& out, int font, int size, int64_t x, int64_t y, const char* s);
// Advance of s in pixels, and the height of a line of text.
int64_t width(int font, int size, const char* s);
int height(int font, int size);

}  // namespace textdraw
