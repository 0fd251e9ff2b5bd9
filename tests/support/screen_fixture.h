// Shared by the frame buffer tests: a freshly opened screen for every test,
// and the extent of what has been drawn on it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "platform/graphics.h"

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        int gd = DETECT, gm = 0;
        initgraph(&gd, &gm, "");
    }
    void TearDown() override { closegraph(); }
};

// Bounding box (both corners included) and count of the pixels that are not black.
struct Box {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    int pixels = 0;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

// The box of the pixels of colour c, or of all that are not black when c < 0.
inline Box ink_of(int c) {
    Box b;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            if (c < 0 ? getpixel(x, y) != 0 : getpixel(x, y) == c) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
                ++b.pixels;
            }
    return b;
}

// Everything drawn.
inline Box ink() { return ink_of(-1); }
