// Glyph tables of the four text fonts. The data is generated at build time by
// tools/gen_fonts.py from the system's font packages, so nothing is read from
// disk at run time.
#pragma once

#include <cstdint>

namespace fonts {

// 8 x 8 bitmap font in the PC character set: 256 glyphs, one byte per row
// from the top, the high bit is the leftmost dot.
extern const uint8_t bitmap8x8[256][8];

// Marks a pen-up between strokes in StrokeFont::points (both coordinates).
constexpr int8_t PEN_UP = -128;

// One glyph of a stroked font: its horizontal extent (the advance is
// right - left) and its vertices, points[first .. first + count), as x, y
// pairs in font units, y growing downwards.
struct StrokeGlyph {
    int8_t left;
    int8_t right;
    uint16_t first;
    uint16_t count;
};

// A stroked font covering the character codes first_code ..
// first_code + glyph_count - 1. ascent is the smallest y of any glyph (the
// top of the tallest one), descent the largest.
struct StrokeFont {
    const StrokeGlyph* glyphs;
    int first_code;
    int glyph_count;
    const int8_t* points;
    int ascent;
    int descent;
};

extern const StrokeFont triplex;     // serif, three-stroke
extern const StrokeFont small_font;  // simple single-stroke
extern const StrokeFont sans;        // sans serif

}  // namespace fonts
