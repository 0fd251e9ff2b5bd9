// Every format read from a file of our own making, and the hull of what was
// read against qconvex's hull of the same points; then the ways a mesh file
// is refused.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "hull/hull.h"
#include "hull/off_writer.h"
#include "points/mesh_file.h"
#include "points/model_importer.h"
#include "points/point_file.h"
#include "temp_folder.h"
#include "support/qconvex.h"

namespace {

using Floats = std::vector<std::array<float, 3>>;

// Every lattice point of a ball of radius 4, a quarter unit apart, about
// (10.5, -3, 7): decimals whose box maps exactly onto the grid (7500 units a
// quarter), with many points on the hull's faces and edges that are no corners.
Floats LatticeBall() {
    Floats pts;
    // The test inside keeps 257 of the 729 lattice points; at x = -4 just y = z = 0 passes, so the
    // first point is (9.5, -3, 7). The coordinates are multiples of a quarter, which a float holds
    // exactly, so corners can later be compared for equality without a tolerance.
    for (int x = -4; x <= 4; ++x)
        for (int y = -4; y <= 4; ++y)
            for (int z = -4; z <= 4; ++z)
                if (x * x + y * y + z * z <= 16) pts.push_back({10.5f + x * 0.25f, -3 + y * 0.25f, 7 + z * 0.25f});
    return pts;
}

// Appends the raw bytes of v. The bytes are copied in the host's order and reversed for big-endian
// output, so the host is taken to be little-endian. T sets the width written, which is why callers
// spell it out for literals: put(s, 3, big) would write four bytes where a list count needs one.
template <typename T> void put(std::string& out, T v, bool big_endian) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    if (big_endian) std::reverse(b, b + sizeof(T));
    out.append(b, sizeof(T));
}

// Nine significant digits are enough for a float to survive the trip to text and back unchanged.
// 0.1f is written 0.100000001, while 10.5f stays 10.5. With fewer digits the exact comparison of
// corners would fail.
std::string Decimal(float v) {
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
}

// Triangles over the points in order, (0 1 2), (1 2 3), ..., so that each
// point is a corner of up to three of them.
std::vector<std::array<int, 3>> Strip(std::size_t n) {
    std::vector<std::array<int, 3>> t;
    // Written as i + 2 < n because n - 2 would wrap for an unsigned n below 2. Four points give
    // two triangles, (0 1 2) and (1 2 3); from three points on, n points give n - 2 and leave no
    // point unused, which the STL writers need.
    for (std::size_t i = 0; i + 2 < n; ++i) t.push_back({int(i), int(i + 1), int(i + 2)});
    return t;
}

// The leading # line and the commas are part of the test: the reader has to pass over the first
// and split at the second.
std::string Text(const Floats& p) {
    std::string s = "# x, y, z\n";
    for (const auto& q : p) s += Decimal(q[0]) + ", " + Decimal(q[1]) + ", " + Decimal(q[2]) + "\n";
    return s;
}

// Needs at least three points, since the single face names 0, 1 and 2. The remaining points belong
// to no face, yet the test expects them all to be read.
std::string Off(const Floats& p) {
    std::string s = "OFF\n" + std::to_string(p.size()) + " 1 0\n";
    for (const auto& q : p) s += Decimal(q[0]) + " " + Decimal(q[1]) + " " + Decimal(q[2]) + "\n";
    return s + "3 0 1 2\n";
}

std::string PlyHeader(const char* format, std::size_t n, std::size_t faces) {
    return std::string("ply\nformat ") + format + " 1.0\ncomment made by the test\nelement vertex " +
           std::to_string(n) + "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
           std::to_string(faces) + "\nproperty list uchar int vertex_indices\nend_header\n";
}

std::string PlyAscii(const Floats& p) {
    const auto t = Strip(p.size());
    std::string s = PlyHeader("ascii", p.size(), t.size());
    for (const auto& q : p) s += Decimal(q[0]) + " " + Decimal(q[1]) + " " + Decimal(q[2]) + "\n";
    for (const auto& f : t)
        s += "3 " + std::to_string(f[0]) + " " + std::to_string(f[1]) + " " + std::to_string(f[2]) + "\n";
    return s;
}

