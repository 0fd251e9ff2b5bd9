// What every step picture draws, for every algorithm, on the step screen and
// the compare screen: the whole cloud, each point in its state, and a legend
// with an entry for every colour drawn and a colour drawn for every entry.
#include <random>
#include <set>

#include "algorithms/algorithms.h"
#include "hull/engine_lists.h"
#include "hull/hull_places.h"
#include "ui/pseudo_code.h"
#include <sstream>
#include "points/point_file.h"
#include "platform/graphics.h"
#include "ui/compare.h"
#include "ui/steps.h"
#include "ui_fixture.h"

namespace {

std::vector<tPoint> RandomPoints(int n, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<tPoint> out;
    for (int i = 0; i < n; ++i) {
        tPoint p{};
        for (tCoord& c : p.v) c = static_cast<tCoord>(static_cast<int>(gen() % 201) - 100);
        p.vnum = static_cast<int16_t>(i);
        out.push_back(p);
    }
    return out;
}

ConstructionRecord RecordOf(Algorithm a, const std::vector<tPoint>& points) {
    ConstructionRecord record;
    RunAlgorithm(a, points, &record);
    return record;
}

std::set<int> ColoursIn(const ScreenRect& r) {
    std::set<int> out;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) out.insert(getpixel(x, y));
    out.erase(BLACK);
    return out;
}

std::set<int> LegendColours(const PictureMarks& marks) {
    std::set<int> out;
    for (int m = 0; m < MARK_COUNT; ++m)
        if (marks.test(m) && legend_entry(m).colour != NO_COLOUR) out.insert(legend_entry(m).colour);
    return out;
}

std::string Names(const std::set<int>& colours) {
    std::string out;
    for (int c : colours) out += std::to_string(c) + " ";
    return out;
}

class StepMarksTest : public UiTest {
protected:
    const std::vector<tPoint> points = RandomPoints(30, 5);
};

// At the first, a middle and the last step every point of the cloud is
// drawn, and the colours drawn are the legend's; the faces filled too.
TEST_F(StepMarksTest, EveryAlgorithmDrawsTheCloudAndItsLegendNamesEveryColour) {
    for (Algorithm a : all_algorithms()) {
        const ConstructionRecord record = RecordOf(a, points);
        const int last = static_cast<int>(record.steps.size()) - 1;
        for (const auto& [s, filled] : {std::pair{0, false}, {last / 2, false}, {last, false}, {last / 2, true}}) {
            SCOPED_TRACE(std::string(algorithm_name(a)) + " step " + std::to_string(s) + (filled ? ", filled" : ""));
            cleardevice();
            StepView view = fitted_view(PROJ_OBLIQUE_OXY);
            view.filled = filled;
            const PictureMarks marks = draw_step_picture(record, s, view, STEP_PICTURE);
            for (int i = 0; i < static_cast<int>(record.points.size()); ++i) {
                const PicturePixel p = picture_pixel(record, i, view, STEP_PICTURE);
                EXPECT_NE(getpixel(p.x, p.y), BLACK) << "point " << i;
            }
            EXPECT_EQ(Names(ColoursIn(STEP_PICTURE)), Names(LegendColours(marks)));
            // The legend fits below the picture.
            cleardevice();
            const int below = draw_step_legend(marks, STEP_WORDS_X, STEP_LEGEND_Y, DRAWING_AREA.x2 - 4);
            EXPECT_LE(below, DRAWING_AREA.y2 + 1);
        }
    }
}

// The compare screen's legend: the marks of both panels.
TEST_F(StepMarksTest, TheCompareScreensLegendNamesEveryColourOfBothPanels) {
    const auto& all = all_algorithms();
    for (size_t i = 0; i < all.size(); ++i) {
        const ConstructionRecord left = RecordOf(all[i], points), right = RecordOf(all[(i + 1) % all.size()], points);
        for (int s : {1, 5}) {
            SCOPED_TRACE(left.algorithm + " and " + right.algorithm + " step " + std::to_string(s));
            cleardevice();
            const StepView view = fitted_view(PROJ_OBLIQUE_OXY);
            PictureMarks marks =
                draw_step_picture(left, std::min(s, int(left.steps.size()) - 1), view, COMPARE_PANELS[0]);
            marks |= draw_step_picture(right, std::min(s, int(right.steps.size()) - 1), view, COMPARE_PANELS[1]);
            std::set<int> drawn = ColoursIn(COMPARE_PANELS[0]);
            drawn.merge(ColoursIn(COMPARE_PANELS[1]));
            EXPECT_EQ(Names(drawn), Names(LegendColours(marks)));
            cleardevice();
            EXPECT_LE(draw_step_legend(marks, DRAWING_AREA.x1 + 4, COMPARE_LEGEND_Y, DRAWING_AREA.x2 - 4),
                      DRAWING_AREA.y2 + 1);
        }
    }
}

