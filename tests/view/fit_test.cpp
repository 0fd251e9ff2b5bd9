// Views of points from files: every file fills the views at one scale,
// nothing is drawn outside the drawing area in any view, and golden pictures
// of a fitted perspective and rotation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "points/point_file.h"
#include "support/golden.h"
#include "view/fit.h"
#include "view/view.h"
#include "view_fixture.h"

namespace {

class FitTest : public ::testing::Test {
protected:
    void SetUp() override { fresh_program(); }
    void TearDown() override { fresh_program(); }

    // The hull of a file's points, and the decision whether to fit its views.
    static void BuildFrom(const PointFile& file) {
        ASSERT_EQ(file.error, "");
        ReadPointList(file.points);
        DoubleTriangle();
        ConstructHull();
        fit_view_to_points();
    }
    static PointFile Example(const char* name) {
        return read_point_file(std::string(HULLDEMO_SOURCE_DIR) + "/examples/" + name);
    }
};

bool outside_drawing_area(int x, int y) {
    return x < DRAWING_AREA.x1 || x > DRAWING_AREA.x2 || y < DRAWING_AREA.y1 || y > DRAWING_AREA.y2;
}

// The pixels outside the drawing area that differ from before.
int changed_outside(const std::vector<uint8_t>& before) {
    const std::vector<uint8_t> now = snapshot();
    int n = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            n += outside_drawing_area(x, y) && now[y * SCREEN_WIDTH + x] != before[y * SCREEN_WIDTH + x];
    return n;
}

// The files of small models a learner loads first.
std::string OctahedronStl() {
    const int corners[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::string s = "solid octahedron\n";
    for (int x : {0, 1})
        for (int y : {2, 3})
            for (int z : {4, 5}) {
                s += "facet normal 0 0 0\nouter loop\n";
                for (int c : {x, y, z})
                    s += "vertex " + std::to_string(corners[c][0]) + " " + std::to_string(corners[c][1]) + " " +
                         std::to_string(corners[c][2]) + "\n";
                s += "endloop\nendfacet\n";
            }
    return s + "endsolid octahedron\n";
}

std::string CubeStlBinary(float side) {
    std::string s(80, ' ');
    auto put = [&](auto v) { s.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(uint32_t(12));
    // Two triangles a face, corners by their bits (x 1, y 2, z 4).
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces)
        for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            for (int k = 0; k < 3; ++k) put(0.0f);
            for (int c : t)
                for (int k = 0; k < 3; ++k) put((c >> k & 1) ? side : 0.0f);
            put(uint16_t(0));
        }
    return s;
}

struct SmallFile {
    const char* name;
    std::string bytes;
};

const SmallFile SMALL_FILES[] = {
    {"tetrahedron.txt", "0 0 0\n1 0 0\n0 1 0\n0 0 1\n"},
    {"cube.csv", "x,y,z\n0,0,0\n1,0,0\n0,1,0\n1,1,0\n0,0,1\n1,0,1\n0,1,1\n1,1,1\n"},
    {"octahedron.stl", OctahedronStl()},
    {"cube.stl", CubeStlBinary(10)},
};

// The ink of the screen: its box, and whether any falls outside the drawing area.
struct Ink {
    int x0 = SCREEN_WIDTH, y0 = SCREEN_HEIGHT, x1 = -1, y1 = -1;
    bool outside = false;
};

Ink ink_on_black() {
    const std::vector<uint8_t> screen = snapshot();
    Ink ink;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            if (screen[y * SCREEN_WIDTH + x] == BLACK) continue;
            ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
            ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
            ink.outside = ink.outside || outside_drawing_area(x, y);
        }
    return ink;
}

// Every file's points fill the views, small as they are: each projection
// spans two fifths of the drawing area's larger side at least, inside it.
TEST_F(FitTest, EveryFileFillsTheViews) {
    const int larger_side = std::max(DRAWING_AREA.x2 - DRAWING_AREA.x1 + 1, DRAWING_AREA.y2 - DRAWING_AREA.y1 + 1);
    for (const SmallFile& f : SMALL_FILES) {
        fresh_program();
        BuildFrom(parse_point_bytes(f.bytes, f.name));
        ASSERT_TRUE(view_fit.active) << f.name;
        for (int p : {PROJ_PERSPECTIVE, PROJ_OXY, PROJ_OBLIQUE_OXY, PROJ_OYZ}) {
            cleardevice();
            draw_hull_wireframe(p);
            const Ink ink = ink_on_black();
            EXPECT_FALSE(ink.outside) << f.name << ", projection " << p;
            EXPECT_GE(std::max(ink.x1 - ink.x0 + 1, ink.y1 - ink.y0 + 1) * 5, larger_side * 2)
                << f.name << ", projection " << p << ": " << ink.x1 - ink.x0 + 1 << " x " << ink.y1 - ink.y0 + 1;
        }
    }
}

