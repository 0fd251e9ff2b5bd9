// The finished hull written as OFF: exact for the cube, the same solid as an
// independent hull program finds (qconvex, where installed), and the same
// hull again when read back as points.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "hull/off_writer.h"
#include "hull/profile.h"
#include "points/point_file.h"
#include "hull_fixture.h"
#include "support/point_families.h"
#include "support/qconvex.h"

namespace {

using HullFileTest = HullTest;

struct Off {
    std::vector<Point> vertices;
    std::vector<std::array<int, 3>> faces;
};

Off ParseOff(const std::string& text) {
    std::istringstream in(text);
    std::string header;
    std::size_t nv = 0, nf = 0, ne = 0;
    in >> header >> nv >> nf >> ne;
    EXPECT_EQ(header, "OFF");
    Off off;
    for (std::size_t i = 0; i < nv; ++i) {
        Point p{};
        in >> p[0] >> p[1] >> p[2];
        off.vertices.push_back(p);
    }
    for (std::size_t i = 0; i < nf; ++i) {
        int n = 0;
        std::array<int, 3> f{};
        in >> n >> f[0] >> f[1] >> f[2];
        EXPECT_EQ(n, 3);
        for (int k : f) EXPECT_TRUE(k >= 0 && static_cast<std::size_t>(k) < nv);
        off.faces.push_back(f);
    }
    EXPECT_TRUE(static_cast<bool>(in));
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "") << "text after the faces";
    EXPECT_EQ(2 * ne, 3 * nf);
    return off;
}

// Six times the volume enclosed by the faces, positive when they turn
// counter-clockwise seen from outside.
double SixVolume(const Off& off) {
    double v = 0;
    for (const auto& f : off.faces) {
        const Point &a = off.vertices[f[0]], &b = off.vertices[f[1]], &c = off.vertices[f[2]];
        v += static_cast<double>(a[0]) * (static_cast<double>(b[1]) * c[2] - static_cast<double>(b[2]) * c[1]) -
             static_cast<double>(a[1]) * (static_cast<double>(b[0]) * c[2] - static_cast<double>(b[2]) * c[0]) +
             static_cast<double>(a[2]) * (static_cast<double>(b[0]) * c[1] - static_cast<double>(b[1]) * c[0]);
    }
    return v;
}

Off BuildAndWrite(const std::vector<PointCoords>& points) {
    ReadPointList(points);
    DoubleTriangle();
    ConstructHull();
    return ParseOff(HullOffText());
}

TEST_F(HullFileTest, CubeExactly) {
    ReadVertices(0);
    DoubleTriangle();
    ConstructHull();
    // The vertex list from its head is 4 5 6 7 0 1 2 3, so a corner numbered
    // k stands at index (k + 4) mod 8.
    EXPECT_EQ(HullOffText(),
              "OFF\n8 12 18\n"
              "0 0 50\n0 50 50\n50 50 50\n50 0 50\n0 0 0\n0 50 0\n50 50 0\n50 0 0\n"
              "3 4 5 6\n3 5 4 0\n3 6 5 1\n3 5 0 1\n3 6 1 2\n3 1 0 2\n"
              "3 0 4 3\n3 6 2 3\n3 2 0 3\n3 4 6 7\n3 3 4 7\n3 6 3 7\n");
}

// Every lattice point of the ball of radius r about the origin, scaled.
std::vector<PointCoords> LatticeBall(int r, int scale) {
    std::vector<PointCoords> pts;
    for (int x = -r; x <= r; ++x)
        for (int y = -r; y <= r; ++y)
            for (int z = -r; z <= r; ++z)
                if (x * x + y * y + z * z <= r * r)
                    pts.push_back({static_cast<int16_t>(x * scale), static_cast<int16_t>(y * scale),
                                   static_cast<int16_t>(z * scale)});
    return pts;
}

struct QhullResult {
    double volume = -1;
    std::set<Point> extreme;
    std::vector<std::array<double, 4>> planes;  // unit outward normal and offset: n.p + d <= 0 inside
};

QhullResult Qconvex(const std::string& path, const std::vector<PointCoords>& pts) {
    QhullResult q;
    const QconvexHull hull = qconvex_hull(path);
    q.volume = hull.volume;
    for (int i : hull.extreme) q.extreme.insert({pts[i][0], pts[i][1], pts[i][2]});
    EXPECT_EQ(q.extreme.size(), static_cast<std::size_t>(hull.extreme_count));
    std::istringstream nn(command_output("qconvex n < " + path));
    int dim = 0, count = 0;
    nn >> dim >> count;
    std::array<double, 4> h{};
    while (nn >> h[0] >> h[1] >> h[2] >> h[3]) q.planes.push_back(h);
    EXPECT_EQ(q.planes.size(), static_cast<std::size_t>(count));
    return q;
}

