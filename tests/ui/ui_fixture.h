// Shared set-up for the interaction tests: a fresh screen, mouse driver, key
// buffer and hull for every test, and a scripted user whose script running
// out hands control back to the test.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "backends/script/script_backend.h"
#include "support/fresh_core.h"
#include "hull/hull.h"
#include "layout/layout.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/runtime.h"
#include "support/fresh_program.h"
#include "ui/mouse.h"
#include "view/matrices.h"
#include "view/view.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_program();
        reset_mouse_registers();  // the mouse services' own state, above the view
    }

    void TearDown() override {
        fresh_core();
        ResetHullEngine();
    }

public:
    // Runs fn under the script; true when fn returned by itself, false when
    // the script ran out first.
    static bool run(const std::string& script, const std::function<void()>& fn) {
        script_backend::load(script);
        try {
            fn();
        } catch (const ScriptDone&) {
            return false;
        }
        return true;
    }

    static void build_cube() {
        ReadVertices(0);
        DoubleTriangle();
        ConstructHull();
    }

    static int vertex_count() {
        int n = 0;
        if (vertices == nullptr) return 0;
        tVertex v = vertices;
        do {
            n++;
            v = v->next;
        } while (v != vertices);
        return n;
    }

    // Number of pixels of colour c in the rectangle (both corners included).
    static int count(int x1, int y1, int x2, int y2, int c) {
        int n = 0;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++)
                if (getpixel(x, y) == c) n++;
        return n;
    }

    static int count(const ScreenRect& r, int c) { return count(r.x1, r.y1, r.x2, r.y2, c); }

    // A copy of the rectangle's pixels.
    static std::vector<int> region(int x1, int y1, int x2, int y2) {
        std::vector<int> out;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) out.push_back(getpixel(x, y));
        return out;
    }

    // The vertex matrices' used columns (0..last_vertex) equal, up to the
    // rounding of the steps that turned them.
    static bool same_vertices(const Matrix4& a, const Matrix4& b) {
        for (int i = 0; i < 4; i++)
            for (int j = 0; j <= matrices.last_vertex; j++)
                if (std::abs(a[i][j] - b[i][j]) > 1e-9) return false;
        return true;
    }

    // The vertex matrix of the hull in the lists, as the menus build it,
    // turned by one step of 45 degrees about each axis given in turn
    // (AXIS_OY, AXIS_OZ, AXIS_OX), each step worked out here as the
    // right-handed rotation about its axis. The matrices are left as they
    // were.
    static Matrix4 turned(const std::vector<int>& axes) {
        const ViewMatrices saved = matrices;
        build_matrices();
        Matrix4 m = matrices.vertex;
        const int last = matrices.last_vertex;
        matrices = saved;
        const double c = std::cos(std::numbers::pi / 4), s = std::sin(std::numbers::pi / 4);
        // The two coordinates a turn about the axis moves: u' = c u - s w, w' = s u + c w.
        for (int q : axes) {
            const int u = q == AXIS_OX ? 1 : 0, w = q == AXIS_OZ ? 1 : 2;
            for (int j = 0; j <= last; j++) {
                const double a = m[u][j], b = m[w][j];
                m[u][j] = c * a - s * b;
                m[w][j] = s * a + c * b;
            }
        }
        return m;
    }

    static std::vector<int> screen() { return region(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1); }
    static std::vector<int> region(const ScreenRect& r) { return region(r.x1, r.y1, r.x2, r.y2); }

    // Menu column button i inside its outline (neighbours share their
    // boundary rows, so the outline belongs to two buttons).
    static std::vector<int> button_inside(int i) {
        const ScreenRect& b = MENU_BUTTONS[i];
        return region(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1);
    }

    // The title strip and the drawing area, what a menu's action draws on.
    static std::vector<int> picture() {
        std::vector<int> out = region(TITLE_STRIP);
        std::vector<int> area = region(DRAWING_AREA);
        out.insert(out.end(), area.begin(), area.end());
        return out;
    }

    // Script lines: the pointer onto menu button i (inside it and no other),
    // away from every button, and one click.
    static std::string on_button(int i) {
        const ScreenRect& b = MENU_BUTTONS[i];
        return "move 100 " + std::to_string((b.y1 + b.y2) / 2) + "\nwait 20\n";
    }
    static constexpr const char* OFF_BUTTONS = "move 400 300\nwait 20\n";
    static constexpr const char* CLICK_ONCE = "click\nwait 20\n";
};
