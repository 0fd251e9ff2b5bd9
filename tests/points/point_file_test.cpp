// Points read from a file: the two formats, and every way a file is refused.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string>
#include <thread>

#include "points/point_file.h"
#include "temp_folder.h"

namespace {

// A text that must be accepted, with the points it must give. The what field only labels a failed
// check.
struct GoodCase {
    const char* what;
    const char* text;
    std::vector<PointCoords> points;
};

// Each value here is a whole number within 16 bits, so the expected points are the written numbers
// themselves, with no scaling. "0.6e1" counts as the integer 6: the value decides, not the
// spelling.
const GoodCase GOOD[] = {
    {"blanks, commas and tabs",
     "1 2 3\n4,5,6\n7 ,\t8,  9\n-10\t+11 12\n",
     {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {-10, 11, 12}}},
    {"comments, blank lines, CRLF and no final newline",
     "# a set\n\n  1 2 3  # first\r\n\r\n#\n4 5 6",
     {{1, 2, 3}, {4, 5, 6}}},
    {"the 16-bit limits", "-32768 32767 0\n", {{-32768, 32767, 0}}},
    {"a UTF-8 mark before the first line",
     "\xEF\xBB\xBF"
     "1 2 3\n",
     {{1, 2, 3}}},
    {"nothing but comments", "# empty\n\n", {}},
    {"OFF: faces are ignored",
     "OFF\n# counts\n3 1 0\n1 2 3\n4 5 6\n\n7 8 9\n3 0 1 2\n",
     {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
    {"OFF: counts on the header line, two counts", "OFF 2 0\n1 2 3\n4 5 6\nanything at all\n", {{1, 2, 3}, {4, 5, 6}}},
    {"OFF: no vertex", "OFF\n0 0 0\n", {}},
    {"a CSV's column header", "# from a sheet\n\"x\",\"y\",\"z\"\n1,2,3\n", {{1, 2, 3}}},
    {"a header of words, blank-separated", "X Y Z\n1 2 3\n", {{1, 2, 3}}},
    {"integers written as decimals", "1.0 -2.00 3e0\n+4 5. 0.6e1\n", {{1, -2, 3}, {4, 5, 6}}},
};

TEST(PointFileTest, ReadsBothFormatsInFileOrder) {
    for (const GoodCase& c : GOOD) {
        PointFile f = parse_point_text(c.text, "in.txt");
        EXPECT_EQ(f.error, "") << c.what;
        EXPECT_EQ(f.points, c.points) << c.what;
    }
}

// A text that must be refused, with the whole message expected. The text is a std::string because
// one case is built by joining pieces.
struct BadCase {
    const char* what;
    std::string text;
    const char* error;
};

// Point i is (i % 100, 0, i / 100), so no two points are the same: i = 250 gives "50 0 2".
std::string lines_of_points(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += std::to_string(i % 100) + " 0 " + std::to_string(i / 100) + "\n";
    return s;
}

const BadCase BAD[] = {
    {"two numbers", "1 2 3\n4 5\n", "in.txt:2: expected three numbers x y z, found '4 5'"},
    {"four numbers", "1 2 3 4\n", "in.txt:1: expected three numbers x y z, found '1 2 3 4'"},
    {"a word", "1 2 3\nx y z\n", "in.txt:2: 'x' is not a number"},
    {"a header with a number in it", "x 1 z\n", "in.txt:1: 'x' is not a number"},
    {"a second header", "x y z\nx y z\n", "in.txt:2: 'x' is not a number"},
    {"a header of two names", "x,y\n1,2,3\n", "in.txt:1: expected three numbers x y z, found 'x y'"},
    {"a header that is not finite", "nan y z\n", "in.txt:1: 'nan' is not a finite number"},
    {"a lone sign", "1 - 3\n", "in.txt:1: '-' is not a number"},
    {"two commas", "1,,2,3\n", "in.txt:1: a comma with no number after it"},
    {"a trailing comma", "1,2,3,\n", "in.txt:1: a comma with no number after it"},
    {"a leading comma", ",1,2,3\n", "in.txt:1: a comma with no number before it"},
    {"two signs", "1 +-2 3\n", "in.txt:1: '+-2' is not a number"},
    {"a hexadecimal number", "1 0x10 3\n", "in.txt:1: '0x10' is not a number"},
    {"not a number", "1 2 3\n1 nan 3\n", "in.txt:2: 'nan' is not a finite number"},
    {"infinite", "-inf 2 3\n", "in.txt:1: '-inf' is not a finite number"},
    {"infinity in full", "1,2,Infinity\n", "in.txt:1: 'Infinity' is not a finite number"},
    {"beyond a double", "1 2 1e999\n", "in.txt:1: '1e999' is beyond the range of a double"},
    {"a control character is not echoed", "1 2 \x1b[2J\n", "in.txt:1: '?[2J' is not a number"},
    {"a line too long", "1 2 3\n" + std::string(5000, ' ') + "1 2 3\n", "in.txt:2: line longer than 4096 characters"},
    {"OFF: a variant", "COFF\n", "in.txt:1: an OFF variant ('COFF'): only plain OFF is read"},
    {"OFF: no counts", "OFF\n", "in.txt:1: the file ends before the vertex and face counts of its OFF header"},
    {"OFF: a bad count", "OFF\n-1 0 0\n", "in.txt:2: '-1' is not a count"},
    {"OFF: one count", "OFF\n8\n", "in.txt:2: expected the vertex, face and edge counts of the OFF header, found '8'"},
    {"OFF: too many vertices", "OFF\n16777217 0 0\n", "in.txt:2: more than 16777216 points"},
    {"OFF: fewer vertices than counted", "OFF\n3 0 0\n1 2 3\n4 5 6\n",
     "in.txt:4: the file ends after 2 of its 3 vertices"},
    {"OFF: a bad vertex", "OFF\n2 0 0\n1 2 3\n4 5\n", "in.txt:4: expected three numbers x y z, found '4 5'"},
};

TEST(PointFileTest, RefusesBadInputWithItsLine) {
    for (const BadCase& c : BAD) {
        PointFile f = parse_point_text(c.text, "in.txt");
        EXPECT_EQ(f.error, c.error) << c.what;
        // A refusal gives no points at all, even when good lines came before the bad one.
        EXPECT_TRUE(f.points.empty()) << c.what;
    }
}

// More points than a typed count can ask for.
TEST(PointFileTest, MoreThanATypedCount) {
    // The largest coordinate is 39999 / 100 = 399, well within 16 bits, so this many points must
    // still come through unmapped.
    PointFile f = parse_point_text(lines_of_points(40000), "in.txt");
    EXPECT_EQ(f.error, "");
    EXPECT_EQ(f.points.size(), 40000u);
    EXPECT_FALSE(f.mapping.mapped);
}

class PointFileOnDisk : public TempFolderTest {
protected:
    // Puts a file in the test's folder and returns its path; a second call with the same name
    // replaces the first file.
    std::string write(const std::string& name, const std::string& text) {
        // Binary mode keeps the bytes as given. The stream is a temporary, closed at the end of
        // this statement, so the text is written out before the path is returned.
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
        return dir + "/" + name;
    }
};

// The file reader and the text parser agree, whatever the file's last line
// and however long its lines.
TEST_F(PointFileOnDisk, ReadsAsTheTextIsParsed) {
    // In turn: no final newline, an OFF file, a text that is refused, and a comment line one
    // character over the 4096 limit.
    const std::string texts[] = {"1 2 3\n4 5 6", "OFF\n1 0 0\n7 8 9\n", "1 2\n",
                                 "1 2 3\n" + std::string(4097, '#') + "\n"};
    for (const std::string& text : texts) {
        const std::string path = write("p.txt", text);
        // The parser is given the path as its name because messages start with the name; with any
        // other name the two errors would differ.
        PointFile a = read_point_file(path), b = parse_point_text(text, path);
        EXPECT_EQ(a.points, b.points) << text;
        EXPECT_EQ(a.error, b.error) << text;
    }
}

// Three different failures: the open fails, a directory cannot be read, and a device is refused
// for what it is, since /dev/zero would never come to an end.
TEST_F(PointFileOnDisk, MissingOrUnreadableFile) {
    EXPECT_EQ(read_point_file(dir + "/none.txt").error, dir + "/none.txt: cannot open: No such file or directory");
    EXPECT_EQ(read_point_file(dir).error, dir + ": cannot read: Is a directory");
    EXPECT_EQ(read_point_file("/dev/zero").error, "/dev/zero: cannot read: a device or socket, not a file");
}

// An input longer than the most a file of points is read to is refused,
// whether its size is known (a file) or not (a pipe that never ends).
TEST_F(PointFileOnDisk, StopsAtTheLargestFile) {
    // The 1000 lines take 6900 bytes: 5 for each line's fixed part and final digit, plus 1900 for
    // the first numbers. That is over the limit of 4096 and under that of 1 << 20, so the same
    // file is refused and then accepted.
    const std::string path = write("p.txt", lines_of_points(1000));
    const std::string too_long = ": cannot read: longer than 4096 bytes, the most a file of points is read to";
    EXPECT_EQ(read_point_file(path, {}, {}, 4096).error, path + too_long);
    EXPECT_EQ(read_point_file(path, {}, {}, 1 << 20).error, "");

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Once the read end is closed, a write would raise SIGPIPE and end the test program. Ignored,
    // the signal leaves write to return -1, which stops the loop below.
    signal(SIGPIPE, SIG_IGN);
    // The writer needs its own thread: a pipe holds a limited amount, so writing without end on
    // the reading thread would block.
    std::thread endless([&] {
        const std::string line = "1 2 3\n";
        // The :: picks the system call; a plain write would find the fixture's own method.
        while (::write(ends[1], line.data(), line.size()) > 0) {}
    });
    const std::string piped = "/dev/fd/" + std::to_string(ends[0]);
    // EXPECT and not ASSERT: returning here would destroy a thread not yet joined, which
    // terminates the program.
    EXPECT_EQ(read_point_file(piped, {}, {}, 4096).error, piped + too_long);
    // The order matters. Closing the read end makes the writer's next write fail, so join can
    // return; joining first would wait forever on a full pipe. The write end is closed last
    // because the thread uses it until it finishes.
    close(ends[0]);
    endless.join();
    close(ends[1]);
}

// Numbers at the precision of a double: no float rounding, every finite
// double accepted, values beyond a double refused.
TEST(PointFileNumbers, ReadAtThePrecisionOfADouble) {
    // Too small and too large are treated differently: 1e-400 is accepted as 0, while 1e309 is out
    // of range.
    const struct {
        const char* text;
        NumberResult result;
        double value;
    } cases[] = {
        {"4000000.3", NumberResult::Ok, 4000000.3},
        {"+1e39", NumberResult::Ok, 1e39},
        {"-1.7976931348623157e308", NumberResult::Ok, -1.7976931348623157e308},
        {"0.1", NumberResult::Ok, 0.1},
        {"5.", NumberResult::Ok, 5},
        {".5e-1", NumberResult::Ok, 0.05},
        {"4.9e-324", NumberResult::Ok, 4.9e-324},
        {"1e-400", NumberResult::Ok, 0},
        {"1e309", NumberResult::OutOfRange, 0},
        {"-INFINITY", NumberResult::NotFinite, -HUGE_VAL},
        {"NaN", NumberResult::NotFinite, NAN},
        {"0x10", NumberResult::NotNumber, 0},
        {"1e", NumberResult::NotNumber, 0},
        {".", NumberResult::NotNumber, 0},
        {"--1", NumberResult::NotNumber, 0},
        {"1,5", NumberResult::NotNumber, 0},
    };
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_EQ(parse_number(c.text, v), c.result) << c.text;
        // The value is compared for accepted numbers and for infinities. NaN is left out because
        // it never equals itself, and for the other results the value is not checked.
        if (c.result == NumberResult::Ok || (c.result == NumberResult::NotFinite && !std::isnan(c.value))) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // The 1e308 makes the file a mapped one, so its doubles are kept in values. Had they passed
    // through a float, 4000000.3 would come back as 4000000.25.
    const PointFile f = parse_point_text("0 0 0\n1e308 0 0\n0 4000000.3 0\n", "in.txt");
    ASSERT_EQ(f.error, "");
    EXPECT_EQ(f.values[2][1], 4000000.3);
    EXPECT_EQ(f.values[1][0], 1e308);
}

// A grid coordinate is (value - centre) * scale, rounded. With a longest side of 40000 the scale
// is 1048576 / 40000 = 26.2144, so a y of 0 about the centre 50 gives -1310.72, hence -1311. For
// -1e308 to 1e308 the side itself is too large for a double, yet the scale must come out finite.
// Where all points coincide the side is 0 and the scale is 1.
struct MappingCase {
    const char* what;
    const char* text;
    std::vector<PointCoords> points;
    double scale;
    FileCoords centre;
};

// Coordinates that are not all 16-bit integers: the box's longest side
// becomes 2^20 units about its centre, each coordinate rounded to the nearest.
const MappingCase MAPPINGS[] = {
    {"decimals",
     "0.5 0 0\n-0.5 0 0\n0 0.25 0\n",
     {{524288, -131072, 0}, {-524288, -131072, 0}, {0, 131072, 0}},
     1048576,
     {0, 0.125, 0}},
    {"an integer beyond 16 bits",
     "0 0 0\n40000 0 0\n0 100 0\n",
     {{-524288, -1311, 0}, {524288, -1311, 0}, {-524288, 1311, 0}},
     26.2144,
     {20000, 50, 0}},
    {"rounded to the nearest",
     "0 0 0\n0 0 40000\n0 0 0.6\n0 0 1.6\n",
     {{0, 0, -524288}, {0, 0, 524288}, {0, 0, -524272}, {0, 0, -524246}},
     26.2144,
     {0, 0, 20000}},
    {"huge values do not overflow",
     "-1e308 0 0\n1e308 0 0\n",
     {{-524288, 0, 0}, {524288, 0, 0}},
     5.24288e-303,
     {0, 0, 0}},
    {"one point off the grid", "0.5 0.5 0.5\n0.5 0.5 0.5\n", {{0, 0, 0}, {0, 0, 0}}, 1, {0.5, 0.5, 0.5}},
};

TEST(PointFileTest, MapsOtherCoordinatesOntoTheGrid) {
    for (const MappingCase& c : MAPPINGS) {
        PointFile f = parse_point_text(c.text, "in.txt");
        ASSERT_EQ(f.error, "") << c.what;
        EXPECT_EQ(f.points, c.points) << c.what;
        EXPECT_TRUE(f.mapping.mapped) << c.what;
        EXPECT_DOUBLE_EQ(f.mapping.scale, c.scale) << c.what;
        // The centre must match exactly, while the scale may differ by a few units in the last
        // place.
        EXPECT_EQ(f.mapping.centre, c.centre) << c.what;
        // Both lists have one entry per file point, repeated points included.
        EXPECT_EQ(f.values.size(), f.points.size()) << c.what;
    }
}

TEST(PointFileTest, SaysTheMappingAndGivesTheFileValuesBack) {
    // The x side is the longest, 0.2, so the scale is 1048576 / 0.2 = 5242880, which the note
    // shows to six digits.
    PointFile f = parse_point_text("0.1 0 0\n-0.1 0 0\n0 0.05 2.5e-2\n0.1 0 0\n", "in.txt");
    ASSERT_EQ(f.error, "");
    EXPECT_EQ(
        mapping_note(f, "in.txt"),
        "in.txt: coordinates mapped onto the integer grid: scale 5.24288e+06 about the centre (0, 0.025, 0.0125), "
        "the longest side 1048576 units");
    // A centre of single-precision values, rounded for reading.
    const PointFile from_floats = parse_point_text("0 0 0\n1 -1 0.057999998331069946\n", "in.txt");
    // The z centre is half of 0.057999998331069946, just under 0.029, and the note must show the
    // short form.
    EXPECT_EQ(
        mapping_note(from_floats, "in.txt"),
        "in.txt: coordinates mapped onto the integer grid: scale 1.04858e+06 about the centre (0.5, -0.5, 0.029), "
        "the longest side 1048576 units");
    // The lookup goes by a point's grid coordinates, not by its index. It gives the number and not
    // its spelling: 2.5e-2 comes back as 0.025.
    const FileValues values(f);
    EXPECT_EQ(values.text(f.points[0].data()), "0.1 0 0");
    EXPECT_EQ(values.text(f.points[2].data()), "0 0.05 0.025");

    // Points that round onto one grid point give the first one's values;
    // a grid point no file point went to has none.
    const PointFile close = parse_point_text("0 0 0\n1 1 1\n0.5000000001 0 0\n0.5 0 0\n", "in.txt");
    // The scale is 1048576 about 0.5, so 0.5000000001 lands 0.0001 of a unit from the centre and
    // rounds to 0, as 0.5 does. Without this tie the next check would prove nothing.
    ASSERT_EQ(close.points[2], close.points[3]);
    const FileValues close_values(close);
    EXPECT_EQ(close_values.text(close.points[3].data()), "0.5000000001 0 0");
    EXPECT_EQ(close_values.text(close.points[1].data()), "1 1 1");
    const int32_t nowhere[3] = {1, 2, 3};
    EXPECT_EQ(close_values.text(nowhere), "? ? ?");

    // An unmapped file's grid coordinates are already its values, so they are printed as they are.
    PointFile plain = parse_point_text("1 -2 3\n", "in.txt");
    EXPECT_EQ(FileValues(plain).text(plain.points[0].data()), "1 -2 3");
}

}  // namespace
