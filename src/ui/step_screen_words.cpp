// The words of the step screen: titles, the rows above the picture, the
// legend and the last screen.
#include <string>
#include <string_view>
#include <vector>

#include "hull/hull_places.h"
#include "layout/layout.h"
#include "platform/graphics.h"
#include "ui/steps.h"

namespace {

// Turns a recorded construction into the strings of the step screen and draws them. The string
// functions read the record and change nothing, so each can be asked for a step in any order; the
// drawing functions pass their results to the graphics calls. The title comes from the step's own
// text when it has one, and otherwise from its kind and the face marks of that step or an earlier
// one. Colour and font are shared drawing state, so they are set before text is measured or
// written.
std::string faces(int n) { return std::to_string(n) + (n == 1 ? " face" : " faces"); }

}  // namespace

// Text is measured in the font currently set, so the style is chosen first and the width is taken
// again for centring after a possible drop to size 2. The 8 pixels held back leave at least 4 free
// on each side at size 3. The smaller letters start 4 pixels lower.
void draw_title(const std::string& text) {
    draw_title_strip();
    setcolor(LIGHTBLUE);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    const int width = TITLE_STRIP.x2 - TITLE_STRIP.x1 + 1;
    int y = BANNER_Y;
    if (textwidth(text.c_str()) > width - 8) {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
        y += 4;
    }
    outtextxy(TITLE_STRIP.x1 + (width - textwidth(text.c_str())) / 2, y, text.c_str());
}

namespace {

// With a string_view on one side the comparison is by characters, not by address.
bool is(const RecordedStep& st, std::string_view what) { return what == st.what; }

int count_role(const ConstructionRecord& record, int s, Role role) {
    int n = 0;
    for (const FaceMark& m : face_marks(record, s)) n += m.role == role;
    return n;
}

// Sets the colour but not the font: callers choose the text style first.
void text(int x, int y, int colour, const std::string& s) {
    setcolor(colour);
    outtextxy(x, y, s.c_str());
}

}  // namespace

// Counting starts at step 1, so step 0 gives 0. A point counts once for its "sees" or "inside"
// step; the other kinds of step leave the number as it was.
int step_visit(const ConstructionRecord& record, int s) {
    int n = 0;
    for (int t = 1; t <= s; ++t) n += is(record.steps[t], "sees") || is(record.steps[t], "inside");
    return n;
}

// When s is itself a finer step that is not shown, k stays at the last shown step before it. With
// four steps of which 1 and 2 are finer, s = 2 gives 1 of 2 without them and 3 of 4 with them.
std::pair<int, int> step_ordinal(const ConstructionRecord& record, int s, bool finer) {
    int k = 0, of = 0;
    for (int t = 0; t < static_cast<int>(record.steps.size()); ++t) {
        if (record.steps[t].detail && !finer) continue;
        ++of;
        if (t <= s) ++k;
    }
    return {k, of};
}

std::string step_title(const ConstructionRecord& record, int s) {
    const std::string of =
        std::to_string(step_visit(record, static_cast<int>(record.steps.size()) - 1));  // all the points visited
    const RecordedStep& st = record.steps[s];
    // A step with its own text bypasses the kinds tested below. Without a "; " find returns npos,
    // and substr then keeps the whole text; step_detail returns what follows the separator.
    if (st.text >= 0) {
        const std::string_view own = step_text(record, s);
        return "*** " + std::string(own.substr(0, own.find("; "))) + " ***";
    }
    if (is(st, "start")) return "*** Double triangle, " + of + " points to add ***";
    // The point by its number in the input, as everywhere else; how far
    // the construction is, the words below say.
    const std::string number = st.point >= 0 ? std::to_string(record.points[st.point].vnum) : "?";
    const std::string point = "*** Point " + number + ": ";
    if (is(st, "inside")) return point + "inside ***";
    if (is(st, "sees")) return point + "sees " + faces(count_role(record, s, Role::Seen)) + " ***";
    // The number of a cone face is its place in the unbroken run of "face" steps ending at s. If
    // steps 5, 6 and 7 are such steps, s = 7 counts back to 4 and gives 3.
    if (is(st, "face")) {
        int i = 0;
        while (s - i > 0 && is(record.steps[s - i], "face")) ++i;
        return point + "cone face " + std::to_string(i) + " ***";
    }
    if (is(st, "clean-up")) return point + "clean-up ***";
    // The faces that go are marked Seen on the point's "sees" step, not on this one, so the search
    // walks back to it; the new faces are counted on the step itself. The bound t > 0 ends the
    // walk at step 0 if no such step is found.
    if (is(st, "cone")) {
        int t = s;
        while (t > 0 && !is(record.steps[t], "sees")) --t;
        const int seen = count_role(record, t, Role::Seen);
        const int made = count_role(record, s, Role::New);
        return point + faces(seen) + " gone, " + std::to_string(made) + " new ***";
    }
    return "*** " + std::string(st.what) + " ***";
}

