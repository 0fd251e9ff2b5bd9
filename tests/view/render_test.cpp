#include <gtest/gtest.h>

#include "view/matrices.h"
#include "view/view.h"
#include "view_fixture.h"

namespace {

struct Pixel {
    int x, y;
};

// Where the matrix renderings put a model point: perspective, mapping c.
Pixel perspective_pixel(double x, double y, double z, int c) {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y), iz = static_cast<int>(z);
    return {static_cast<int>(mapped_x(project_x(ix, iy, iz, 0), c)), mapped_y(project_y(ix, iy, iz, 0), c)};
}

class Render : public ViewTest {
protected:
    // Sixteen separate right triangles of side 20 in the plane x = 0, where
    // the perspective is the identity, laid out in two rows in the lower part
    // of the drawing area, clear of the axes. Wound so that the viewer sees
    // them from their outer side.
    static constexpr int TRIANGLES = 16;
    static std::array<int, 3> corner(int j, int i) {
        const int y0 = -190 + 48 * (j % 8), z0 = -200 + 40 * (j / 8);
        const std::array<int, 3> c[3] = {{0, y0, z0}, {0, y0, z0 + 20}, {0, y0 + 20, z0}};
        return c[i];
    }
    static void build_triangles() {
        for (int j = 0; j < TRIANGLES; ++j) add_face({corner(j, 0), corner(j, 1), corner(j, 2)});
    }
    static Pixel corner_pixel(int j, int i) {
        const auto c = corner(j, i);
        return perspective_pixel(c[0], c[1], c[2], 0);
    }

    // Loads both matrices directly: one column per point, faces as vertex columns.
    static void load(const std::vector<std::array<double, 3>>& points, const std::vector<std::array<int, 3>>& tris) {
        matrices.vertex.reserve_columns(points.size());
        matrices.face.reserve_columns(tris.size());
        for (std::size_t j = 0; j < points.size(); ++j) {
            for (int k = 0; k < 3; ++k) matrices.vertex[k][j] = points[j][k];
            matrices.vertex[3][j] = 1;
        }
        for (std::size_t j = 0; j < tris.size(); ++j) {
            matrices.face[0][j] = 3;
            for (int i = 0; i < 3; ++i) matrices.face[i + 1][j] = tris[j][i];
        }
        matrices.last_vertex = static_cast<int>(points.size()) - 1;
        matrices.last_face = static_cast<int>(tris.size()) - 1;
    }
};

TEST_F(Render, CubeOnOxyFillsExactlyItsSquare) {
    build_cube();
    draw_hull_wireframe(1);
    const Box b = pixels_where([](int p) { return p != BLACK; });
    EXPECT_EQ(b.left, 419);
    EXPECT_EQ(b.right, 469);
    EXPECT_EQ(b.top, 219);
    EXPECT_EQ(b.bottom, 269);
    for (int i = 0; i <= 50; ++i) {
        EXPECT_NE(getpixel(419 + i, 219), BLACK);
        EXPECT_NE(getpixel(419 + i, 269), BLACK);
        EXPECT_NE(getpixel(419, 219 + i), BLACK);
        EXPECT_NE(getpixel(469, 219 + i), BLACK);
    }
    for (int c : colours_on_screen()) EXPECT_TRUE(c == BLACK || (c >= 2 && c <= 13)) << c;
    EXPECT_EQ(getcolor(), 13);  // the twelfth face
}

TEST_F(Render, WireframeColoursCycleFromGreenWithPeriod15) {
    build_triangles();
    draw_hull_wireframe(3);
    for (int j = 0; j < TRIANGLES; ++j)
        for (int i = 0; i < 3; ++i) {
            const Pixel p = corner_pixel(j, i);  // OYZ shows x = 0 as the perspective does
            EXPECT_EQ(getpixel(p.x, p.y), (j + 1) % 15 + 1) << "face " << j << " corner " << i;
        }
    EXPECT_EQ(getpixel(corner_pixel(14, 0).x, corner_pixel(14, 0).y), BLUE);
    EXPECT_EQ(getcolor(), GREEN);
}

TEST_F(Render, WireframesDrawOverEachOther) {
    build_cube();
    draw_hull_wireframe(1);
    const auto first = snapshot();
    cleardevice();
    draw_hull_wireframe(3);
    const auto second = snapshot();
    cleardevice();
    draw_hull_wireframe(1);
    draw_hull_wireframe(3);
    const auto both = snapshot();
    ASSERT_NE(first, second);
    for (std::size_t i = 0; i < both.size(); ++i) {
        if (second[i] != BLACK)
            ASSERT_EQ(both[i], second[i]) << i;
        else
            ASSERT_EQ(both[i], first[i]) << i;
    }
}

