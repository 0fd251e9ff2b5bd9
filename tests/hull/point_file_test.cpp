// Points read from a file: the two formats, and every way a file is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "hull/point_file.h"
#include "hull_fixture.h"
#include "temp_folder.h"

namespace {

// One accepted text and the points it must give. The text is a plain C string, so it ends at its
// first zero byte.
struct GoodCase {
    const char* what;
    const char* text;
    // In file order with duplicates kept, since the whole vector is compared. An empty vector is a
    // valid result: a file may hold no point and still be no error.
    std::vector<PointCoords> points;
};

// The first five rows are the plain format and the last three are OFF. The byte-order mark is a
// literal of its own because a hex escape takes in every hex digit after it, and would swallow the
// 1 of the first coordinate. In the OFF row with counts 2 0, the line after the second vertex is
// no valid point, yet the text is accepted: reading stops mattering once the counted vertices are
// in.
const GoodCase GOOD[] = {
    {"blanks, commas and tabs", "1 2 3\n4,5,6\n7 ,\t8,  9\n-10\t+11 12\n", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {-10, 11, 12}}},
    {"comments, blank lines, CRLF and no final newline", "# a set\n\n  1 2 3  # first\r\n\r\n#\n4 5 6",
     {{1, 2, 3}, {4, 5, 6}}},
    {"the 16-bit limits", "-32768 32767 0\n", {{-32768, 32767, 0}}},
    {"a UTF-8 mark before the first line", "\xEF\xBB\xBF" "1 2 3\n", {{1, 2, 3}}},
    {"nothing but comments", "# empty\n\n", {}},
    {"OFF: faces are ignored", "OFF\n# counts\n3 1 0\n1 2 3\n4 5 6\n\n7 8 9\n3 0 1 2\n", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
    {"OFF: counts on the header line, two counts", "OFF 2 0\n1 2 3\n4 5 6\nanything at all\n", {{1, 2, 3}, {4, 5, 6}}},
    {"OFF: no vertex", "OFF\n0 0 0\n", {}},
};

// An empty error is the sign of success, so both fields are checked: the error to show that the
// text was accepted, the points to show what was read.
TEST(PointFileTest, ReadsBothFormatsInFileOrder)
{
    for (const GoodCase& c : GOOD) {
        PointFile f = parse_point_text(c.text, "in.txt");
        EXPECT_EQ(f.error, "") << c.what;
        EXPECT_EQ(f.points, c.points) << c.what;
    }
}

struct BadCase {
    const char* what;
    // A std::string, unlike the text of GoodCase, because some rows put their text together at run
    // time, such as the one with 5000 blanks.
    std::string text;
    const char* error;
};

// Gives n lines, each a different point: x runs through 0 to 99 and z goes up by one after every
// hundred. Line index 250 gives "50 0 2". The largest z used here is 327, so the coordinates stay
// far inside the 16-bit range and only the number of points can be refused.
std::string lines_of_points(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += std::to_string(i % 100) + " 0 " + std::to_string(i / 100) + "\n";
    return s;
}

const BadCase BAD[] = {
    {"two numbers", "1 2 3\n4 5\n", "in.txt:2: expected three integers x y z, found '4 5'"},
    {"four numbers", "1 2 3 4\n", "in.txt:1: expected three integers x y z, found '1 2 3 4'"},
    {"a word", "# header\nx y z\n", "in.txt:2: 'x' is not an integer"},
    {"a decimal", "1 2.5 3\n", "in.txt:1: '2.5' is not an integer"},
    {"a lone sign", "1 - 3\n", "in.txt:1: '-' is not an integer"},
    {"two commas", "1,,2,3\n", "in.txt:1: a comma with no number after it"},
    {"a trailing comma", "1,2,3,\n", "in.txt:1: a comma with no number after it"},
    {"a leading comma", ",1,2,3\n", "in.txt:1: a comma with no number before it"},
    {"above the range", "0 32768 0\n", "in.txt:1: '32768' is outside -32768..32767"},
    {"below the range", "0 0 -32769\n", "in.txt:1: '-32769' is outside -32768..32767"},
    {"far beyond the range", "0 0 123456789012345678901234567890\n",
     "in.txt:1: '123456789012345678901234...' is outside -32768..32767"},
    {"a control character is not echoed", "1 2 \x1b[2J\n", "in.txt:1: '?[2J' is not an integer"},
    {"a line too long", "1 2 3\n" + std::string(5000, ' ') + "1 2 3\n", "in.txt:2: line longer than 4096 characters"},
    {"more than 32767 points", lines_of_points(32768), "in.txt:32768: more than 32767 points"},
    {"OFF: a variant", "COFF\n", "in.txt:1: an OFF variant ('COFF'): only plain OFF is read"},
    {"OFF: no counts", "OFF\n", "in.txt:1: the file ends before the vertex and face counts of its OFF header"},
    {"OFF: a bad count", "OFF\n-1 0 0\n", "in.txt:2: '-1' is not a count"},
    {"OFF: one count", "OFF\n8\n", "in.txt:2: expected the vertex, face and edge counts of the OFF header, found '8'"},
    {"OFF: too many vertices", "OFF\n32768 0 0\n", "in.txt:2: more than 32767 points"},
    {"OFF: fewer vertices than counted", "OFF\n3 0 0\n1 2 3\n4 5 6\n", "in.txt:4: the file ends after 2 of its 3 vertices"},
    {"OFF: a bad vertex", "OFF\n2 0 0\n1 2 3\n4 5\n", "in.txt:4: expected three integers x y z, found '4 5'"},
};

TEST(PointFileTest, RefusesBadInputWithItsLine)
{
    for (const BadCase& c : BAD) {
        PointFile f = parse_point_text(c.text, "in.txt");
        EXPECT_EQ(f.error, c.error) << c.what;
        // A refused text gives no points at all, even if lines before the bad one were good, as in
        // the first row, where 1 2 3 is read before the short line.
        EXPECT_TRUE(f.points.empty()) << c.what;
    }
}

// The accepted side of the limit; the table above holds the refused side with one point more.
TEST(PointFileTest, ExactlyTheLargestCountIsTaken)
{
    PointFile f = parse_point_text(lines_of_points(32767), "in.txt");
    EXPECT_EQ(f.error, "");
    EXPECT_EQ(f.points.size(), 32767u);
}

class PointFileOnDisk : public TempFolderTest {
protected:
    std::string write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before the caller reads it. Binary mode keeps the line ends
        // as given.
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
        return dir + "/" + name;
    }
};

