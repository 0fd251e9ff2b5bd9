#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/backend.h"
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
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    uint8_t& p = pixels[y * W + x];
    if (p != c) {
        p = static_cast<uint8_t>(c);
        changed = true;
    }
}

const uint8_t* current_mask() {
    return state.fill_style == USER_FILL ? state.user_pattern : fill_masks[state.fill_style];
}

// Colour of the fill at a screen pixel: the pattern is aligned to the screen.
int fill_at(const uint8_t* mask, int x, int y) {
    return (mask[y & 7] & (0x80 >> (x & 7))) ? state.fill_color : BLACK;
}

// A one-pixel line with both end points, clipped. At major-axis step i the
// minor coordinate is i * minor / major rounded to nearest (halves away from
// the start); only the steps whose major coordinate is on the screen are
// visited, so far-away end points cost nothing.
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
    const int64_t limit = (x_major ? W : H) - 1;
    // Steps i in [lo, hi] put the major coordinate m0 + sm * i in 0..limit.
    int64_t lo = 0, hi = major;
    if (sm > 0) {
        lo = std::max<int64_t>(lo, -m0);
        hi = std::min<int64_t>(hi, limit - m0);
    } else {
        lo = std::max<int64_t>(lo, m0 - limit);
        hi = std::min<int64_t>(hi, m0);
    }
    for (int64_t i = lo; i <= hi; ++i) {
        const __int128 num = static_cast<__int128>(2) * i * minor + major;
        const int64_t off = static_cast<int64_t>(num / (static_cast<__int128>(2) * major));
        const int64_t m = m0 + sm * i;
        const int64_t n = n0 + sn * off;
        if (x_major) plot(m, n, c);
        else plot(n, m, c);
    }
}

void text_dot(int64_t x, int64_t y) { plot(x, y, state.color); }
void text_segment(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    draw_line(x1, y1, x2, y2, state.color);
}
const textdraw::Raster text_raster = {text_dot, text_segment};

// Blackens the whole screen; call inside a ChangeScope.
void clear_pixels() {
    for (uint8_t& p : pixels) {
        if (p != BLACK) changed = true;
        p = BLACK;
    }
}

int clamp_int(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

void initgraph(int* graphdriver, int* graphmode, const char* /*pathtodriver*/) {
    {
        ChangeScope scope;
        state = State{};
        clear_pixels();
    }
    if (graphdriver) *graphdriver = VGA;
    if (graphmode) *graphmode = VGAHI;
    is_open = true;
    platform::open_display();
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
    const int x0 = std::max(left, 0), x1 = std::min(right, W - 1);
    const int y0 = std::max(top, 0), y1 = std::min(bottom, H - 1);
    const uint8_t* mask = current_mask();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) plot(x, y, fill_at(mask, x, y));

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
}

int textwidth(const char* textstring) {
    return clamp_int(textdraw::width(state.font, state.charsize, textstring));
}

int textheight(const char* /*textstring*/) { return textdraw::height(state.font, state.charsize); }

void floodfill(int x, int y, int border) {
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    if (pixels[y * W + x] == border) return;
    ChangeScope scope;

    // Mark the region first, by the colours as they are now, then paint it:
    // whatever the fill leaves in a pixel never affects which pixels belong.
    std::vector<uint8_t> inside(static_cast<size_t>(W) * H, 0);
    auto open_at = [&](int px, int py) {
        const int i = py * W + px;
        return !inside[i] && pixels[i] != border;
    };
    struct Span { int y, x0, x1; };
    std::vector<Span> spans;
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (!open_at(sx, sy)) continue;
        int a = sx, b = sx;
        while (a > 0 && open_at(a - 1, sy)) --a;
        while (b < W - 1 && open_at(b + 1, sy)) ++b;
        for (int i = a; i <= b; ++i) inside[sy * W + i] = 1;
        spans.push_back({sy, a, b});
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= H) continue;
            for (int i = a; i <= b; ++i) {
                if (open_at(i, ny) && (i == a || !open_at(i - 1, ny))) seeds.push_back({i, ny});
            }
        }
    }
    const uint8_t* mask = current_mask();
    for (const Span& s : spans)
        for (int i = s.x0; i <= s.x1; ++i) plot(i, s.y, fill_at(mask, i, s.y));
}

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