// The header is text in both byte orders; big affects just the body. Four points give a body of 4
// * 12 + 2 * 13 = 74 bytes.
std::string PlyBinary(const Floats& p, bool big) {
    const auto t = Strip(p.size());
    std::string s = PlyHeader(big ? "binary_big_endian" : "binary_little_endian", p.size(), t.size());
    for (const auto& q : p)
        for (float v : q) put(s, v, big);
    for (const auto& f : t) {
        // The count is a single byte, as the header's "list uchar int" declares, and the indices
        // after it are four bytes wide.
        put<uint8_t>(s, 3, big);
        for (int i : f) put<int32_t>(s, i, big);
    }
    return s;
}

std::string Obj(const Floats& p) {
    std::string s = "# made by the test\no ball\n";
    for (const auto& q : p) s += "v " + Decimal(q[0]) + " " + Decimal(q[1]) + " " + Decimal(q[2]) + "\n";
    // OBJ counts vertices from 1, hence the + 1 on indices that Strip counts from 0.
    for (const auto& f : Strip(p.size()))
        s += "f " + std::to_string(f[0] + 1) + " " + std::to_string(f[1] + 1) + " " + std::to_string(f[2] + 1) + "\n";
    return s;
}

// STL has no vertex table, so a point is written out again in each triangle that uses it, up to
// three times. The reader has to merge the copies to give the ball's points once. The normal is a
// fixed 0 0 1, whatever way the triangle faces.
std::string StlAscii(const Floats& p) {
    std::string s = "solid ball\n";
    for (const auto& f : Strip(p.size())) {
        s += "facet normal 0 0 1\n outer loop\n";
        for (int i : f) s += "  vertex " + Decimal(p[i][0]) + " " + Decimal(p[i][1]) + " " + Decimal(p[i][2]) + "\n";
        s += " endloop\nendfacet\n";
    }
    return s + "endsolid ball\n";
}

std::string StlBinary(const Floats& p) {
    const auto t = Strip(p.size());
    // The 80-byte header is blank, so it does not start with "solid" as an ASCII STL does. With
    // the 4-byte count behind it the triangles begin at byte 84.
    std::string s(80, ' ');
    put<uint32_t>(s, static_cast<uint32_t>(t.size()), false);
    // A triangle takes 50 bytes: a normal of 12, left zero, three vertices of 12 and a 2-byte
    // attribute. Four points make two triangles and a file of 84 + 100 = 184 bytes.
    for (const auto& f : t) {
        for (int k = 0; k < 3; ++k) put(s, 0.0f, false);
        for (int i : f)
            for (float v : p[i]) put(s, v, false);
        put<uint16_t>(s, 0, false);
    }
    return s;
}

// What the two hull programs are compared by. The vertices are kept as exact floats in a set, so
// the order in which either program lists them does not matter.
struct Hull {
    double volume = 0;
    std::set<std::array<float, 3>> vertices;
};

