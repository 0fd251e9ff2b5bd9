// Shared set-up for the view tests: a fresh graphics screen and hull lists,
// hull builders and small frame-buffer helpers.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <set>
#include <vector>

#include "hull/hull.h"
#include "platform/graphics.h"
#include "support/fresh_program.h"

struct Box {
    int left = SCREEN_WIDTH, top = SCREEN_HEIGHT, right = -1, bottom = -1;
    bool empty() const { return right < left; }
    void add(int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

inline std::vector<uint8_t> snapshot() {
    const uint8_t* fb = framebuffer();
    return std::vector<uint8_t>(fb, fb + SCREEN_WIDTH * SCREEN_HEIGHT);
}

// Bounding box of the pixels for which pred(colour) holds.
template <typename Pred> Box pixels_where(Pred pred) {
    Box b;
    const uint8_t* fb = framebuffer();
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            if (pred(fb[y * SCREEN_WIDTH + x])) b.add(x, y);
    return b;
}

inline int count_colour(int colour) {
    int n = 0;
    const uint8_t* fb = framebuffer();
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) n += fb[i] == colour;
    return n;
}

inline std::set<int> colours_on_screen() {
    std::set<int> s;
    const uint8_t* fb = framebuffer();
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) s.insert(fb[i]);
    return s;
}

inline int face_count() {
    int n = 0;
    if (tFace f = faces) do {
            ++n;
            f = f->next;
        } while (f != faces);
    return n;
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override { fresh_program(); }
    void TearDown() override {
        FreeHull();
        closegraph();
    }

    static void expect_text_style(int font, int size) {
        textsettingstype t;
        gettextsettings(&t);
        EXPECT_EQ(t.font, font);
        EXPECT_EQ(t.direction, HORIZ_DIR);
        EXPECT_EQ(t.charsize, size);
    }

    static void build_cube() {
        ReadVertices(0);
        DoubleTriangle();
        ConstructHull();
    }

    // Points on a sphere of radius 25 about (25, 25, 25), rounded to whole
    // units: nearly every one lands on the hull.
    static void build_sphere(int n) {
        std::set<std::array<int, 3>> seen;
        const double golden = std::numbers::pi * (3 - std::sqrt(5.0));
        int16_t num = 0;
        for (int i = 0; i < n; ++i) {
            const double z = 1 - 2.0 * (i + 0.5) / n;
            const double r = std::sqrt(1 - z * z);
            const std::array<int, 3> p = {static_cast<int>(std::lround(25 + 25 * r * std::cos(golden * i))),
                                          static_cast<int>(std::lround(25 + 25 * r * std::sin(golden * i))),
                                          static_cast<int>(std::lround(25 + 25 * z))};
            if (!seen.insert(p).second) continue;
            tVertex v = MakeNullVertex();
            for (int k = 0; k < 3; ++k) v->v[k] = static_cast<int16_t>(p[k]);
            v->vnum = num++;
        }
        DoubleTriangle();
        ConstructHull();
    }

    // A face record over three new vertex records; only what the renderings
    // read (the corners' coordinates and the face list) is set.
    static tFace add_face(std::array<std::array<int, 3>, 3> corners) {
        tFace f = MakeNullFace();
        for (int i = 0; i < 3; ++i) {
            tVertex v = MakeNullVertex();
            for (int k = 0; k < 3; ++k) v->v[k] = static_cast<int16_t>(corners[i][k]);
            f->vertex[i] = v;
        }
        return f;
    }
};
