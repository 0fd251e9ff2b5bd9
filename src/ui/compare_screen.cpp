// Two algorithms side by side on the same points: the drawing area split
// in two pictures, advanced together one step each or to equal numbers of
// orientation tests (T switches), each with its counters, and at the end a
// table of what each did. The column, the keys, play and the view (turned
// and zoomed for both pictures at once) are the step player's.
#include <algorithm>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "platform/graphics.h"
#include "platform/run_outputs.h"
#include "ui/button.h"
#include "ui/compare.h"
#include "ui/step_player.h"
#include "ui/steps.h"
#include "ui/ui.h"
#include "view/view.h"

namespace {

void text(int x, int y, int colour, const std::string& s) {
    setcolor(colour);
    outtextxy(x, y, s.c_str());
}

const Button buttons[6] = {
    {MENU_BUTTONS[0], {{55, 110, "Next step"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[1], {{34, 160, "Previous step"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[2], {{84, 225, "Play"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[3], {{22, 290, "Steps or tests"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[4], {{47, 350, "To the end"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[5], {{74, 420, "Go on"}, {0, 0, nullptr}}, RED, true},
};

constexpr KeyHelp OWN_KEYS[] = {
    {"T", "one step each, or equal tests (Steps or tests)"},
};

// The two records on the step player; the end screen is the table.
class CompareScreen final : public StepTrack {
public:
    explicit CompareScreen(const Comparison& comparison) : comparison_(comparison) {
        for (int k = 0; k < 2; ++k) {
            record_[k] = comparison.record[k];
            const std::vector<RecordedStep>& steps = record_[k].steps;
            for (int s = 0; s < static_cast<int>(steps.size()); ++s)
                if (!steps[static_cast<std::size_t>(s)].detail) {
                    shown_[k].push_back(s);
                    tests_[k].push_back(steps[static_cast<std::size_t>(s)].counts.tests);
                }
        }
    }

    void run() {
        player_.run();
        publish_panels(false);
        // A page hides the comparison's controls once it is left.
        platform::publish("ended", "compare");
    }

    bool forward() override {
        if (table_) return false;
        if (compare_at_end(tests_, at_))
            table_ = true;
        else
            at_ = compare_next(tests_, at_, mode_);
        return true;
    }
    bool backward() override {
        if (table_)
            table_ = false;
        else
            at_ = compare_previous(tests_, at_, mode_);
        return true;
    }
    bool first() override {
        table_ = false;
        at_ = ComparePosition{};
        return true;
    }
    bool last() override {
        table_ = false;
        for (int k = 0; k < 2; ++k) at_.step[k] = static_cast<int>(tests_[k].size()) - 1;
        return true;
    }
    bool page(int pages) override;
    // Steps or tests, T.
    bool own_button() override {
        mode_ = mode_ == CompareMode::Steps ? CompareMode::Tests : CompareMode::Steps;
        return !table_;
    }
    bool own_key(int c) override { return (c == 't' || c == 'T') && own_button(); }
    std::span<const KeyHelp> own_key_help() const override { return OWN_KEYS; }
    bool at_end() const override { return table_; }
    bool picture_shown() const override { return !table_; }
    bool in_picture(int x, int y) const override {
        return contains(COMPARE_PANELS[0], x, y) || contains(COMPARE_PANELS[1], x, y);
    }
    void draw(const StepView& view) override;
    void shown() override { publish_panels(!table_); }

private:
    std::string mode_word() const { return mode_ == CompareMode::Steps ? "one step each" : "equal tests"; }
    PictureMarks draw_panel(int k, const StepView& view);
    void draw_table();
    void publish_panels(bool shown);

    // The record's step side k is at.
    int shown_step(int k) const { return shown_[k][static_cast<std::size_t>(at_.step[k])]; }

    const Comparison& comparison_;
    ConstructionRecord record_[2];
    // The steps each side shows (the finer ones left out, as the step screen
    // leaves them out), and the tests after each; at_ counts in them.
    std::vector<int> shown_[2];
    std::vector<long> tests_[2];
    ComparePosition at_;
    CompareMode mode_ = CompareMode::Steps;
    bool table_ = false;         // the table of counts after the last steps
    int panels_published_ = -1;  // what the page was last told: 1 the panels, 0 none
    StepPlayer player_{*this, buttons};
};

// PAGE_STEPS moves a page; from the table, back to the steps.
bool CompareScreen::page(int pages) {
    if (table_ && pages > 0) return false;
    const ComparePosition before = at_;
    int moves = PAGE_STEPS;
    bool changed = table_;
    if (table_) {
        table_ = false;
        --moves;
    }
    for (int i = 0; i < moves; ++i) {
        if (pages > 0 && compare_at_end(tests_, at_)) break;
        at_ = pages > 0 ? compare_next(tests_, at_, mode_) : compare_previous(tests_, at_, mode_);
    }
    return changed || !(at_ == before);
}

PictureMarks CompareScreen::draw_panel(int k, const StepView& view) {
    const ConstructionRecord& r = record_[k];
    const int s = shown_step(k);
    const ScreenRect rect = COMPARE_PANELS[k];
    const PictureMarks marks = draw_step_picture(r, s, view, rect);
    const StepCounts& c = r.steps[static_cast<std::size_t>(s)].counts;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    const int x = rect.x1 + 3, y = COMPARE_WORDS_Y;
    text(x, y, k == 0 ? LIGHTBLUE : LIGHTMAGENTA,
         r.algorithm + "  " + std::to_string(at_.step[k] + 1) + "/" + std::to_string(shown_[k].size()) + " " +
             r.steps[static_cast<std::size_t>(s)].what);
    text(x, y + 10, WHITE, "tests " + std::to_string(c.tests));
    text(x, y + 20, WHITE, "made " + std::to_string(c.made) + "  gone " + std::to_string(c.deleted));
    return marks;
}

void CompareScreen::draw_table() {
    clear_drawing_area();
    draw_title("*** " + record_[0].algorithm + " and " + record_[1].algorithm + ": the counts ***");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    const std::vector<std::vector<std::string>> rows = compare_table(comparison_);
    int y = DRAWING_AREA.y1 + 30;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int colour = i == 0 ? LIGHTCYAN : WHITE;
        text(DRAWING_AREA.x1 + 20, y, colour, rows[i][0]);
        text(DRAWING_AREA.x1 + 180, y, i == 0 ? LIGHTBLUE : colour, rows[i][1]);
        text(DRAWING_AREA.x1 + 300, y, i == 0 ? LIGHTMAGENTA : colour, rows[i][2]);
        y += 18;
    }
    y += 12;
    text(DRAWING_AREA.x1 + 20, y, LIGHTGRAY, "corners: the vertices that are extreme;");
    text(DRAWING_AREA.x1 + 20, y + 12, LIGHTGRAY, "the other vertices lie in a face or an edge.");
    text(DRAWING_AREA.x1 + 20, y + 36, LIGHTGRAY, "Left: back to the steps");
    text(DRAWING_AREA.x1 + 20, y + 48, LIGHTGRAY, "Enter or Go on: the views of the hull");
}

// Tells a page where the two panels are, with their counters: a line
// "x1 y1 x2 y2" each, or nothing while they are not on the screen (the
// table, the end), so that it can show each in a canvas of its own.
void CompareScreen::publish_panels(bool shown) {
    if (panels_published_ == (shown ? 1 : 0)) return;
    panels_published_ = shown ? 1 : 0;
    std::string lines;
    for (int k = 0; shown && k < 2; ++k) {
        const ScreenRect& p = COMPARE_PANELS[k];
        lines += std::to_string(p.x1) + ' ' + std::to_string(DRAWING_AREA.y1) + ' ' + std::to_string(p.x2) + ' ' +
                 std::to_string(p.y2) + '\n';
    }
    platform::publish("compare", lines);
}

void CompareScreen::draw(const StepView& view) {
    if (table_) {
        draw_table();
        return;
    }
    clear_drawing_area();
    draw_title("*** " + record_[0].algorithm + " and " + record_[1].algorithm + ": " + mode_word() + " ***");
    PictureMarks marks;
    for (int k = 0; k < 2; ++k) marks |= draw_panel(k, view);
    setcolor(DARKGRAY);
    line(COMPARE_PANELS[0].x2 + 1, DRAWING_AREA.y1, COMPARE_PANELS[0].x2 + 1, COMPARE_PANELS[0].y2);
    draw_step_legend(marks, DRAWING_AREA.x1 + 4, COMPARE_LEGEND_Y, DRAWING_AREA.x2 - 4);
}

}  // namespace

std::vector<std::vector<std::string>> compare_table(const Comparison& c) {
    std::vector<std::vector<std::string>> rows = {{"", algorithm_name(c.algorithm[0]), algorithm_name(c.algorithm[1])}};
    const char* names[] = {"steps",    "orientation tests", "faces made", "faces deleted",
                           "vertices", "corners",           "edges",      "faces"};
    const std::array<long, 8> a = compare_counts(c, 0), b = compare_counts(c, 1);
    for (std::size_t i = 0; i < std::size(names); ++i)
        rows.push_back({names[i], std::to_string(a[i]), std::to_string(b[i])});
    return rows;
}

void run_compare_screen(const Comparison& comparison) { CompareScreen(comparison).run(); }