// The hull of the file's points by the engine, in the file's own values.
Hull OurHull(const PointFile& file) {
    // The engine's calls take no hull object: they work on state they share, so whatever an
    // earlier hull left is freed first. The next three calls must keep their order: the points,
    // the double triangle that starts the hull, then the hull grown from it.
    FreeHull();
    ReadPointList(file.points);
    DoubleTriangle();
    ConstructHull();
    const FileValues values(file);
    // The engine works in grid coordinates. The callback turns each vertex back into the file's
    // own values as the OFF text is written, and that text is then parsed here like any other OFF
    // file.
    std::istringstream off(HullOffText([&](const tCoord* g) { return values.text(g); }));
    std::string header;
    std::size_t nv = 0, nf = 0, ne = 0;
    off >> header >> nv >> nf >> ne;
    // The faces refer to vertices by their position in the OFF text, so the full list is kept in
    // order beside the set.
    std::vector<std::array<double, 3>> v(nv);
    Hull h;
    for (auto& p : v) {
        off >> p[0] >> p[1] >> p[2];
        // Narrowed to float so that a corner compares equal to the float the test wrote; the
        // volume below uses the doubles.
        h.vertices.insert({float(p[0]), float(p[1]), float(p[2])});
    }
    // Takes the faces to be triangles: n is read to step past it, and exactly three indices
    // follow.
    for (std::size_t i = 0; i < nf; ++i) {
        int n, a, b, c;
        off >> n >> a >> b >> c;
        const auto &p = v[a], &q = v[b], &r = v[c];
        // One sixth of p . (q x r), the signed volume of the tetrahedron from the origin to the
        // face. With the faces wound alike the parts outside the hull cancel, so the origin may
        // lie outside, as it does for this ball. For the unit tetrahedron the three faces through
        // the origin give 0 and the slanted one gives 1/6.
        h.volume += (p[0] * (q[1] * r[2] - q[2] * r[1]) - p[1] * (q[0] * r[2] - q[2] * r[0]) +
                     p[2] * (q[0] * r[1] - q[1] * r[0])) /
                    6;
    }
    FreeHull();
    return h;
}

Hull Qconvex(const Floats& p, const std::string& dir) {
    const std::string path = dir + "/points.qhull";
    {
        // The stream lives in a block of its own so that it is flushed and closed before qconvex
        // reads the file.
        std::ofstream q(path);
        // Qhull's input format: the dimension, the number of points, then the points.
        q << "3\n" << p.size() << "\n";
        for (const auto& c : p) q << Decimal(c[0]) << " " << Decimal(c[1]) << " " << Decimal(c[2]) << "\n";
    }
    Hull h;
    const QconvexHull q = qconvex_hull(path);
    h.volume = q.volume;
    // The extreme points come as indices into p, so the corners are taken from the original floats
    // and not from printed numbers.
    for (int i : q.extreme) h.vertices.insert(p[i]);
    return h;
}

using MeshFileTest = TempFolderTest;

// The writer is a std::function because some entries are plain functions and others are lambdas
// that fix the byte order of PlyBinary.
struct Format {
    const char* name;  // the file's name: some formats are told by it
    std::function<std::string(const Floats&)> write;
};