// A ball of lattice points has many points on its hull's faces and edges
// that are not corners: the hull must have the same volume, every corner
// among its vertices and no vertex off the surface. The scaled copy reaches
// the far end of the coordinate range.
TEST_F(HullFileTest, LatticeBallAgreesWithQconvex) {
    if (!qconvex_installed()) GTEST_SKIP() << "qconvex is not installed (Debian qhull-bin)";
    char dir[] = "/tmp/hull-file-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    for (int scale : {1, 6500}) {
        Reset();
        const std::vector<PointCoords> pts = LatticeBall(4, scale);
        const std::string ours = std::string(dir) + "/ball.txt", theirs = std::string(dir) + "/ball.qhull";
        {
            std::ofstream a(ours), b(theirs);
            a << "# every lattice point of a ball\n";
            b << "3\n" << pts.size() << "\n";
            for (const PointCoords& p : pts) {
                a << p[0] << ", " << p[1] << ", " << p[2] << "\n";
                b << p[0] << " " << p[1] << " " << p[2] << "\n";
            }
        }
        PointFile file = read_point_file(ours);
        ASSERT_EQ(file.error, "");
        ASSERT_EQ(file.points, pts);
        const Off off = BuildAndWrite(file.points);
        const QhullResult q = Qconvex(theirs, pts);

        const double volume = SixVolume(off) / 6;
        EXPECT_NEAR(volume, q.volume, 1e-9 * q.volume) << "scale " << scale;
        const std::set<Point> ours_set(off.vertices.begin(), off.vertices.end());
        EXPECT_EQ(ours_set.size(), off.vertices.size()) << "a vertex written twice";
        for (const Point& e : q.extreme) EXPECT_TRUE(ours_set.count(e)) << "corner missing, scale " << scale;
        for (const Point& v : off.vertices) {
            double outside = -1e300;
            for (const auto& h : q.planes) outside = std::max(outside, h[0] * v[0] + h[1] * v[1] + h[2] * v[2] + h[3]);
            EXPECT_NEAR(outside, 0, 1e-6 * scale) << "vertex off the surface, scale " << scale;
        }
    }
    std::filesystem::remove_all(dir);
}

// Decimals close together, mapped onto the file grid, stay apart: every
// corner qconvex finds among points of a unit sphere is a corner here, with
// the same volume, in a shuffled order and sorted (the walk). A patch of
// points 0.005 apart rises 1.25e-5 above the planes of its neighbours: a
// grid must be finer than that to keep them all corners.
TEST_F(HullFileTest, FloatsOnAUnitSphereKeepEveryCorner) {
    if (!qconvex_installed()) GTEST_SKIP() << "qconvex is not installed (Debian qhull-bin)";
    char dir[] = "/tmp/hull-file-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::mt19937 gen(17);
    std::normal_distribution<double> normal;
    std::vector<std::array<double, 3>> sphere;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) sphere.push_back({0.005 * i, 0.005 * j, 1});
    while (sphere.size() < 3000) {
        std::array<double, 3> p;
        for (double& c : p) c = normal(gen);
        if (p[2] > 0.9 * std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2])) continue;  // clear of the patch
        sphere.push_back(p);
    }
    for (auto& p : sphere) {
        const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        for (double& c : p) c /= r;
    }
    sphere = families::Shuffled(sphere);
    auto sorted = sphere;
    std::sort(sorted.begin(), sorted.end());
    for (const auto* pts : {&sphere, &sorted}) {
        Reset();
        std::string text;
        char line[96];
        for (const auto& p : *pts) {
            std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", p[0], p[1], p[2]);
            text += line;
        }
        const std::string theirs = std::string(dir) + "/sphere.qhull";
        std::ofstream(theirs) << "3\n" << pts->size() << "\n" << text;
        const PointFile file = parse_point_text(text, "sphere.txt");
        ASSERT_EQ(file.error, "");
        ASSERT_EQ(file.points.size(), pts->size());
        ASSERT_TRUE(file.mapping.mapped);
        const Off off = BuildAndWrite(file.points);
        const QconvexHull q = qconvex_hull(theirs);
        ASSERT_EQ(q.extreme_count, 3000);
        const std::set<Point> ours(off.vertices.begin(), off.vertices.end());
        EXPECT_EQ(ours.size(), 3000u);
        for (int i : q.extreme) {
            const PointCoords& g = file.points[std::size_t(i)];
            EXPECT_TRUE(ours.count({g[0], g[1], g[2]})) << "corner " << i << " missing";
        }
        const double scale = file.mapping.scale;
        EXPECT_NEAR(SixVolume(off) / 6 / (scale * scale * scale), q.volume, 1e-5 * q.volume);
    }
    std::filesystem::remove_all(dir);
}