std::string step_words(const ConstructionRecord& record, int s, bool finer) {
    const auto [k, of] = step_ordinal(record, s, finer);
    const StepCounts& c = record.steps[s].counts;
    return "step " + std::to_string(k) + " of " + std::to_string(of) + "   V " + std::to_string(c.vertices) + "  E " +
           std::to_string(c.edges) + "  F " + std::to_string(c.faces);
}

// The cut skips both characters of the separator, so "a; b; c" gives "b; c": only the first
// separator divides title from detail.
std::string step_detail(const ConstructionRecord& record, int s) {
    if (record.steps[s].text < 0) return "";
    const std::string_view own = step_text(record, s);
    const size_t cut = own.find("; ");
    return cut == std::string_view::npos ? "" : std::string(own.substr(cut + 2));
}

std::string step_point(const ConstructionRecord& record, int s) {
    const RecordedStep& st = record.steps[s];
    if (st.point < 0) return "";
    const RecordedInput& p = record.points[st.point];
    return "point " + std::to_string(p.vnum) + " at (" + std::to_string(p.point.x) + ", " + std::to_string(p.point.y) +
           ", " + std::to_string(p.point.z) + ")";
}

void draw_step_title(const ConstructionRecord& record, int s) { draw_title(step_title(record, s)); }

// The picture comes before the legend because it returns the marks that the legend explains. The
// title leaves the triplex font set, hence the change of style before the rows of words.
void draw_step(const ConstructionRecord& record, int s, const StepView& view, bool finer) {
    clear_drawing_area();
    draw_step_title(record, s);
    const PictureMarks marks = draw_step_picture(record, s, view, STEP_PICTURE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    text(STEP_WORDS_X, STEP_WORDS_Y, WHITE, step_words(record, s, finer));
    text(STEP_WORDS_X, STEP_WORDS_Y + 10, WHITE, step_point(record, s));
    // Long counts are cut at the drawing area rather than drawn over the menu's edge.
    set_clip_rect(DRAWING_AREA.x1, DRAWING_AREA.y1, DRAWING_AREA.x2, DRAWING_AREA.y2);
    text(STEP_WORDS_X, STEP_WORDS_Y + 20, LIGHTGRAY, step_detail(record, s));
    reset_clip_rect();
    draw_step_legend(marks, STEP_WORDS_X, STEP_LEGEND_Y, DRAWING_AREA.x2 - 4);
}

// Needs at least one step, since the edge and face counts are those of the last one. The labels
// are padded to 15 characters so that the numbers line up in the fixed-width default font.
std::vector<std::string> last_screen_lines(const ConstructionRecord& record) {
    const StepCounts& c = record.steps.back().counts;
    const HullPlaces places = hull_places(record);
    return {
        "points         " + std::to_string(record.points.size()),
        "corners        " + std::to_string(places.corners),
        "other surface  " + std::to_string(places.surface),
        "inside         " + std::to_string(places.inside),
        "edges          " + std::to_string(c.edges),
        "faces          " + std::to_string(c.faces),
    };
}

void draw_last_screen(const ConstructionRecord& record) {
    clear_drawing_area();
    draw_title("*** The hull is built ***");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    // The y left by the loop places the two hints: six lines of 30 pixels end at 220 below the top
    // of the area, so the hints start at 240 and 254.
    int y = DRAWING_AREA.y1 + 40;
    for (const std::string& line : last_screen_lines(record)) {
        text(DRAWING_AREA.x1 + 40, y, WHITE, line);
        y += 30;
    }
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    text(DRAWING_AREA.x1 + 40, y + 20, LIGHTGRAY, "Left: back to the steps");
    text(DRAWING_AREA.x1 + 40, y + 34, LIGHTGRAY, "Enter or Go on: the views of the hull");
}