// Writes the same ball in each format, reads it back, and holds the engine's hull against
// qconvex's. A second pass compares the points with those the model importer finds in the same
// bytes.
TEST_F(MeshFileTest, EveryFormatGivesQconvexsHull) {
    if (!qconvex_installed()) GTEST_SKIP() << "qconvex is not installed (Debian qhull-bin)";
    const Floats ball = LatticeBall();
    const Hull theirs = Qconvex(ball, dir);
    // Guards against an empty reference: with no corners in theirs, the corner loop below would
    // pass without checking anything.
    ASSERT_GT(theirs.volume, 0);
    ASSERT_GT(theirs.vertices.size(), 8u);
    const Format formats[] = {
        {"ball.csv", Text},
        {"ball.off", Off},
        {"ball.ply", PlyAscii},
        {"ball-le.ply", [](const Floats& p) { return PlyBinary(p, false); }},
        {"ball-be.ply", [](const Floats& p) { return PlyBinary(p, true); }},
        {"ball.obj", Obj},
        {"ball.stl", StlAscii},
        {"ball-binary.stl", StlBinary},
        // Told by the content alone.
        {"ball-ply.dat", [](const Floats& p) { return PlyBinary(p, true); }},
        {"ball-stl.dat", StlBinary},
        {"ball-stl.txt", StlAscii},
        {"ball-obj.txt", Obj},
    };
    for (const Format& f : formats) {
        const std::string path = dir + "/" + f.name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read. Binary mode keeps newline translation from altering the binary formats.
        std::ofstream(path, std::ios::binary) << f.write(ball);
        const PointFile file = read_point_file(path);
        ASSERT_EQ(file.error, "") << f.name;
        EXPECT_EQ(file.points.size(), ball.size()) << f.name << ": every corner once";
        EXPECT_TRUE(file.mapping.mapped) << f.name;
        EXPECT_DOUBLE_EQ(file.mapping.scale, GRID_SPAN / 2) << f.name;  // a ball of radius 1
        const Hull ours = OurHull(file);
        // The tolerance is relative, one millionth of the volume, as the two volumes are summed
        // from different faces in floating point.
        EXPECT_NEAR(ours.volume, theirs.volume, 1e-6 * theirs.volume) << f.name;
        // One direction only: a corner of qconvex's that is absent from our hull fails, an extra
        // vertex of ours does not.
        for (const auto& corner : theirs.vertices)
            EXPECT_TRUE(ours.vertices.count(corner)) << f.name << ": a corner missing";
        // The model importer takes the same points out of the same file.
        const std::string bytes = f.write(ball);
        // Entries for which mesh_format answers None skip this comparison.
        if (const MeshFormat format = mesh_format(bytes, f.name); format != MeshFormat::None) {
            const char* hint = format == MeshFormat::Ply ? "ply" : format == MeshFormat::Stl ? "stl" : "obj";
            ImportedPoints theirs_read = import_points(bytes, hint);
            ASSERT_EQ(theirs_read.error, "") << f.name;
            // Compared as sets because the two readers need not agree on order or on repeated
            // points.
            std::set<FileCoords> ours_set(file.values.begin(), file.values.end()),
                theirs_set(theirs_read.values.begin(), theirs_read.values.end());
            EXPECT_EQ(ours_set, theirs_set) << f.name;
        }
    }
}

// A file to be refused and the exact message expected. The bytes are a std::string because binary
// files contain NULs, and name is given to the parser, whose messages begin with it.
struct BadMesh {
    const char* what;
    const char* name;
    std::string bytes;
    const char* error;
};

// Drops the last bytes. drop must not exceed the length: the subtraction would wrap and substr
// would return the text uncut.
std::string Cut(std::string s, std::size_t drop) { return s.substr(0, s.size() - drop); }

// Overwrites four bytes at offset at, in the host's order, so it suits the little-endian files
// here. at + 4 must not pass the end of the string.
std::string WithValue(std::string s, std::size_t at, float v) {
    std::memcpy(&s[at], &v, 4);
    return s;
}

