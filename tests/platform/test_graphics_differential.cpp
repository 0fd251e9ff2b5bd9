// The drawing primitives against plain pixel-by-pixel reference drawings:
// random sequences of lines (end points on, near and far off the screen),
// bars and flood fills with random patterns, and clears, compared with the
// reference after every call, together with the change counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>

#include "platform/graphics.h"
#include "support/screen_fixture.h"

namespace {

constexpr int W = SCREEN_WIDTH;
constexpr int H = SCREEN_HEIGHT;

// A screen drawn by the definitions, one pixel at a time.
struct Reference {
    std::vector<uint8_t> px = std::vector<uint8_t>(W * H, BLACK);
    uint8_t pattern[8] = {};
    int fill_colour = 0;

    void plot(int64_t x, int64_t y, int c) {
        if (x >= 0 && y >= 0 && x < W && y < H) px[y * W + x] = static_cast<uint8_t>(c);
    }
    int fill_at(int x, int y) const { return (pattern[y & 7] >> (7 - (x & 7))) & 1 ? fill_colour : BLACK; }

    // At major step i (0..major) the minor offset is
    // (2 i minor + major) div (2 major); each on-screen column (row) of the
    // major axis asks which step lands there.
    void line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int c) {
        const int64_t dx = x2 > x1 ? x2 - x1 : x1 - x2, dy = y2 > y1 ? y2 - y1 : y1 - y2;
        const bool x_major = dx >= dy;
        const int64_t major = x_major ? dx : dy, minor = x_major ? dy : dx;
        const int64_t m0 = x_major ? x1 : y1, n0 = x_major ? y1 : x1;
        const int64_t sm = (x_major ? x2 >= x1 : y2 >= y1) ? 1 : -1;
        const int64_t sn = (x_major ? y2 >= y1 : x2 >= x1) ? 1 : -1;
        for (int64_t m = 0; m < (x_major ? W : H); ++m) {
            const int64_t i = (m - m0) * sm;
            if (i < 0 || i > major) continue;
            const int64_t off =
                major == 0 ? 0 : static_cast<int64_t>((__int128{2} * i * minor + major) / (__int128{2} * major));
            const int64_t n = n0 + sn * off;
            if (x_major)
                plot(m, n, c);
            else
                plot(n, m, c);
        }
    }

    void bar(int l, int t, int r, int b, int outline) {
        if (l > r) std::swap(l, r);
        if (t > b) std::swap(t, b);
        // The screen's pixels inside the rectangle (at -O0 every pixel of the
        // screen asked one by one would cost more than the drawing tested).
        for (int y = std::max(t, 0); y <= std::min(b, H - 1); ++y)
            for (int x = std::max(l, 0); x <= std::min(r, W - 1); ++x)
                px[y * W + x] = static_cast<uint8_t>(fill_at(x, y));
        line(l, t, r, t, outline);
        line(r, t, r, b, outline);
        line(r, b, l, b, outline);
        line(l, b, l, t, outline);
    }

    // The 4-connected region of non-border pixels around the seed, by the
    // colours before the fill, painted with the pattern.
    void floodfill(int x, int y, int border) {
        if (x < 0 || y < 0 || x >= W || y >= H || px[y * W + x] == border) return;
        // Visited in any order: the region is the same. A plain stack and
        // byte flags keep this cheap in an unoptimised build.
        std::vector<uint8_t> in(W * H, 0);
        std::vector<int> todo{y * W + x}, region;
        in[y * W + x] = 1;
        while (!todo.empty()) {
            const int p = todo.back();
            todo.pop_back();
            region.push_back(p);
            const int px_ = p % W, py = p / W;
            const int next[4][2] = {{px_ - 1, py}, {px_ + 1, py}, {px_, py - 1}, {px_, py + 1}};
            for (const auto& q : next) {
                if (q[0] < 0 || q[1] < 0 || q[0] >= W || q[1] >= H) continue;
                const int i = q[1] * W + q[0];
                if (in[i] || px[i] == border) continue;
                in[i] = 1;
                todo.push_back(i);
            }
        }
        for (const int i : region) px[i] = static_cast<uint8_t>(fill_at(i % W, i / W));
    }
};

// Coordinates of every kind that matters to clipping.
int coordinate(std::mt19937& gen, int size) {
    switch (std::uniform_int_distribution<int>(0, 9)(gen)) {
        case 0: return std::uniform_int_distribution<int>(-3, 2)(gen);            // at the low edge
        case 1: return size + std::uniform_int_distribution<int>(-3, 2)(gen);     // at the high edge
        case 2: return std::uniform_int_distribution<int>(-100000, 100000)(gen);  // far off
        case 3: {
            const int extremes[] = {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX, -32768, 32767};
            return extremes[std::uniform_int_distribution<int>(0, 5)(gen)];
        }
        case 4: return std::uniform_int_distribution<int>(-2 * size, 3 * size)(gen);
        default: return std::uniform_int_distribution<int>(0, size - 1)(gen);
    }
}

class GraphicsDifferential : public ScreenTest {};