// The file reader and the text parser agree, whatever the file's last line
// and however long its lines.
TEST_F(PointFileOnDisk, ReadsAsTheTextIsParsed)
{
    // In turn: no final newline, the OFF format, a line that is refused, and a line one character
    // over the limit of 4096.
    const std::string texts[] = {"1 2 3\n4 5 6", "OFF\n1 0 0\n7 8 9\n", "1 2\n",
                                 "1 2 3\n" + std::string(4097, '#') + "\n"};
    for (const std::string& text : texts) {
        const std::string path = write("p.txt", text);
        // The parser gets the path as its name, because messages begin with that name and would
        // otherwise differ between the two.
        PointFile a = read_point_file(path), b = parse_point_text(text, path);
        EXPECT_EQ(a.points, b.points) << text;
        EXPECT_EQ(a.error, b.error) << text;
    }
}

TEST_F(PointFileOnDisk, MissingOrUnreadableFile)
{
    EXPECT_EQ(read_point_file(dir + "/none.txt").error, dir + "/none.txt: cannot open: No such file or directory");
    // On Linux a folder can be opened for reading and fails only at the first read, hence a
    // message other than that for a missing file.
    EXPECT_EQ(read_point_file(dir).error, dir + ": cannot read: Is a directory");
}

using ReadPointListTest = HullTest;

TEST_F(ReadPointListTest, FileOrderNumberedFromZero)
{
    // The first and last points are equal: duplicates must each get a record and a number of their
    // own.
    ReadPointList({{5, 6, 7}, {-1, 0, 1}, {5, 6, 7}});
    std::vector<tVertex> vs = ListOf(vertices);
    ASSERT_EQ(vs.size(), 3u);
    EXPECT_EQ(VertexNumbers(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ((std::array<int16_t, 3>{vs[1]->v[0], vs[1]->v[1], vs[1]->v[2]}), (PointCoords{-1, 0, 1}));
    EXPECT_EQ(vs[0]->mark, FALSE);
    EXPECT_EQ(points_were_generated, 0);
}

}  // namespace