// Damages small valid files, or spells out faulty ones, and compares whole messages. Text formats
// are expected to name a line and binary ones a byte offset, so a change to the writers above
// shifts the numbers expected here.
TEST(MeshFileRefusals, TheStructureAndTheValuesAreChecked) {
    const Floats four = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const std::string ply_le = PlyBinary(four, false);
    // The length of the header, 194 bytes, and so the offset of the first vertex. The whole file
    // is 194 + 74 = 268 bytes long.
    const std::size_t body = PlyHeader("binary_little_endian", 4, 2).size();
    const std::string stl = StlBinary(four);
    const float nan = std::nanf("");
    const float inf = INFINITY;
    // Offsets are built from the record sizes. Cutting the PLY at 194 + 2 * 12 + 5 = 223 leaves
    // two vertices and part of the third. A NaN at 194 + 12 + 8 = 214 is the z of vertex 2. In the
    // STL, 84 + 50 + 12 + 24 + 4 = 174 is the y of the last corner of triangle 2. Where a file has
    // two faults, as the OBJ with abc and then 1e400, the first one is expected.
    const BadMesh cases[] = {
        {"binary PLY cut inside a vertex", "m.ply", ply_le.substr(0, body + 12 * 2 + 5),
         "m.ply: the file ends inside vertex 3 of 4 at byte 223"},
        {"binary PLY whose header promises more vertices", "m.ply",
         PlyHeader("binary_little_endian", 1000, 0) + ply_le.substr(body, 48),
         "m.ply: the file ends inside vertex 5 of 1000 at byte 245"},
        {"binary PLY cut inside its faces", "m.ply", Cut(ply_le, 3),
         "m.ply: the file ends inside face 2 of 2 at byte 265"},
        {"binary PLY with bytes after its faces", "m.ply", ply_le + "junk",
         "m.ply: 4 bytes after the last element the header declares, at byte 268"},
        {"binary PLY with a value that is not a number", "m.ply", WithValue(ply_le, body + 12 + 8, nan),
         "m.ply: vertex 2 has a coordinate that is not a number at byte 214"},
        {"ASCII PLY with fewer lines than its header", "m.ply", Cut(PlyAscii(four), 12),
         "m.ply:15: the file ends inside face 1 of 2"},
        {"ASCII PLY with more lines", "m.ply", PlyAscii(four) + "1 2 3\n",
         "m.ply:17: more lines than the header's elements"},
        {"ASCII PLY with an infinite value", "m.ply", PlyHeader("ascii", 2, 0) + "0 0 0\n0 inf 0\n",
         "m.ply:12: a coordinate that is infinite"},
        {"ASCII PLY with a vertex short of a value", "m.ply", PlyHeader("ascii", 2, 0) + "0 0 0\n0 1.5\n",
         "m.ply:12: a vertex of 2 values, its header declares 3"},
        {"ASCII PLY with a word for a value", "m.ply", PlyHeader("ascii", 2, 0) + "0 0 0\n0 one 0\n",
         "m.ply:12: 'one' is not a number"},
        {"PLY without a vertex element", "m.ply", "ply\nformat ascii 1.0\nelement face 0\nend_header\n",
         "m.ply:4: the PLY header declares no vertex element"},
        {"PLY without z", "m.ply",
         "ply\nformat ascii 1.0\nelement vertex 0\nproperty float x\nproperty float y\nend_header\n",
         "m.ply:6: the vertex element lacks x, y or z"},
        {"PLY with an unknown format", "m.ply", "ply\nformat binary_middle_endian 1.0\nend_header\n",
         "m.ply:2: unknown PLY format 'binary_middle_endian'"},
        {"PLY with too many vertices", "m.ply",
         "ply\nformat ascii 1.0\nelement vertex 16777217\nproperty float x\nproperty float y\nproperty float "
         "z\nend_header\n",
         "m.ply:7: more than 16777216 points"},
        {"an element's name is not echoed with its control characters", "m.ply",
         "ply\nformat binary_little_endian 1.0\nelement \x1b[2J 1\nproperty float w\n"
         "element vertex 0\nproperty float x\nproperty float y\nproperty float z\nend_header\n",
         "m.ply: the file ends inside ?[2J 1 of 1 at byte 147"},
        {"PLY cut inside its header", "m.ply", "ply\nformat ascii 1.0\nelement vertex 1\n",
         "m.ply:4: the file ends inside the PLY header"},
        {"binary STL cut short", "m.stl", Cut(stl, 10), "m.stl: the file ends inside triangle 2 of 2 at byte 174"},
        {"binary STL with bytes after its triangles", "m.stl", stl + "xyz",
         "m.stl: 3 bytes after the last of 2 triangles, at byte 184"},
        {"binary STL whose header starts like text, cut short", "m.stl", "solid" + Cut(stl, 10).substr(5),
         "m.stl: the file ends inside triangle 2 of 2 at byte 174"},
        {"binary STL shorter than its header", "m.stl", std::string(50, ' '),
         "m.stl: the file ends inside the 84-byte header of a binary STL at byte 50"},
        {"binary STL with an infinite value", "m.stl", WithValue(stl, 84 + 50 + 12 + 12 * 2 + 4, inf),
         "m.stl: triangle 2 has a coordinate that is infinite at byte 174"},
        {"ASCII STL with a value that is not a number", "m.stl",
         "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 nan 0\nvertex 0 1 "
         "0\nendloop\nendfacet\nendsolid s\n",
         "m.stl:5: a coordinate that is not a number"},
        {"OBJ with a value that is not a number", "m.obj", "v 0 0 0\nv 1 0 0\n# x\nv 0 NaN 0\nf 1 2 3\n",
         "m.obj:4: a coordinate that is not a finite number"},
        {"OBJ with a word for a coordinate", "m.obj", "v 0 0 0\nv 1 0 0\n# x\n\nv 3 3 abc\nv 1e400 0 0\n",
         "m.obj:5: 'abc' is not a number"},
        {"OBJ with a vertex of two numbers", "m.obj", "v 0 0 0\nv 3 3\nv 0 1 0\n",
         "m.obj:2: expected three numbers for a vertex"},
        {"OBJ with a coordinate beyond a double", "m.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n\ng x\nv 1e400 0 0\n",
         "m.obj:6: '1e400' is beyond the range of a double"},
        {"ASCII STL with a word for a coordinate", "m.stl",
         "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 x 0\nvertex 0 1 "
         "0\nendloop\nendfacet\nendsolid s\n",
         "m.stl:5: 'x' is not a number"},
        {"ASCII STL with a facet of two vertices", "m.stl",
         "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\nendfacet\nendsolid s\n",
         "m.stl:7: a facet of 2 vertices, expected 3"},
        {"ASCII STL cut inside a facet", "m.stl",
         "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n"
         "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 1\n",
         "m.stl:12: the file ends inside a facet"},
    };
    for (const BadMesh& c : cases) {
        const PointFile f = parse_point_bytes(c.bytes, c.name);
        EXPECT_EQ(f.error, c.error) << c.what;
        // A refused file must give no points at all, even when good vertices came before the
        // fault.
        EXPECT_TRUE(f.points.empty()) << c.what;
    }
}