// The fields of the lines of a tab-separated table, under its header.
std::vector<std::vector<std::string>> Rows(const std::string& tsv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(tsv);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream f(line);
        for (std::string field; std::getline(f, field, '\t');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// Whether number stands on its own in text (not inside a longer number).
bool HasNumber(const std::string& text, int number) {
    const std::string n = std::to_string(number);
    for (size_t at = text.find(n); at != std::string::npos; at = text.find(n, at + 1)) {
        const bool before = at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1]));
        const bool after = at + n.size() < text.size() && std::isdigit(static_cast<unsigned char>(text[at + n.size()]));
        if (!before && !after) return true;
    }
    return false;
}

// A point has one number: the title, the words, its label in the picture,
// steps.tsv and the engine's lists all give the step's point its number in
// the input.
TEST_F(StepMarksTest, APointHasOneNumberInTheTitleWordsLabelListsAndStepsTsv) {
    // The engine's construction, on the same points in the lists.
    RestorePoints(points);
    ASSERT_EQ(DoubleTriangle(), Degeneracy::None);
    const ConstructionRecord engine = record_construction();
    const auto visits = Rows(steps_tsv(engine));
    int visit = 0;
    for (int s = 1; s < static_cast<int>(engine.steps.size()); ++s) {
        const RecordedStep& st = engine.steps[s];
        const std::string what = st.what;
        if (what != "sees" && what != "inside") continue;
        ASSERT_LT(visit, static_cast<int>(visits.size()));
        EXPECT_EQ(visits[visit++][1], std::to_string(engine.points[st.point].vnum)) << "step " << s;
    }
    for (int s = 1; s < static_cast<int>(engine.steps.size()); ++s)
        if (std::string(engine.steps[s].what) == "cone") {
            const int vnum = engine.points[engine.steps[s].point].vnum;
            const EngineLists lists = engine_lists(engine, s);
            EXPECT_TRUE(std::any_of(lists.vertices.begin(), lists.vertices.end(),
                                    [&](const VertexRow& v) { return v.vnum == vnum; }))
                << "step " << s;
        }

    for (Algorithm a : all_algorithms()) {
        const ConstructionRecord record = RecordOf(a, points);
        const auto rows = Rows(record_steps_tsv(record));
        for (const ConstructionRecord* r : {&record, a == Algorithm::Incremental ? &engine : &record}) {
            for (int s = 0; s < static_cast<int>(r->steps.size()); ++s) {
                const RecordedStep& st = r->steps[s];
                if (st.point < 0) continue;
                SCOPED_TRACE(r->algorithm + (r == &engine ? " (engine)" : "") + " step " + std::to_string(s) + " " +
                             st.what);
                const int vnum = r->points[st.point].vnum;
                EXPECT_TRUE(HasNumber(step_title(*r, s), vnum)) << step_title(*r, s);
                EXPECT_EQ(step_point(*r, s).rfind("point " + std::to_string(vnum) + " at", 0), 0u) << step_point(*r, s);
                // (An incremental record's steps.tsv is the engine's, a row a
                // visit, checked above.)
                if (r == &record && a != Algorithm::Incremental) {
                    EXPECT_EQ(rows[s][2], std::to_string(vnum));
                }
                // Its label: the number's ink up and right of the point, in
                // the colour of its mark.
                int colour = -1;
                for (const PointMark& m : point_marks(*r, s))
                    if (m.point == st.point) colour = role_colour(m.role);
                ASSERT_NE(colour, -1) << "the step's point is marked";
                const StepView view = fitted_view(PROJ_OBLIQUE_OXY);
                cleardevice();
                draw_step_picture(*r, s, view, STEP_PICTURE);
                const PicturePixel p = picture_pixel(*r, st.point, view, STEP_PICTURE);
                int ink = 0;
                for (int y = p.y - 10; y < p.y - 2; ++y)
                    for (int x = p.x + 5; x < p.x + 5 + 8 * static_cast<int>(std::to_string(vnum).size()); ++x)
                        ink += contains(STEP_PICTURE, x, y) && getpixel(x, y) == colour;
                const bool inside =
                    contains(STEP_PICTURE, p.x + 5, p.y - 10) && contains(STEP_PICTURE, p.x + 12, p.y - 3);
                if (inside && point_marks(*r, s).size() <= 20) {
                    EXPECT_GT(ink, 3) << "label of point " << vnum;
                }
            }
        }
    }
}