// Sets in loop order (x, then y, then z ascending) and its reverse, where
// nearly every point is outside the hull of those before it, built as the
// engine chooses (it gives up the conflict graph on such orders) and with
// the walk towards each point from the start: the same solid as qconvex's.
TEST_F(HullFileTest, SortedSetsAgreeWithQconvex) {
    if (!qconvex_installed()) GTEST_SKIP() << "qconvex is not installed (Debian qhull-bin)";
    char dir[] = "/tmp/hull-file-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::mt19937 gen(3);
    std::vector<PointCoords> wide, ball = LatticeBall(9, 3000);
    for (int i = 0; i < 4000; ++i) {
        PointCoords p;
        for (tCoord& c : p) c = static_cast<int16_t>(int(gen() % 65536) - 32768);
        wide.push_back(p);
    }
    std::sort(wide.begin(), wide.end());
    const struct {
        const char* name;
        std::vector<PointCoords> pts;
    } sets[] = {
        {"16-bit range in loop order", wide},
        {"16-bit range in reverse loop order", {wide.rbegin(), wide.rend()}},
        {"lattice ball in loop order", ball},
        {"lattice ball in reverse loop order", {ball.rbegin(), ball.rend()}},
    };
    const SearchPolicy usual;
    for (const SearchPolicy& policy : {usual, SearchPolicy{usual.graph_faces, 0, 0}}) {
        for (const auto& set : sets) {
            SCOPED_TRACE(std::string(set.name) + (policy.give_up_share ? "" : ", walking from the start"));
            Reset();
            const std::string theirs = std::string(dir) + "/set.qhull";
            {
                std::ofstream b(theirs);
                b << "3\n" << set.pts.size() << "\n";
                for (const PointCoords& p : set.pts) b << p[0] << " " << p[1] << " " << p[2] << "\n";
            }
            const Off off = [&] {
                const Scoped keep(search_policy);
                search_policy = policy;
                return BuildAndWrite(set.pts);
            }();
            const QhullResult q = Qconvex(theirs, set.pts);
            EXPECT_NEAR(SixVolume(off) / 6, q.volume, 1e-9 * q.volume);
            const std::set<Point> ours(off.vertices.begin(), off.vertices.end());
            for (const Point& e : q.extreme) EXPECT_TRUE(ours.count(e)) << "corner missing";
        }
    }
    std::filesystem::remove_all(dir);
}

// Written out and read back as points, a hull gives the same hull: the same
// vertices and the same solid (coplanar faces may be cut differently, as
// the points come in another order).
TEST_F(HullFileTest, ReadBackGivesTheSameHull) {
    std::vector<PointCoords> pts = LatticeBall(3, 1);
    for (int i = 0; i < 40; ++i)
        pts.push_back({static_cast<int16_t>(-200 + 37 * i % 400), static_cast<int16_t>(150 - 91 * i % 300),
                       static_cast<int16_t>(i * i % 250 - 125)});
    const Off first = BuildAndWrite(pts);
    Reset();
    const std::string text = HullOffText();
    EXPECT_EQ(text, "OFF\n0 0 0\n");  // the lists are empty after a reset
    std::ostringstream off;
    off << "OFF\n" << first.vertices.size() << " " << first.faces.size() << " 0\n";
    for (const Point& p : first.vertices) off << p[0] << " " << p[1] << " " << p[2] << "\n";
    for (const auto& f : first.faces) off << "3 " << f[0] << " " << f[1] << " " << f[2] << "\n";
    PointFile back = parse_point_text(off.str(), "hull.off");
    ASSERT_EQ(back.error, "");
    const Off second = BuildAndWrite(back.points);
    EXPECT_EQ(std::set<Point>(second.vertices.begin(), second.vertices.end()),
              std::set<Point>(first.vertices.begin(), first.vertices.end()));
    EXPECT_GT(SixVolume(first), 0);
    EXPECT_EQ(SixVolume(second), SixVolume(first));
}

}  // namespace