// Every v line of an OBJ is a point, whether a face uses it or not.
TEST(MeshFileValues, EveryObjVertexIsAPoint) {
    // The fourth vertex is used by the second face alone and the fifth by none. The o and g lines
    // must not disturb the numbering.
    const std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nv 5 5 5\no a\ng b\nf 1 2 3\nf 1 2 4\n";
    const PointFile f = read_mesh(obj, MeshFormat::Obj, "m.obj");
    ASSERT_EQ(f.error, "");
    // These whole numbers are expected unchanged and in the file's order.
    EXPECT_EQ(f.points, (std::vector<PointCoords>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 5, 5}}));
}

// The values a mesh file gave come back as single-precision numbers.
TEST(MeshFileValues, ComeBackAsTheFileGaveThem) {
    const Floats p = {{0.1f, 0, 0}, {0, 0.2f, 0}, {0, 0, 0.3f}, {1e-3f, 1e-3f, 1e-3f}};
    const PointFile f = parse_point_bytes(PlyBinary(p, true), "p.ply");
    ASSERT_EQ(f.error, "");
    EXPECT_TRUE(f.single_precision);
    const FileValues values(f);
    // 0.1f is not exactly 0.1; printed as a double it would show the extra digits 0.10000000149.
    // The short form is expected because the file is known to hold single-precision numbers.
    EXPECT_EQ(values.text(f.points[0].data()), "0.1 0 0");
    EXPECT_EQ(values.text(f.points[3].data()), "0.001 0.001 0.001");
}

// What real writers do that the formats allow: each file reads as the same
// tetrahedron, at the precision it holds.
std::string Utf16(std::string_view text, bool big) {
    // A byte-order mark, then two bytes a character with a zero high byte, which is right for
    // ASCII text only. 'v' becomes 76 00 in little-endian order and 00 76 in big-endian.
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) {
        out += big ? '\0' : c;
        out += big ? c : '\0';
    }
    return out;
}