// Every algorithm has its pseudo-code of 10 to 20 lines, and every kind of
// step it takes lights one of them and has its reason; the engine's finer
// steps too.
TEST_F(StepMarksTest, EveryStepOfEveryAlgorithmLightsALineOfItsCodeAndHasItsReason) {
    RestorePoints(points);
    ASSERT_EQ(DoubleTriangle(), Degeneracy::None);
    std::vector<ConstructionRecord> records = {record_construction()};
    for (Algorithm a : all_algorithms()) records.push_back(RecordOf(a, points));
    for (const ConstructionRecord& r : records) {
        const PseudoCode& code = pseudo_code(r.algorithm);
        EXPECT_GE(code.lines.size(), 10u) << r.algorithm;
        EXPECT_LE(code.lines.size(), 20u) << r.algorithm;
        for (const RecordedStep& st : r.steps) {
            const int line = pseudo_code_line(r.algorithm, st.what);
            EXPECT_GE(line, 1) << r.algorithm << " " << st.what;
            EXPECT_LE(line, static_cast<int>(code.lines.size())) << r.algorithm << " " << st.what;
            EXPECT_FALSE(step_reason(r.algorithm, st.what).empty()) << r.algorithm << " " << st.what;
        }
    }
    EXPECT_EQ(pseudo_code_line("none", "start"), 0);
    EXPECT_TRUE(pseudo_code("none").lines.empty());
}

// The last screen's corners, other surface points and inside points are
// the points' own, the same after every algorithm, and its corners are the
// compare table's: on a cube of coplanar grids and its centre, and on a
// random set.
TEST_F(StepMarksTest, TheLastScreenCountsTheSameCornersSurfaceAndInsideForEveryAlgorithm) {
    const PointFile file = read_point_file(std::string(HULLDEMO_SOURCE_DIR) + "/examples/coplanar.txt");
    ASSERT_EQ(file.error, "");
    ReadPointList(file.points);
    const std::vector<tPoint> grid = CopyPoints();
    ASSERT_EQ(DoubleTriangle(), Degeneracy::None);
    const ConstructionRecord engine = record_construction();
    EXPECT_EQ(last_screen_lines(engine)[1], "corners        8");
    EXPECT_EQ(last_screen_lines(engine)[2], "other surface  90");
    EXPECT_EQ(last_screen_lines(engine)[3], "inside         1");
    struct Case {
        const char* name;
        std::vector<tPoint> points;
    };
    for (const Case& c : {Case{"coplanar grids", grid}, Case{"30 random points", points}}) {
        std::vector<std::string> first;
        for (Algorithm a : all_algorithms()) {
            SCOPED_TRACE(std::string(c.name) + ", " + algorithm_name(a));
            ConstructionRecord record;
            const AlgorithmHull hull = RunAlgorithm(a, c.points, &record);
            const std::vector<std::string> lines = last_screen_lines(record);
            const HullPlaces places = hull_places(record);
            EXPECT_EQ(places.corners, std::count(hull.extreme.begin(), hull.extreme.end(), true));
            EXPECT_EQ(places.corners + places.surface + places.inside, static_cast<int>(c.points.size()));
            if (first.empty()) first = lines;
            for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i], first[i]);
        }
    }
}

}  // namespace
