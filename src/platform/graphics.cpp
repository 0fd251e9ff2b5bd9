#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/backend.h"
#include "platform/mouse_driver.h"
#include "platform/screen_words.h"
#include "platform/text.h"

namespace {

constexpr int W = SCREEN_WIDTH;
constexpr int H = SCREEN_HEIGHT;

// The 8 x 8 fill patterns, one byte per row, high bit leftmost; a 1 takes the
// fill colour, a 0 colour 0.
constexpr uint8_t fill_masks[USER_FILL][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // thin slashes
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // thick slashes
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // thick backslashes
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // thin backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleaved
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // sparse dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // dense dots
};

struct State {
    int color = WHITE;
    int fill_style = SOLID_FILL;
    int fill_color = WHITE;
    uint8_t user_pattern[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    int font = DEFAULT_FONT;
    int direction = HORIZ_DIR;
    int charsize = 1;
    int cp_x = 0;
    int cp_y = 0;
};

State state;
// Drawing changes only the pixels inside this rectangle (both corners included).
struct Clip {
    int x1 = 0, y1 = 0, x2 = W - 1, y2 = H - 1;
} clip;
uint8_t pixels[W * H];  // starts black, like a freshly opened screen
uint32_t generation = 0;
bool changed = false;  // a pixel changed during the current call
bool is_open = false;

// Counts one change of the frame buffer per drawing call that altered it.
struct ChangeScope {
    ~ChangeScope() {
        if (changed) ++generation;
        changed = false;
    }
};

void plot(int64_t x, int64_t y, int c) {
    if (x < clip.x1 || y < clip.y1 || x > clip.x2 || y > clip.y2) return;
    uint8_t& p = pixels[y * W + x];
    if (p != c) {
        p = static_cast<uint8_t>(c);
        changed = true;
    }
}

const uint8_t* current_mask() {
    return state.fill_style == USER_FILL ? state.user_pattern : fill_masks[state.fill_style];
}

// Paints pixels x0..x1 (on the screen) of row y with the fill pattern, which
// is aligned to the screen: a 1 bit takes the fill colour, a 0 bit black.
void fill_row(int y, int x0, int x1, const uint8_t* mask) {
    uint8_t* row = pixels + y * W;
    const uint8_t bits = mask[y & 7];
    const auto fc = static_cast<uint8_t>(state.fill_color);
    uint8_t tile[8];
    for (int k = 0; k < 8; ++k) tile[k] = (bits & (0x80 >> k)) ? fc : static_cast<uint8_t>(BLACK);
    uint8_t diff = 0;
    auto put = [&](int x) {
        diff |= row[x] ^ tile[x & 7];
        row[x] = tile[x & 7];
    };
    int x = x0;
    for (; x <= x1 && (x & 7); ++x) put(x);
    // Whole 8-pixel cells of the pattern at once.
    uint64_t word, diff_words = 0;
    std::memcpy(&word, tile, 8);
    for (; x + 7 <= x1; x += 8) {
        uint64_t old;
        std::memcpy(&old, row + x, 8);
        diff_words |= old ^ word;
        std::memcpy(row + x, &word, 8);
    }
    for (; x <= x1; ++x) put(x);
    if (diff || diff_words) changed = true;
}

// The steps of a line from major coordinate m to last (both inside the clip
// rectangle): the minor offset off with its remainder, and the pixels that
// the minor coordinate n0 + sn * off puts inside it.
struct LineWalk {
    int64_t off, rem, step, den;