TEST_F(Render, MatrixWireframeRunsOneColourBehind) {
    build_triangles();
    build_matrices();
    draw_matrix_wireframe();
    for (int j = 0; j < TRIANGLES; ++j)
        for (int i = 0; i < 3; ++i) {
            const Pixel p = corner_pixel(j, i);
            EXPECT_EQ(getpixel(p.x, p.y), j % 15 + 1) << "face " << j << " corner " << i;
        }
    // Axes and labels in white.
    for (Pixel p : {Pixel{329, 333}, Pixel{470, 269}, Pixel{419, 218}, Pixel{419, 269}, Pixel{440, 269}})
        EXPECT_EQ(getpixel(p.x, p.y), WHITE) << p.x << "," << p.y;
    EXPECT_GT(count_colour(WHITE), 51 + 51 + 90);
    // State left behind: the last face's colour, its last vertex, sans serif.
    EXPECT_EQ(getcolor(), 15 % 15 + 1);
    const Pixel last = corner_pixel(15, 2);
    EXPECT_EQ(getx(), last.x);
    EXPECT_EQ(gety(), last.y);
    expect_text_style(SANS_SERIF_FONT, 3);
}

// Before any rotation the matrix wireframe is the perspective wireframe of
// the lists, one step earlier in the colours, drawn over the white axes.
TEST_F(Render, MatrixWireframeOfTheCubeMatchesThePerspectiveWireframe) {
    build_cube();
    draw_hull_wireframe(0);
    const auto lists = snapshot();
    cleardevice();
    build_matrices();
    draw_matrix_wireframe();
    const auto matrices = snapshot();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (lists[i] != BLACK)
            ASSERT_EQ(matrices[i], lists[i] - 1) << "pixel " << i % SCREEN_WIDTH << "," << i / SCREEN_WIDTH;
        else
            ASSERT_TRUE(matrices[i] == BLACK || matrices[i] == WHITE) << i;
    }
    for (int c : colours_on_screen()) EXPECT_TRUE(c <= 12 || c == WHITE) << c;
}

TEST_F(Render, MatrixCoordinatesAreTruncatedBeforeProjection) {
    const std::vector<std::array<int, 3>> tri = {{0, 1, 2}};
    load({{-0.7, 10.9, 3.2}, {20.5, 30.99, -4.2}, {-5.5, -0.2, 40.9}}, tri);
    draw_matrix_wireframe();
    const auto real = snapshot();
    cleardevice();
    load({{0, 10, 3}, {20, 30, -4}, {-5, 0, 40}}, tri);
    draw_matrix_wireframe();
    EXPECT_EQ(real, snapshot());
    cleardevice();
    load({{-1, 10, 3}, {20, 30, -5}, {-6, -1, 40}}, tri);  // rounded down instead
    draw_matrix_wireframe();
    EXPECT_NE(real, snapshot());
}

class FilledCube : public Render, public ::testing::WithParamInterface<int> {};

// The unrotated cube seen from (250, 350, 250): the faces x = 50, y = 50 and
// z = 50 are outlined and filled, each within its own outline; the faces
// x = 0, y = 0 and z = 0 leave no pixel.
TEST_P(FilledCube, ShowsTheThreeFacesTurnedToTheViewer) {
    const int c = GetParam();
    build_cube();
    build_matrices();
    fill_visible_faces(c);
    int visible = 0, last_visible = -1;
    for (int i = 0; i <= matrices.last_face; ++i) {
        int plane = -1;
        double level = 0;
        for (int k = 0; k < 3; ++k) {
            const int a = static_cast<int>(matrices.face[1][i]), b = static_cast<int>(matrices.face[2][i]),
                      d = static_cast<int>(matrices.face[3][i]);
            if (matrices.vertex[k][a] == matrices.vertex[k][b] && matrices.vertex[k][b] == matrices.vertex[k][d])
                plane = k, level = matrices.vertex[k][a];
        }
        ASSERT_NE(plane, -1) << "face " << i;
        const int colour = i % 14 + 1;
        SCOPED_TRACE(::testing::Message() << "face " << i << " on "
                                          << "xyz"[plane] << " = " << level);
        if (level == 0) {
            EXPECT_EQ(count_colour(colour), 0);
            continue;
        }
        ++visible;
        last_visible = i;
        Box corners;
        Pixel q[3];
        for (int r = 0; r < 3; ++r) {
            const int col = static_cast<int>(matrices.face[r + 1][i]);
            q[r] = perspective_pixel(matrices.vertex[0][col], matrices.vertex[1][col], matrices.vertex[2][col], c);
            corners.add(q[r].x, q[r].y);
        }
        const double area =
            std::abs((q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y)) / 2.0;
        EXPECT_GT(count_colour(colour), 0.8 * area);
        const Box painted = pixels_where([colour](int p) { return p == colour; });
        EXPECT_TRUE(corners.contains(painted.left, painted.top) && corners.contains(painted.right, painted.bottom))
            << "painted " << painted.left << "," << painted.top << " - " << painted.right << "," << painted.bottom;
    }
    EXPECT_EQ(visible, 6);
    EXPECT_GT(count_colour(WHITE), 0);  // the labels at least
    EXPECT_EQ(getcolor(), WHITE);
    expect_text_style(SANS_SERIF_FONT, 3);
    fillsettingstype fs;
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, USER_FILL);
    EXPECT_EQ(fs.color, last_visible % 14 + 1);
}

