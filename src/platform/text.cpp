#include "platform/text.h"

#include <cmath>

#include "platform/font_data.h"
#include "platform/graphics.h"

namespace textdraw {
namespace {

constexpr int MAX_SIZE = 64;

// Horizontal and vertical pixels per font unit, per unit of size. The stroked
// fonts are drawn narrower than their design so that the system's texts fit
// their places: triplex and sans serif at size 3 (banners, chooser, prompt
// with digits at a 12-pixel pitch, 210-pixel buttons), small at size 8
// (letters at a 13-pixel pitch on 32-pixel bars).
struct Scale {
    double x;
    double y;
};

struct StrokeStyle {
    const fonts::StrokeFont* font;
    Scale per_size;
};

const StrokeStyle* stroke_style(int font) {
    static const StrokeStyle styles[] = {
        {&fonts::triplex, {0.62 / 3, 0.90 / 3}},
        {&fonts::small_font, {0.62 / 8, 1.15 / 8}},
        {&fonts::sans, {0.66 / 3, 0.85 / 3}},
    };
    if (font < TRIPLEX_FONT || font > SANS_SERIF_FONT) return nullptr;
    return &styles[font - TRIPLEX_FONT];
}

const fonts::StrokeGlyph* glyph_of(const fonts::StrokeFont& f, unsigned char c) {
    int index = static_cast<int>(c) - f.first_code;
    if (index < 0 || index >= f.glyph_count) return nullptr;
    return &f.glyphs[index];
}

int64_t to_pixels(double v) { return static_cast<int64_t>(std::floor(v + 0.5)); }

// The size actually used for a requested one.
int effective_size(int size) { return size < 1 ? 1 : size > MAX_SIZE ? MAX_SIZE : size; }

void draw_bitmap(const Raster& out, int size, int64_t x, int64_t y, const char* s) {
    const int64_t cell = 8 * static_cast<int64_t>(size);
    for (int64_t left = x; *s; ++s, left += cell) {
        if (left >= SCREEN_WIDTH) break;  // the rest lies past the right edge
        if (left + cell <= 0) continue;
        const uint8_t* rows = fonts::bitmap8x8[static_cast<unsigned char>(*s)];
        for (int r = 0; r < 8; ++r) {
            for (int b = 0; b < 8; ++b) {
                if (!(rows[r] & (0x80 >> b))) continue;
                const int64_t px = left + b * static_cast<int64_t>(size);
                const int64_t py = y + r * static_cast<int64_t>(size);
                if (px >= SCREEN_WIDTH || px + size <= 0 || py >= SCREEN_HEIGHT || py + size <= 0) continue;
                for (int dy = 0; dy < size; ++dy)
                    for (int dx = 0; dx < size; ++dx) out.dot(px + dx, py + dy);
            }
        }
    }
}

void draw_stroked(const Raster& out, const StrokeStyle& st, int size, int64_t x, int64_t y, const char* s) {
    const fonts::StrokeFont& f = *st.font;
    const double sx = st.per_size.x * size;
    const double sy = st.per_size.y * size;
    int64_t pen = 0;  // font units from x
    for (; *s; ++s) {
        const fonts::StrokeGlyph* g = glyph_of(f, static_cast<unsigned char>(*s));
        if (!g) continue;
        // Past the right edge, with room for ink left of a glyph's extent.
        if (x + to_pixels((pen - 32) * sx) >= SCREEN_WIDTH) break;
        bool down = false;
        int64_t lx = 0, ly = 0;
        for (int i = 0; i < g->count; ++i) {
            const int8_t gx = f.points[2 * (g->first + i)];
            const int8_t gy = f.points[2 * (g->first + i) + 1];
            if (gx == fonts::PEN_UP) {
                down = false;
                continue;
            }
            const int64_t px = x + to_pixels((pen + gx - g->left) * sx);
            const int64_t py = y + to_pixels((gy - f.ascent) * sy);
            if (down)
                out.segment(lx, ly, px, py);
            else if (i + 1 == g->count || f.points[2 * (g->first + i + 1)] == fonts::PEN_UP)
                out.dot(px, py);  // a stroke of a single vertex
            lx = px;
            ly = py;
            down = true;
        }
        pen += g->right - g->left;
    }
}

}  // namespace

bool known_font(int font) { return font >= DEFAULT_FONT && font <= SANS_SERIF_FONT; }

void draw(const Raster& out, int font, int size, int64_t x, int64_t y, const char* s) {
    if (!s) return;
    size = effective_size(size);
    if (const StrokeStyle* st = stroke_style(font))
        draw_stroked(out, *st, size, x, y, s);
    else
        draw_bitmap(out, size, x, y, s);
}

int64_t width(int font, int size, const char* s) {
    if (!s) return 0;
    size = effective_size(size);
    const StrokeStyle* st = stroke_style(font);
    int64_t units = 0;
    for (; *s; ++s) {
        if (!st) {
            units += 8;
        } else if (const fonts::StrokeGlyph* g = glyph_of(*st->font, static_cast<unsigned char>(*s))) {
            units += g->right - g->left;
        }
    }
    return st ? to_pixels(units * st->per_size.x * size) : units * size;
}

int height(int font, int size) {
    size = effective_size(size);
    const StrokeStyle* st = stroke_style(font);
    if (!st) return 8 * size;
    return static_cast<int>(to_pixels((st->font->descent - st->font->ascent) * st->per_size.y * size)) + 1;
}

}  // namespace textdraw