TEST_F(GraphicsDifferential, RandomDrawingsMatchTheReference) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 gen(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
        // Mostly a point near v (so that closed shapes appear), else anywhere.
        auto partner = [&](int v, int size, int reach) {
            if (pick(0, 2) == 0) return coordinate(gen, size);
            return static_cast<int>(std::clamp<int64_t>(int64_t{v} + pick(-reach, reach), INT_MIN, INT_MAX));
        };
        cleardevice();
        Reference ref;
        for (int step = 0; step < 300; ++step) {
            std::ostringstream what;
            const int kind = pick(0, 99);
            const int colour = pick(0, 15);
            if (kind < 45) {
                const int x1 = coordinate(gen, W), y1 = coordinate(gen, H);
                const int x2 = partner(x1, W, 60), y2 = partner(y1, H, 60);
                what << "line " << x1 << " " << y1 << " " << x2 << " " << y2;
                setcolor(colour);
                line(x1, y1, x2, y2);
                ref.line(x1, y1, x2, y2, colour);
            } else {
                // A fill pattern: solid, empty or any 8 bytes.
                const int fill_colour = pick(0, 15);
                const int style = pick(0, 3);
                for (uint8_t& row : ref.pattern)
                    row = style == 0 ? 0xFF : style == 1 ? 0x00 : static_cast<uint8_t>(pick(0, 255));
                if (style == 0)
                    setfillstyle(SOLID_FILL, fill_colour);
                else if (style == 1)
                    setfillstyle(EMPTY_FILL, fill_colour);
                else
                    setfillpattern(reinterpret_cast<const char*>(ref.pattern), fill_colour);
                ref.fill_colour = fill_colour;
                what << "pattern style " << style << " colour " << fill_colour << ", ";
                if (kind < 75) {
                    const int l = coordinate(gen, W), t = coordinate(gen, H);
                    const int r = partner(l, W, 200), b = partner(t, H, 200);
                    what << "bar " << l << " " << t << " " << r << " " << b;
                    setcolor(colour);
                    bar3d(l, t, r, b, 0, 0);
                    ref.bar(l, t, r, b, colour);
                } else if (kind < 98) {
                    const int x = pick(-2, W + 1), y = pick(-2, H + 1);
                    // Mostly a colour already on the screen, so regions are bounded.
                    const int border = pick(0, 3) ? ref.px[pick(0, W * H - 1)] : colour;
                    what << "floodfill " << x << " " << y << " border " << border;
                    floodfill(x, y, border);
                    ref.floodfill(x, y, border);
                } else {
                    what << "cleardevice";
                    cleardevice();
                    std::fill(ref.px.begin(), ref.px.end(), BLACK);
                }
            }
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " step " << step << ": " << what.str());
            const uint8_t* fb = framebuffer();
            if (std::memcmp(fb, ref.px.data(), ref.px.size()) != 0) {
                int i = 0;
                while (fb[i] == ref.px[i]) ++i;
                FAIL() << "first difference at (" << i % W << ", " << i / W << "): " << int(fb[i]) << " instead of "
                       << int(ref.px[i]);
            }
        }
    }
}

// A call bumps the change counter exactly once when it changed a pixel and
// not at all when it changed none, however the fast paths write them. (A bar
// paints its fill before its outline, so a bar whose outline covers its fill
// may count a change that the outline undid.)
TEST_F(GraphicsDifferential, ChangeCounterFollowsThePixels) {
    std::mt19937 gen(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    std::vector<uint8_t> before(W * H);
    for (int step = 0; step < 400; ++step) {
        std::memcpy(before.data(), framebuffer(), before.size());
        const uint32_t g = framebuffer_generation();
        // Few colours and small shapes, so that many calls change nothing.
        setcolor(pick(0, 2));
        const char pattern[8] = {char(pick(0, 255)), 0, char(0xFF), 0, 0, 0, 0, 0};
        if (pick(0, 1))
            setfillstyle(pick(0, 1) ? SOLID_FILL : EMPTY_FILL, pick(0, 2));
        else
            setfillpattern(pattern, pick(0, 2));
        const int x = pick(0, W - 1), y = pick(0, H - 1);
        bool bar = false;
        switch (pick(0, 3)) {
            case 0: line(x, y, x + pick(-30, 30), y + pick(-30, 30)); break;
            case 1:
                bar3d(x, y, x + pick(0, 20), y + pick(0, 20), 0, 0);
                bar = true;
                break;
            case 2: floodfill(x, y, pick(0, 2)); break;
            default:
                if (pick(0, 9) == 0) cleardevice();
                break;
        }
        SCOPED_TRACE(::testing::Message() << "step " << step << " at " << x << ", " << y);
        if (std::memcmp(before.data(), framebuffer(), before.size()) != 0)
            ASSERT_EQ(framebuffer_generation(), g + 1);
        else if (!bar)
            ASSERT_EQ(framebuffer_generation(), g);
        else
            ASSERT_LE(framebuffer_generation(), g + 1);
    }
}

}  // namespace