INSTANTIATE_TEST_SUITE_P(BothMappings, FilledCube, ::testing::Values(0, 1));

TEST_F(Render, FilledFacesCycleThroughFourteenColoursAndStayInside) {
    build_triangles();
    build_matrices();
    fill_visible_faces(0);
    for (int j = 0; j < TRIANGLES; ++j) {
        const int colour = j % 14 + 1;
        SCOPED_TRACE(::testing::Message() << "face " << j);
        const Pixel a = corner_pixel(j, 0);
        EXPECT_EQ(getpixel(a.x + 5, a.y - 5), colour);  // inside
        EXPECT_EQ(getpixel(a.x + 1, a.y - 1), colour);
        // Nothing of it outside its corners' box.
        for (int y = a.y - 23; y <= a.y + 3; ++y)
            for (int x = a.x - 3; x <= a.x + 23; ++x)
                if (x < a.x || x > a.x + 20 || y > a.y || y < a.y - 20) {
                    ASSERT_EQ(getpixel(x, y), BLACK) << x << "," << y;
                }
    }
    for (int c : colours_on_screen()) EXPECT_TRUE(c <= 14 || c == WHITE) << c;
}

// Faces the viewer sees edge-on: a zero normal (collinear corners) and a
// plane through the viewer point both count as visible.
TEST_F(Render, EdgeOnFacesAreDrawn) {
    const std::vector<std::vector<std::array<double, 3>>> sets = {
        {{0, 0, 0}, {10, 10, 10}, {20, 20, 20}, {0, 0, 30}},
        {{0, 0, 0}, {50, 70, 50}, {0, 50, 0}, {10, 0, 0}},
    };
    for (const auto& points : sets) {
        cleardevice();
        load(points, {{0, 1, 2}});
        fill_visible_faces(0);
        EXPECT_GT(count_colour(BLUE), 0);
    }
    // Control: the same machinery hides the far side of a face.
    cleardevice();
    load({{0, 0, 0}, {0, 40, 0}, {0, 0, 40}, {30, 10, 10}}, {{0, 1, 2}});
    fill_visible_faces(0);
    EXPECT_EQ(count_colour(BLUE), 0);
}

// A face a few pixels across whose centroid, cut to whole units, projects
// outside its outline is left unfilled rather than flooding the screen.
TEST_F(Render, TinyFaceFillDoesNotEscape) {
    load({{17, 21, 48}, {15, 25, 48}, {13, 21, 47}, {15, 22, 0}}, {{0, 1, 2}});
    fill_visible_faces(0);
    ASSERT_GT(count_colour(BLUE), 0);
    const Box blue = pixels_where([](int p) { return p == BLUE; });
    EXPECT_GE(blue.left, 415);
    EXPECT_LE(blue.right, 423);
    EXPECT_GE(blue.top, 233);
    EXPECT_LE(blue.bottom, 235);
}

// A hull far beyond the initial 50 columns goes through every matrix view;
// with hundreds of small faces, no fill leaves the hull's picture.
TEST_F(Render, LargeHullThroughTheRotationViews) {
    build_sphere(400);
    build_matrices();
    ASSERT_GT(matrices.last_vertex, 100);
    for (int q : {0, 1, 2, 1}) rotate_step(q);
    draw_matrix_wireframe();
    EXPECT_EQ(colours_on_screen().size(), 16u);
    for (int c : {0, 1}) {
        cleardevice();
        fill_visible_faces(c);
        Box hull;
        for (int j = 0; j <= matrices.last_vertex; ++j) {
            const Pixel p = perspective_pixel(matrices.vertex[0][j], matrices.vertex[1][j], matrices.vertex[2][j], c);
            hull.add(p.x, p.y);
        }
        const Box faces_drawn = pixels_where([](int p) { return p != BLACK && p != WHITE; });
        EXPECT_TRUE(hull.contains(faces_drawn.left, faces_drawn.top) &&
                    hull.contains(faces_drawn.right, faces_drawn.bottom))
            << "mapping " << c;
        int colours_seen = 0;
        for (int colour = 1; colour <= 14; ++colour) colours_seen += count_colour(colour) > 0;
        EXPECT_EQ(colours_seen, 14) << "mapping " << c;
    }
}

}  // namespace
