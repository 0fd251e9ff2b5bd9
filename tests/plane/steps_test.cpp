// Each plane algorithm's steps.tsv on the fixed twelve points, row by row
// as the algorithm defines its steps. The points (index: x y):
//   0: 2 1   1: 9 2   2: 6 5   3: 12 7   4: 4 8    5: 8 10
//   6: 1 6   7: 5 3   8: 10 11 9: 7 8   10: 12 4  11: 9 2 (1 again)
// Corners, counter-clockwise from 6: 6 0 1|11 10 3 8 4; 5 lies on the edge
// 8-4 and is no corner. The tests column counts orientation tests so far
// (for Graham's scan, the sort's comparisons first).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plane/plane.h"
#include "plane/plane_sets.h"

namespace {

// Pairs an algorithm with the whole table of steps it must produce on the twelve example points.
// The test at the end runs plane_hull with recording on, turns the steps into text with
// plane_steps_tsv, lays that out with AsTable and compares it with rows as one string. A changed
// order of steps, chain or running count therefore fails. If an algorithm comes to make more or
// fewer orientation tests, its table here must be written anew, even when its corners stay the
// same.
struct Expected {
    PlaneAlgorithm algorithm;
    // The raw string begins with the line break after its opening bracket and ends with the one
    // after its last row; AsTable returns text of the same form.
    const char* rows;  // k | what | point | stack or chain | tests
};

// The rows of a steps.tsv as a table like the ones below: columns between
// " | ", numbers to the right.
std::string AsTable(const std::string& tsv) {
    std::vector<std::vector<std::string>> rows;
    // The widest field of each of the five columns. It is known only once all rows are read, so
    // the rows are collected first and padded in a second pass. A row must not have more than five
    // fields.
    std::size_t width[5] = {};
    std::size_t at = tsv.find('\n') + 1;  // past the header
    while (at < tsv.size()) {
        const std::size_t end = tsv.find('\n', at);
        std::vector<std::string> fields;
        std::size_t from = at;
        // Collects the fields that end in a tab before the row's line break. A tab found beyond
        // end belongs to a later row, and when none is left find returns npos, the largest value,
        // so the comparison stops the loop in both cases.
        for (std::size_t tab; (tab = tsv.find('\t', from)) < end; from = tab + 1)
            fields.push_back(tsv.substr(from, tab - from));
        // The last field has no tab after it and runs to the line break. An empty field, such as
        // the chain beside Graham's pivot, is kept as an empty string, so the columns after it do
        // not shift.
        fields.push_back(tsv.substr(from, end - from));
        for (std::size_t i = 0; i < 5 && i < fields.size(); ++i) width[i] = std::max(width[i], fields[i].size());
        rows.push_back(fields);
        // Moves past the line break; each row, the last included, has to end with one.
        at = end + 1;
    }
    // Matches the line break with which the expected strings open.
    std::string out = "\n";
    for (const auto& r : rows) {
        std::string line;
        for (std::size_t i = 0; i < r.size(); ++i) {
            // In Graham's table the longest chain, 0 7 1 11 2 10 3 9 8 5 4, has 23 characters, so
            // the empty chain of the first row becomes 23 spaces.
            const std::string pad(width[i] - r[i].size(), ' ');
            // Columns 0, 2 and 4 are k, the point and the tests. They are padded on the left, so a
            // step without a point shows its dash under the last digit of the others.
            const bool number = i == 0 || i == 2 || i == 4;
            line += (i ? " | " : "") + (number ? pad + r[i] : r[i] + pad);
        }
        // Cuts spaces off the end of the row, so that the expected tables need none there.
        out += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    }
    return out;
}

// Points 1 and 11 share a position, and which of them ends up as the corner depends on the
// algorithm: 11 for Graham, Andrew, Divide and Chan, 1 for Jarvis, Quickhull and Incremental. Both
// are right, but the tables pin the choice, so a change in how ties are broken shows up here. In
// Graham's rows 6 to 8, 1 is pushed, then popped when 11 arrives, because the turn from 0 over 1
// to 11 is zero. Point 5 goes the same way at row 17, being collinear with 8 and 4.
const Expected EXPECTED[] = {
    {PlaneAlgorithm::Graham, R"(
 1 | pivot  |  6 |                         |  0
 2 | sorted |  - | 0 7 1 11 2 10 3 9 8 5 4 | 43
 3 | push   |  0 | 6 0                     | 43
 4 | push   |  7 | 6 0 7                   | 44
 5 | pop    |  7 | 6 0                     | 45
 6 | push   |  1 | 6 0 1                   | 46
 7 | pop    |  1 | 6 0                     | 47
 8 | push   | 11 | 6 0 11                  | 48
 9 | push   |  2 | 6 0 11 2                | 49
10 | pop    |  2 | 6 0 11                  | 50
11 | push   | 10 | 6 0 11 10               | 51
12 | push   |  3 | 6 0 11 10 3             | 52
13 | push   |  9 | 6 0 11 10 3 9           | 53
14 | pop    |  9 | 6 0 11 10 3             | 54
15 | push   |  8 | 6 0 11 10 3 8           | 55
16 | push   |  5 | 6 0 11 10 3 8 5         | 56
17 | pop    |  5 | 6 0 11 10 3 8           | 57
18 | push   |  4 | 6 0 11 10 3 8 4         | 58
19 | hull   |  - | 6 0 11 10 3 8 4         | 58
)"},
    {PlaneAlgorithm::Andrew, R"(
 1 | sorted |  - | 6 0 4 7 2 9 5 1 11 8 10 3 |  0
 2 | lower  |  - |                           |  0
 3 | push   |  6 | 6                         |  0
 4 | push   |  0 | 6 0                       |  0
 5 | push   |  4 | 6 0 4                     |  1
 6 | pop    |  4 | 6 0                       |  2
 7 | push   |  7 | 6 0 7                     |  3
 8 | push   |  2 | 6 0 7 2                   |  4
 9 | push   |  9 | 6 0 7 2 9                 |  5
10 | pop    |  9 | 6 0 7 2                   |  6
11 | push   |  5 | 6 0 7 2 5                 |  7
12 | pop    |  5 | 6 0 7 2                   |  8
13 | pop    |  2 | 6 0 7                     |  9
14 | pop    |  7 | 6 0                       | 10
15 | push   |  1 | 6 0 1                     | 11
16 | pop    |  1 | 6 0                       | 12
17 | push   | 11 | 6 0 11                    | 13
18 | push   |  8 | 6 0 11 8                  | 14
19 | pop    |  8 | 6 0 11                    | 15
20 | push   | 10 | 6 0 11 10                 | 16
21 | push   |  3 | 6 0 11 10 3               | 17
22 | upper  |  - | 6 0 11 10 3               | 17
23 | push   | 10 | 6 0 11 10 3 10            | 17
24 | pop    | 10 | 6 0 11 10 3               | 18
25 | push   |  8 | 6 0 11 10 3 8             | 18
26 | push   | 11 | 6 0 11 10 3 8 11          | 19
27 | pop    | 11 | 6 0 11 10 3 8             | 20
28 | push   |  1 | 6 0 11 10 3 8 1           | 21
29 | pop    |  1 | 6 0 11 10 3 8             | 22
30 | push   |  5 | 6 0 11 10 3 8 5           | 23
31 | push   |  9 | 6 0 11 10 3 8 5 9         | 24
32 | push   |  2 | 6 0 11 10 3 8 5 9 2       | 25
33 | pop    |  2 | 6 0 11 10 3 8 5 9         | 26
34 | push   |  7 | 6 0 11 10 3 8 5 9 7       | 27
35 | pop    |  7 | 6 0 11 10 3 8 5 9         | 28
36 | pop    |  9 | 6 0 11 10 3 8 5           | 29
37 | pop    |  5 | 6 0 11 10 3 8             | 30
38 | push   |  4 | 6 0 11 10 3 8 4           | 31
39 | push   |  0 | 6 0 11 10 3 8 4 0         | 32
40 | pop    |  0 | 6 0 11 10 3 8 4           | 33
41 | push   |  6 | 6 0 11 10 3 8 4 6         | 34
42 | hull   |  - | 6 0 11 10 3 8 4           | 34
)"},
    {PlaneAlgorithm::Jarvis, R"(
 1 | start     |  6 | 6              |  0
 2 | candidate |  0 | 6 0            |  0
 3 | corner    |  0 | 6 0            | 10
 4 | candidate |  1 | 0 1            | 10
 5 | corner    |  1 | 6 0 1          | 20
 6 | candidate |  0 | 1 0            | 20
 7 | candidate |  2 | 1 2            | 21
 8 | candidate |  3 | 1 3            | 22
 9 | candidate | 10 | 1 10           | 29
10 | corner    | 10 | 6 0 1 10       | 29
11 | candidate |  0 | 10 0           | 29
12 | candidate |  2 | 10 2           | 31
13 | candidate |  3 | 10 3           | 32
14 | corner    |  3 | 6 0 1 10 3     | 39
15 | candidate |  0 | 3 0            | 39
16 | candidate |  2 | 3 2            | 41
17 | candidate |  4 | 3 4            | 42
18 | candidate |  5 | 3 5            | 43
19 | candidate |  8 | 3 8            | 46
20 | corner    |  8 | 6 0 1 10 3 8   | 49
21 | candidate |  0 | 8 0            | 49
22 | candidate |  4 | 8 4            | 53
23 | corner    |  4 | 6 0 1 10 3 8 4 | 59
24 | candidate |  0 | 4 0            | 59
25 | candidate |  6 | 4 6            | 64
26 | hull      |  - | 6 0 1 10 3 8 4 | 69
)"},
    {PlaneAlgorithm::Quickhull, R"(
 1 | extremes |  - | 6 3            |  0
 2 | furthest |  0 | 6 0 3          | 10
 3 | discard  |  2 | 6 0 3          | 20
 4 | discard  |  7 | 6 0 3          | 20
 5 | furthest |  1 | 6 0 1 3        | 20
 6 | discard  | 11 | 6 0 1 3        | 24
 7 | furthest | 10 | 6 0 1 10 3     | 24
 8 | furthest |  8 | 6 0 1 10 3 8   | 24
 9 | discard  |  9 | 6 0 1 10 3 8   | 30
10 | furthest |  4 | 6 0 1 10 3 8 4 | 30
11 | discard  |  5 | 6 0 1 10 3 8 4 | 32
12 | hull     |  - | 6 0 1 10 3 8 4 | 32
)"},
    {PlaneAlgorithm::Divide, R"(
 1 | halves        |  4 | 0 / 4                     |  0
 2 | lower tangent |  - | 0 4                       |  0
 3 | upper tangent |  - | 0 4                       |  0
 4 | merged        |  - | 0 4                       |  0
 5 | halves        |  0 | 6 / 0 4                   |  0
 6 | lower tangent |  - | 6 0                       |  1
 7 | walk upper    |  - | 6 4                       |  2
 8 | upper tangent |  - | 6 4                       |  2
 9 | merged        |  - | 6 0 4                     |  2
10 | halves        |  9 | 2 / 9                     |  2
11 | lower tangent |  - | 2 9                       |  2
12 | upper tangent |  - | 2 9                       |  2
13 | merged        |  - | 2 9                       |  2
14 | halves        |  2 | 7 / 2 9                   |  2
15 | lower tangent |  - | 7 2                       |  3
16 | walk upper    |  - | 7 9                       |  4
17 | upper tangent |  - | 7 9                       |  4
18 | merged        |  - | 7 2 9                     |  4
19 | halves        |  7 | 6 0 4 / 7 2 9             |  4
20 | walk lower    |  - | 0 7                       |  5
21 | lower tangent |  - | 0 7                       |  7
22 | walk upper    |  - | 4 9                       |  9
23 | upper tangent |  - | 4 9                       | 10
24 | merged        |  - | 6 0 7 2 9 4               | 10
25 | halves        | 11 | 1 / 11                    | 10
26 | lower tangent |  - | 1 11                      | 10
27 | upper tangent |  - | 1 11                      | 10
28 | merged        |  - | 1 11                      | 10
29 | halves        |  1 | 5 / 1 11                  | 10
30 | walk lower    |  - | 5 11                      | 11
31 | lower tangent |  - | 5 11                      | 11
32 | walk upper    |  - | 5 11                      | 12
33 | upper tangent |  - | 5 11                      | 12
34 | merged        |  - | 5 11                      | 12
35 | halves        |  3 | 10 / 3                    | 12
36 | lower tangent |  - | 10 3                      | 12
37 | upper tangent |  - | 10 3                      | 12
38 | merged        |  - | 10 3                      | 12
39 | halves        | 10 | 8 / 10 3                  | 12
40 | lower tangent |  - | 8 10                      | 13
41 | walk upper    |  - | 8 3                       | 14
42 | upper tangent |  - | 8 3                       | 14
43 | merged        |  - | 8 10 3                    | 14
44 | halves        |  8 | 5 11 / 8 10 3             | 14
45 | walk lower    |  - | 11 10                     | 16
46 | lower tangent |  - | 11 10                     | 18
47 | walk upper    |  - | 5 8                       | 19
48 | upper tangent |  - | 5 8                       | 20
49 | merged        |  - | 5 11 10 3 8               | 20
50 | halves        |  5 | 6 0 7 2 9 4 / 5 11 10 3 8 | 20
51 | walk lower    |  - | 2 5                       | 21
52 | walk lower    |  - | 2 11                      | 23
53 | walk lower    |  - | 7 11                      | 24
54 | walk lower    |  - | 0 11                      | 25
55 | lower tangent |  - | 0 11                      | 27
56 | walk upper    |  - | 4 5                       | 28
57 | walk upper    |  - | 4 8                       | 30
58 | upper tangent |  - | 4 8                       | 32
59 | merged        |  - | 6 0 11 10 3 8 4           | 32
60 | hull          |  - | 6 0 11 10 3 8 4           | 32
)"},
    {PlaneAlgorithm::Incremental, R"(
 1 | triangle |  4 | 6 0 4          |  2
 2 | add      |  7 | 6 0 4          |  2
 3 | visible  |  0 | 0 4            |  4
 4 | tangents |  7 | 0 4            |  5
 5 | add      |  2 | 6 0 7 4        |  5
 6 | visible  |  7 | 7 4            |  6
 7 | tangents |  2 | 7 4            |  8
 8 | add      |  9 | 6 0 7 2 4      |  8
 9 | visible  |  2 | 2 4            |  9
10 | tangents |  9 | 2 4            | 11
11 | add      |  5 | 6 0 7 2 9 4    | 11
12 | visible  |  9 | 9 4            | 12
13 | visible  |  2 | 2 9            | 14
14 | tangents |  5 | 2 4            | 15
15 | add      |  1 | 6 0 7 2 5 4    | 15
16 | visible  |  2 | 2 5            | 17
17 | visible  |  7 | 7 2            | 18
18 | visible  |  0 | 0 7            | 19
19 | tangents |  1 | 0 5            | 20
20 | inside   | 11 | 6 0 1 5 4      | 20
21 | add      |  8 | 6 0 1 5 4      | 20
22 | visible  |  1 | 1 5            | 21
23 | visible  |  5 | 5 4            | 22
24 | tangents |  8 | 1 4            | 24
25 | add      | 10 | 6 0 1 8 4      | 24
26 | visible  |  1 | 1 8            | 26
27 | tangents | 10 | 1 8            | 27
28 | add      |  3 | 6 0 1 10 8 4   | 27
29 | visible  | 10 | 10 8           | 28
30 | tangents |  3 | 10 8           | 30
31 | hull     |  - | 6 0 1 10 3 8 4 | 30
)"},
    {PlaneAlgorithm::Chan, R"(
 1 | guess 4  |  - |                 |   0
 2 | group    |  - | 0 1 3 2         |   4
 3 | group    |  - | 6 7 5 4         |   8
 4 | group    |  - | 9 11 10 8       |  14
 5 | start    |  6 | 6               |  14
 6 | tangent  |  0 | 6 0             |  20
 7 | tangent  |  7 | 6 7             |  20
 8 | tangent  | 11 | 6 11            |  31
 9 | corner   |  0 | 6 0             |  32
10 | tangent  |  1 | 0 1             |  32
11 | tangent  |  7 | 0 7             |  42
12 | tangent  | 11 | 0 11            |  53
13 | corner   |  1 | 6 0 1           |  54
14 | tangent  |  3 | 1 3             |  54
15 | tangent  |  5 | 1 5             |  62
16 | tangent  | 10 | 1 10            |  73
17 | corner   | 10 | 6 0 1 10        |  74
18 | tangent  |  3 | 10 3            |  82
19 | tangent  |  5 | 10 5            |  90
20 | tangent  |  8 | 10 8            |  91
21 | corner   |  3 | 6 0 1 10 3      |  92
22 | fail     |  - |                 |  92
23 | guess 12 |  - |                 |  92
24 | group    |  - | 6 0 11 10 3 8 4 | 126
25 | start    |  6 | 6               | 126
26 | tangent  |  0 | 6 0             | 126
27 | corner   |  0 | 6 0             | 126
28 | tangent  | 11 | 0 11            | 126
29 | corner   | 11 | 6 0 11          | 126
30 | tangent  | 10 | 11 10           | 126
31 | corner   | 10 | 6 0 11 10       | 126
32 | tangent  |  3 | 10 3            | 126
33 | corner   |  3 | 6 0 11 10 3     | 126
34 | tangent  |  8 | 3 8             | 126
35 | corner   |  8 | 6 0 11 10 3 8   | 126
36 | tangent  |  4 | 8 4             | 126
37 | corner   |  4 | 6 0 11 10 3 8 4 | 126
38 | tangent  |  6 | 4 6             | 126
39 | hull     |  - | 6 0 11 10 3 8 4 | 126
)"},
};

// The final chain would be the same for many faulty ways of getting there, so the whole course is
// compared. The count in a row is the running total when the step was recorded: Andrew's sort adds
// nothing to it, while Graham's angular sort has used 43 tests before the first push.
TEST(PlaneSteps, EachAlgorithmsStepsOnTheExampleFollowItsDefinition) {
    // The tables hold for exactly these points. Chan's also depends on their number: the first
    // guess of 4 splits them by index into three groups of four and fails after four further
    // corners, and the next guess is 12, all of them in one group. That group's hull takes 34
    // tests, from 92 to 126, and following it round takes no more.
    ASSERT_EQ(plane_example_points().size(), 12u);
    // The counts can be checked by hand. Jarvis makes 10 tests for a corner, one for each of the
    // twelve points but the current one and the first candidate; from corner 1 it makes 9, as 11
    // lies at the same place. Quickhull's first 10 are the points other than 6 and 3 against the
    // line between those two. In Divide's rows named halves, the point is the first of the right
    // half in sorted order.
    for (const Expected& e : EXPECTED) {
        // The third argument turns recording on; without it the hull comes back with no steps and
        // there would be no rows to compare.
        const PlaneHull hull = plane_hull(e.algorithm, plane_example_points(), true);
        const std::string tsv = plane_steps_tsv(hull.steps);
        // AsTable skips the header, so its column names are checked here on their own.
        EXPECT_EQ(tsv.substr(0, tsv.find('\n')), "k\twhat\tpoint\tstack_or_chain\ttests");
        // Both sides are complete multi-line strings, so a failure shows the rows that differ. One
        // longer field widens its column and changes the padding in every row of that table.
        EXPECT_EQ(AsTable(tsv), e.rows) << plane_algorithm_name(e.algorithm);
    }
}

}  // namespace