// One scale for every view, about the box's centre: a file twice the size of
// another, its points in the same places, is drawn the same.
TEST_F(FitTest, OneScaleWhateverTheFilesSize) {
    const char* twice = "0 0 0\n2 0 0\n0 2 0\n0 0 2\n";
    std::vector<uint8_t> pictures[2];
    for (const char* text : {SMALL_FILES[0].bytes.c_str(), twice}) {
        fresh_program();
        BuildFrom(parse_point_text(text, "in.txt"));
        cleardevice();
        for (int p : {PROJ_PERSPECTIVE, PROJ_OXY, PROJ_OBLIQUE_OXY, PROJ_OYZ}) draw_hull_wireframe(p);
        pictures[text == twice] = snapshot();
    }
    EXPECT_EQ(pictures[0], pictures[1]);
}

// Every view of each file, over a screen painted all over: the pixels outside
// the drawing area stay as they were.
TEST_F(FitTest, NothingIsDrawnOutsideTheDrawingArea) {
    std::string model;  // a wide flat set of decimals, mapped onto the grid
    for (int i = 0; i < 60; ++i)
        model += std::to_string(-3 + 0.1 * i) + " " + std::to_string((i * 37 % 60) * 0.05) + " " +
                 std::to_string((i * i % 13) * 0.01) + "\n";
    std::vector<PointFile> files = {Example("coplanar.txt"), Example("all-on-hull.txt"),
                                    parse_point_text(model, "model")};
    for (const SmallFile& f : SMALL_FILES) files.push_back(parse_point_bytes(f.bytes, f.name));
    for (const PointFile& file : files) {
        fresh_program();
        BuildFrom(file);
        ASSERT_TRUE(view_fit.active);
        setfillstyle(SOLID_FILL, YELLOW);
        bar3d(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 0, 0);
        const std::vector<uint8_t> before = snapshot();
        for (int p : {PROJ_PERSPECTIVE, PROJ_OXY, PROJ_OBLIQUE_OXY, PROJ_OYZ}) {
            draw_hull_wireframe(p);
            EXPECT_EQ(changed_outside(before), 0) << "projection " << p;
        }
        build_matrices();
        for (int step = 0; step < 12; ++step) {
            rotate_step(step * 7 % 3);
            draw_matrix_wireframe();
            EXPECT_EQ(changed_outside(before), 0) << "rotation step " << step;
            fill_visible_faces(step % 2 == 0 ? MAPPING_A : MAPPING_B);
            EXPECT_EQ(changed_outside(before), 0) << "filled faces, step " << step;
        }
    }
}

// Clipping keeps a drawing that does run off the area to it.
TEST_F(FitTest, DrawingsAreClippedToTheArea) {
    BuildFrom(Example("coplanar.txt"));
    const std::vector<uint8_t> before = snapshot();
    view_fit.scale *= 40;  // far too large: the picture runs off every side
    draw_hull_wireframe(PROJ_OXY);
    build_matrices();
    fill_visible_faces(MAPPING_A);
    EXPECT_EQ(changed_outside(before), 0);
    EXPECT_NE(snapshot(), before);
}

TEST_F(FitTest, GoldenPerspectiveAndRotationOfASetThatDoesNotFit) {
    BuildFrom(Example("all-on-hull.txt"));
    show_projection_banner(BANNER_PERSPECTIVE);
    draw_hull_wireframe(PROJ_PERSPECTIVE);
    expect_golden("fitted-perspective");
    clear_drawing_area();
    build_matrices();
    rotate_step(AXIS_OX);
    show_rotation_banner(BANNER_OX);
    draw_matrix_wireframe();
    expect_golden("fitted-rotation-ox");
}

}  // namespace