    template <bool XMajor> void run(int64_t m, int64_t last, int64_t sm, int64_t n0, int64_t sn, uint8_t c) {
        const int64_t minor_lo = XMajor ? clip.y1 : clip.x1;
        const int64_t minor_hi = XMajor ? clip.y2 : clip.x2;
        uint8_t diff = 0;
        for (;; m += sm) {
            const int64_t n = n0 + sn * off;
            if (n >= minor_lo && n <= minor_hi) {
                uint8_t& p = XMajor ? pixels[n * W + m] : pixels[m * W + n];
                diff |= p ^ c;
                p = c;
            }
            if (m == last) break;
            rem += step;
            if (rem >= den) {
                rem -= den;
                ++off;
            }
        }
        if (diff) changed = true;
    }
};

// A one-pixel line with both end points, clipped. At major-axis step i the
// minor coordinate is i * minor / major rounded to nearest (halves away from
// the start); only the steps whose major coordinate is inside the clip
// rectangle are visited, so far-away end points cost nothing. The end points are ints plus
// small offsets, far inside the 64-bit range that twice the major length needs.
void draw_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int c) {
    const int64_t dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const int64_t dy = y2 > y1 ? y2 - y1 : y1 - y2;
    const int64_t sx = x2 >= x1 ? 1 : -1;
    const int64_t sy = y2 >= y1 ? 1 : -1;
    if (dx == 0 && dy == 0) {
        plot(x1, y1, c);
        return;
    }
    const bool x_major = dx >= dy;
    const int64_t major = x_major ? dx : dy;
    const int64_t minor = x_major ? dy : dx;
    const int64_t m0 = x_major ? x1 : y1;  // major start
    const int64_t n0 = x_major ? y1 : x1;  // minor start
    const int64_t sm = x_major ? sx : sy;
    const int64_t sn = x_major ? sy : sx;
    const int64_t first = x_major ? clip.x1 : clip.y1;
    const int64_t limit = x_major ? clip.x2 : clip.y2;
    // Steps i in [lo, hi] put the major coordinate m0 + sm * i in first..limit.
    int64_t lo = 0, hi = major;
    if (sm > 0) {
        lo = std::max<int64_t>(lo, first - m0);
        hi = std::min<int64_t>(hi, limit - m0);
    } else {
        lo = std::max<int64_t>(lo, m0 - limit);
        hi = std::min<int64_t>(hi, m0 - first);
    }
    if (lo > hi) return;
    // off = (2 i minor + major) div (2 major), kept as quotient and remainder:
    // one wide division for the first visited step, then each step adds
    // 2 minor <= 2 major to the remainder, so the quotient grows by 0 or 1.
    const int64_t den = 2 * major;
    const __int128 num = static_cast<__int128>(2) * lo * minor + major;
    LineWalk walk{static_cast<int64_t>(num / den), static_cast<int64_t>(num % den), 2 * minor, den};
    if (x_major)
        walk.run<true>(m0 + sm * lo, m0 + sm * hi, sm, n0, sn, static_cast<uint8_t>(c));
    else
        walk.run<false>(m0 + sm * lo, m0 + sm * hi, sm, n0, sn, static_cast<uint8_t>(c));
}

void text_dot(int64_t x, int64_t y) { plot(x, y, state.color); }
void text_segment(int64_t x1, int64_t y1, int64_t x2, int64_t y2) { draw_line(x1, y1, x2, y2, state.color); }
const textdraw::Raster text_raster = {text_dot, text_segment};

// Blackens the whole screen; call inside a ChangeScope.
void clear_pixels() {
    static_assert(BLACK == 0);
    uint8_t any = 0;
    for (const uint8_t p : pixels) any |= p;
    if (any) {
        std::memset(pixels, BLACK, sizeof pixels);
        changed = true;
    }
    screen_words::clear();
}

int clamp_int(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void initgraph(int* graphdriver, int* graphmode, const char* /*pathtodriver*/) {
    {
        ChangeScope scope;
        state = State{};
        clip = Clip{};
        clear_pixels();
    }
    if (graphdriver) *graphdriver = VGA;
    if (graphmode) *graphmode = VGAHI;
    is_open = true;
    platform::open_display();
    // The display starts with the pointer as the driver has it.
    platform::pointer_visibility(mouse_driver::pointer_shown());
}

void closegraph() {
    if (!is_open) return;
    is_open = false;
    platform::close_display();
}

void cleardevice() {
    ChangeScope scope;
    clear_pixels();
    state.cp_x = 0;
    state.cp_y = 0;
}

int getmaxx() { return W - 1; }
int getmaxy() { return H - 1; }

void setcolor(int color) { state.color = color & 15; }
int getcolor() { return state.color; }

void setfillstyle(int pattern, int color) {
    if (pattern < EMPTY_FILL || pattern > USER_FILL) return;  // unknown style: keep the current one
    state.fill_style = pattern;
    state.fill_color = color & 15;
}

void setfillpattern(const char* upattern, int color) {
    if (!upattern) return;
    std::memcpy(state.user_pattern, upattern, 8);
    state.fill_style = USER_FILL;
    state.fill_color = color & 15;
}

void getfillsettings(fillsettingstype* info) {
    if (!info) return;
    info->pattern = state.fill_style;
    info->color = state.fill_color;
}

void getfillpattern(char* pattern) {
    if (pattern) std::memcpy(pattern, state.user_pattern, 8);
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
    ChangeScope scope;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const int x0 = std::max(left, clip.x1), x1 = std::min(right, clip.x2);
    const int y0 = std::max(top, clip.y1), y1 = std::min(bottom, clip.y2);
    const uint8_t* mask = current_mask();
    if (x0 <= x1 && y0 <= y1) {
        for (int y = y0; y <= y1; ++y) fill_row(y, x0, x1, mask);
        screen_words::covered(x0, y0, x1, y1);
    }

    const int c = state.color;
    draw_line(left, top, right, top, c);
    draw_line(right, top, right, bottom, c);
    draw_line(right, bottom, left, bottom, c);
    draw_line(left, bottom, left, top, c);
    if (depth > 0) {
        // The receding right side (and top): offset up and right, 3/4 as high as deep.
        const int64_t d = depth, up = static_cast<int64_t>(depth) * 3 / 4;
        draw_line(right, bottom, right + d, bottom - up, c);
        draw_line(right + d, bottom - up, right + d, top - up, c);
        if (topflag) {
            draw_line(right, top, right + d, top - up, c);
            draw_line(right + d, top - up, left + d, top - up, c);
            draw_line(left + d, top - up, left, top, c);
        }
    }
}

void line(int x1, int y1, int x2, int y2) {
    ChangeScope scope;
    draw_line(x1, y1, x2, y2, state.color);
}

void moveto(int x, int y) {
    state.cp_x = x;
    state.cp_y = y;
}

void lineto(int x, int y) {
    ChangeScope scope;
    draw_line(state.cp_x, state.cp_y, x, y, state.color);
    state.cp_x = x;
    state.cp_y = y;
}

int getx() { return state.cp_x; }
int gety() { return state.cp_y; }

void settextstyle(int font, int direction, int charsize) {
    if (!textdraw::known_font(font)) return;  // unknown font: keep the current style
    state.font = font;
    state.direction = direction;
    state.charsize = charsize;
}

void gettextsettings(textsettingstype* info) {
    if (!info) return;
    info->font = state.font;
    info->direction = state.direction;
    info->charsize = state.charsize;
    info->horiz = 0;  // left
    info->vert = 2;   // top
}

void outtextxy(int x, int y, const char* textstring) {
    ChangeScope scope;
    textdraw::draw(text_raster, state.font, state.charsize, x, y, textstring);
    // The small texts, for a page that shows the screen shrunk.
    if (state.font == DEFAULT_FONT && state.direction == HORIZ_DIR && state.charsize <= 2 && textstring)
        screen_words::drawn(x, y, clamp_int(textdraw::width(state.font, state.charsize, textstring)),
                            textdraw::height(state.font, state.charsize), state.color, textstring);
}

int textwidth(const char* textstring) { return clamp_int(textdraw::width(state.font, state.charsize, textstring)); }

int textheight(const char* /*textstring*/) { return textdraw::height(state.font, state.charsize); }

void floodfill(int x, int y, int border) {
    if (x < clip.x1 || y < clip.y1 || x > clip.x2 || y > clip.y2) return;
    if (pixels[y * W + x] == border) return;
    ChangeScope scope;

    // Mark the region first, by the colours as they are now, then paint it:
    // whatever the fill leaves in a pixel never affects which pixels belong.
    // The mark and the lists are kept between calls and the marks are cleared
    // span by span afterwards, so a call costs what its region costs.
    struct Span {
        int y, x0, x1;
    };
    static uint8_t inside[W * H];
    static std::vector<Span> spans;
    static std::vector<std::pair<int, int>> seeds;
    spans.clear();
    seeds.assign(1, {x, y});
    auto open_at = [&](int px, int py) {
        const int i = py * W + px;
        return !inside[i] && pixels[i] != border;
    };
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (!open_at(sx, sy)) continue;
        int a = sx, b = sx;
        while (a > clip.x1 && open_at(a - 1, sy)) --a;
        while (b < clip.x2 && open_at(b + 1, sy)) ++b;
        std::memset(inside + sy * W + a, 1, static_cast<size_t>(b - a + 1));
        spans.push_back({sy, a, b});
        // One seed for each run of open pixels above and below the span.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < clip.y1 || ny > clip.y2) continue;
            bool run = false;
            for (int i = a; i <= b; ++i) {
                const bool open = open_at(i, ny);
                if (open && !run) seeds.push_back({i, ny});
                run = open;
            }
        }
    }
    const uint8_t* mask = current_mask();
    for (const Span& s : spans) {
        fill_row(s.y, s.x0, s.x1, mask);
        std::memset(inside + s.y * W + s.x0, 0, static_cast<size_t>(s.x1 - s.x0 + 1));
    }
}

void set_clip_rect(int x1, int y1, int x2, int y2) {
    clip = {std::clamp(std::min(x1, x2), 0, W - 1), std::clamp(std::min(y1, y2), 0, H - 1),
            std::clamp(std::max(x1, x2), 0, W - 1), std::clamp(std::max(y1, y2), 0, H - 1)};
}

void reset_clip_rect() { clip = Clip{}; }

int getpixel(int x, int y) {
    if (x < 0 || y < 0 || x >= W || y >= H) return 0;
    return pixels[y * W + x];
}

void putpixel(int x, int y, int color) {
    ChangeScope scope;
    plot(x, y, color & 15);
}

const uint8_t* framebuffer() { return pixels; }
uint32_t framebuffer_generation() { return generation; }
bool graphics_open() { return is_open; }