TEST(MeshFileQuirks, ReadAsTheirWritersMeantThem) {
    using Values = std::vector<FileCoords>;
    // The 1.5 is deliberate in effect: it keeps the points from being whole numbers throughout,
    // which could stand unmapped and leave values empty, so that the comparison of values below
    // would be skipped.
    const Values tetra = {{0, 0, 0}, {1.5, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::string doubles =
        "ply\nformat binary_little_endian 1.0\nelement vertex 4\nproperty double x\n"
        "property double y\nproperty double z\nend_header\n";
    // Floats near 1e7 are 1 apart, and near 2e7 and 3e7 they are 2 apart, so 0.4 would vanish in
    // single precision and all four points would become one.
    const Values precise = {{1e7, 2e7, 3e7}, {1e7 + 0.4, 2e7, 3e7}, {1e7, 2e7 + 0.4, 3e7}, {1e7, 2e7, 3e7 + 0.4}};
    for (const auto& p : precise)
        for (double v : p) put(doubles, v, false);
    // Kept apart from the face element so that the header can declare the two in either order; the
    // body must then follow that same order.
    const std::string vertex = "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n";
    const std::string face = "element face 1\nproperty list uchar int vertex_indices\n";
    const std::string ascii_body = "0 0 0\n1.5 0 0\n0 1 0\n0 0 1\n";
    std::string stl = "solid t\n";
    // The two facets share points 0 and 1. Merged in order of first appearance the corners come
    // out as 0, 1, 2, 3, the order of tetra.
    for (const auto& f : std::vector<std::array<int, 3>>{{0, 1, 2}, {0, 1, 3}}) {
        stl += "facet normal 0 0 1\nouter loop\n";
        for (int i : f)
            stl += "vertex " + Decimal(float(tetra[i][0])) + " " + Decimal(float(tetra[i][1])) + " " +
                   Decimal(float(tetra[i][2])) + "\n";
        stl += "endloop\nendfacet\n";
    }
    stl += "endsolid t\n";
    std::string upper = stl;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may have.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string obj = "# tetra\nv 0 0 0\nv 1.5 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\n";
    const struct {
        const char* what;
        const char* name;
        std::string bytes;
        Values values;
        // The first note the parser is expected to leave; an empty string means that none is
        // expected.
        const char* note;
    } cases[] = {
        {"doubles stay doubles", "d.ply", doubles, precise, ""},
        {"a double beyond a float's range",
         "d.ply",
         "ply\nformat ascii 1.0\n" + vertex + "end_header\n0 0 0\n1e308 0 0\n0 1 0\n0 0 1\n",
         {{0, 0, 0}, {1e308, 0, 0}, {0, 1, 0}, {0, 0, 1}},
         ""},
        {"an OBJ value beyond a float's range",
         "b.obj",
         "v 0 0 0\nv 1e39 0 0\nv 0 1 0\nv 0 0 1\n",
         {{0, 0, 0}, {1e39, 0, 0}, {0, 1, 0}, {0, 0, 1}},
         ""},
        {"faces declared before the vertices", "f.ply",
         "ply\nformat ascii 1.0\n" + face + vertex + "end_header\n3 0 1 2\n" + ascii_body, tetra, ""},
        {"a header line that is no keyword", "w.ply",
         "ply\nformat ascii 1.0\nCreated by a modeller\n" + vertex + "Another line\nend_header\n" + ascii_body, tetra,
         "w.ply:3: 'Created' is no PLY header keyword: the line is taken as a comment (and 1 more such lines)"},
        {"an ASCII STL with a byte-order mark", "t.stl", "\xEF\xBB\xBF" + stl, tetra, ""},
        {"an ASCII STL in upper case", "t.stl", upper, tetra, ""},
        {"an ASCII STL ending in NUL bytes", "t.stl", stl + std::string(3, '\0'), tetra, ""},
        {"an upper-case ASCII STL told by its content", "t.dat", upper, tetra, ""},
        {"a UTF-16 OBJ, little-endian", "u.obj", Utf16(obj, false), tetra, ""},
        {"a UTF-16 OBJ, big-endian", "u.obj", Utf16(obj, true), tetra, ""},
        {"a UTF-16 text file", "u.txt", Utf16("0 0 0\n1.5 0 0\n0 1 0\n0 0 1\n", false), tetra, ""},
        {"no vertex at all",
         "e.ply",
         "ply\nformat ascii 1.0\nelement vertex 0\nproperty float x\nproperty float y\nproperty float z\nend_header\n",
         {},
         ""},
        {"an empty OBJ", "e.obj", "", {}, ""},
    };
    // The size is checked for all cases and the values only where the parser kept some. A file
    // without any vertex is no error here: it gives zero points.
    for (const auto& c : cases) {
        const PointFile f = parse_point_bytes(c.bytes, c.name);
        ASSERT_EQ(f.error, "") << c.what;
        EXPECT_EQ(f.points.size(), c.values.size()) << c.what;
        EXPECT_EQ(f.notes.empty() ? "" : f.notes[0], std::string(c.note)) << c.what;
        // Unmapped points are the file's integers themselves.
        if (!f.values.empty()) {
            EXPECT_EQ(f.values, c.values) << c.what;
        }
    }
    // Four distinct points, a true tetrahedron: no two merged on the grid.
    const PointFile f = parse_point_bytes(doubles, "d.ply");
    EXPECT_FALSE(f.single_precision);
    // A set drops duplicates, so a size of 4 shows that the 0.4 offsets survived the rounding to
    // the grid.
    EXPECT_EQ(std::set<PointCoords>(f.points.begin(), f.points.end()).size(), 4u);
    EXPECT_EQ(FileValues(f).text(f.points[1].data()), "10000000.4 2e+07 3e+07");
}

TEST(MeshFileQuirks, RefusedWithTheFaultNamed) {
    // The counts are expected to be checked against what is really there: a list claiming
    // 200000000 items is refused because its line holds 3. The UTF-16 case has 2 + 2 * 8 + 1 = 19
    // bytes, so its last character is half a pair.
    const BadMesh cases[] = {
        {"two format lines", "m.ply", "ply\nformat ascii 1.0\nformat binary_little_endian 1.0\nend_header\n",
         "m.ply:3: a second format line"},
        {"a list count beyond its line", "m.ply",
         "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nproperty float z\n"
         "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n200000000 0 1 2\n",
         "m.ply:11: a list of 200000000 items, the line holds 3"},
        {"a list count that is no count", "m.ply",
         "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nproperty float z\n"
         "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n-3 0 1 2\n",
         "m.ply:11: '-3' is not the count of a list"},
        {"a vertex line short of a property", "m.ply",
         "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\nproperty float z\n"
         "property float w\nend_header\n0 0 0\n",
         "m.ply:9: a vertex of 3 values, its header declares 4"},
        {"a UTF-16 file cut inside a character", "u.obj", Utf16("v 0 0 0\n", false) + "v",
         "u.obj: a UTF-16 file with an odd number of bytes"},
    };
    for (const BadMesh& c : cases) {
        const PointFile f = parse_point_bytes(c.bytes, c.name);
        EXPECT_EQ(f.error, c.error) << c.what;
        EXPECT_TRUE(f.points.empty()) << c.what;
    }
}

// One vertex more than a file may hold is refused at its line.
TEST(MeshFileQuirks, AnObjOfTooManyVerticesIsRefusedAtItsLine) {
    std::string obj;
    obj.reserve(8 * (MAX_FILE_POINTS + 2));
    obj += "# many\n";
    // The <= writes one vertex too many. They are all alike, so the limit is expected to count v
    // lines and not distinct points.
    for (std::size_t i = 0; i <= MAX_FILE_POINTS; ++i) obj += "v 1 2 3\n";
    const PointFile f = parse_point_bytes(obj, "m.obj");
    // Vertex k stands on line k + 1 because of the comment line, which puts the surplus vertex on
    // line MAX_FILE_POINTS + 2. The limit in the message is spelled out, so changing the constant
    // means changing this text too.
    EXPECT_EQ(f.error, "m.obj:" + std::to_string(MAX_FILE_POINTS + 2) + ": more than 16777216 points");
}

}  // namespace
