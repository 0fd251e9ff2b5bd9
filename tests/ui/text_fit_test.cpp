// Every text the program writes, drawn at its place, stays inside the
// rectangle it is written on, and the fonts fill those places sensibly.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "platform/graphics.h"
#include "support/screen_fixture.h"
#include "ui/steps.h"
#include "view/view.h"
#include "ui/ui.h"

namespace {

struct Placed {
    int font, size, x, y;
    const char* text;
    ScreenRect inside;
};

Box draw_alone(int font, int size, int x, int y, const char* s) {
    cleardevice();
    setcolor(WHITE);
    settextstyle(font, HORIZ_DIR, size);
    outtextxy(x, y, s);
    return ink();
}

void expect_inside(const Box& b, const ScreenRect& r, const std::string& what) {
    ASSERT_NE(b.x0, INT_MAX) << what << ": nothing drawn";
    EXPECT_GE(b.x0, r.x1) << what;
    EXPECT_GE(b.y0, r.y1) << what;
    EXPECT_LE(b.x1, r.x2) << what;
    EXPECT_LE(b.y1, r.y2) << what;
}

// Every text of the layout and the menus at its place, from the program's
// own tables: banners in the strip, labels in their buttons, the prompt's
// label before the digits begin.
std::vector<Placed> placed() {
    std::vector<Placed> out;
    for (const Banner& b : PROJECTION_BANNERS) out.push_back({TRIPLEX_FONT, 3, b.x, BANNER_Y, b.text, TITLE_STRIP});
    for (const Banner& b : ROTATION_BANNERS) out.push_back({TRIPLEX_FONT, 3, b.x, BANNER_Y, b.text, TITLE_STRIP});
    auto labels = [&out](int font, const Button& button) {
        for (const ButtonLabel& l : button.lines)
            if (l.text != nullptr) out.push_back({font, 3, l.x, l.y, l.text, button.box});
    };
    for (const Button& b : chooser_buttons()) labels(TRIPLEX_FONT, b);
    for (const Button& b : main_menu_buttons()) labels(SANS_SERIF_FONT, b);
    for (const Button& b : rotation_menu_buttons()) labels(SANS_SERIF_FONT, b);
    labels(SANS_SERIF_FONT, rotation_fill_first_drawn());
    for (const Button& b : step_screen_buttons()) labels(SANS_SERIF_FONT, b);
    const ButtonLabel& pause = step_screen_pause_label();
    out.push_back({SANS_SERIF_FONT, 3, pause.x, pause.y, pause.text, MENU_BUTTONS[2]});
    const ScreenRect before_digits{PROMPT.bar.x1, PROMPT.bar.y1, PROMPT.echo_x - 1, PROMPT.bar.y2};
    out.push_back({TRIPLEX_FONT, 3, PROMPT.label.x, PROMPT.label.y, PROMPT.label.text, before_digits});
    return out;
}

class TextFit : public ScreenTest {};

TEST_F(TextFit, BannersLabelsAndPromptStayInTheirRectangles) {
    const std::vector<Placed> texts = placed();
    for (const Placed& p : texts) expect_inside(draw_alone(p.font, p.size, p.x, p.y, p.text), p.inside, p.text);
}

TEST_F(TextFit, TypedDigitsFitTheirTwelvePixelPitch) {
    // Every digit after every other: each narrower than the pitch, with a
    // blank column between neighbours, inside the prompt bar.
    const char digits[] = "01234567890";
    for (int i = 0; i + 1 < int(sizeof digits) - 1; ++i) {
        const char a[2] = {digits[i], 0}, b[2] = {digits[i + 1], 0};
        const int x = PROMPT.echo_x + PROMPT.echo_pitch * i;
        const Box left = draw_alone(TRIPLEX_FONT, 3, x, PROMPT.echo_y, a);
        const Box right = draw_alone(TRIPLEX_FONT, 3, x + PROMPT.echo_pitch, PROMPT.echo_y, b);
        expect_inside(left, {x, PROMPT.bar.y1, PROMPT.bar.x2, PROMPT.bar.y2}, a);
        EXPECT_LT(left.width(), PROMPT.echo_pitch) << a;
        EXPECT_LT(left.x1 + 1, right.x0) << a << b;
    }
}

TEST_F(TextFit, FarewellLettersFitTheirBarsAndPitch) {
    const struct {
        int m, k;
        const char* s;
    } lines[] = {
        {250, 65, "BYE! BYE! BYE"},
        {175, 300, "PRESS ANY KEY TO FINISH..."},
    };
    for (const auto& l : lines) {
        int top = INT_MAX, bottom = INT_MIN;
        Box previous;
        for (int i = 0; l.s[i]; ++i) {
            if (l.s[i] == ' ') {
                previous = Box{};
                continue;
            }
            const char c[2] = {l.s[i], 0};
            const int x = l.m + 13 * i;
            const Box b = draw_alone(SMALL_FONT, 8, x, l.k, c);
            expect_inside(b, {150, l.k - 2, 535, l.k + 30}, c);
            EXPECT_LT(b.width(), 13) << c;
            if (previous.x1 != INT_MIN) {
                EXPECT_LT(previous.x1 + 1, b.x0) << "touches the letter before " << c;
            }
            previous = b;
            top = std::min(top, b.y0);
            bottom = std::max(bottom, b.y1);
        }
        EXPECT_GE(bottom - top + 1, 24) << l.s;
        EXPECT_LE(bottom - top + 1, 28) << l.s;
    }
}

// A construction of `visits` visits, the last of which sees `seen` faces
// and adds as many; the others are inside. Its points lie at the far ends
// of the coordinates, the longest words they can give.
ConstructionRecord construction(int visits, int seen) {
    ConstructionRecord rec;
    for (int16_t c : {-32768, 32767, -32768, -32768}) rec.points.push_back({{c, -32768, -32768}, 32767, 0});
    rec.points[1].point.y = 32767;
    rec.points[2].point.z = 32767;
    rec.faces = {{{0, 1, 2}, 0, ConstructionRecord::NEVER}, {{2, 1, 0}, 0, ConstructionRecord::NEVER}};
    begin_step(rec, "start");
    for (int k = 1; k < visits; ++k) begin_step(rec, "inside", 3).counts = {0, 0, 0, 32767, 98295, 65532};
    begin_step(rec, "sees", 3);
    for (int i = 0; i < seen; ++i) rec.face_marks.push_back({0, Role::Seen});
    begin_step(rec, "cone", 3);
    for (int i = 0; i < seen; ++i) rec.face_marks.push_back({0, Role::New});
    return rec;
}

TEST_F(TextFit, StepTitlesStayInTheStripAtFullSizeForUsualNumbers) {
    for (int visits : {5, 32767})
        for (int seen : {1, 999, 32767}) {
            const ConstructionRecord rec = construction(visits, seen);
            const int steps = static_cast<int>(rec.steps.size());
            for (const int s : {0, 1, steps - 2, steps - 1}) {
                cleardevice();
                draw_step(rec, s, fitted_view(PROJ_OBLIQUE_OXY), false);
                const std::string title = step_title(rec, s);
                const Box text = ink_of(LIGHTBLUE);
                expect_inside(text, {TITLE_STRIP.x1 + 4, TITLE_STRIP.y1 + 1, TITLE_STRIP.x2 - 4, TITLE_STRIP.y2 - 1},
                              title);
                // The banners' size, unless a point sees thousands of faces.
                if (seen <= 999) {
                    EXPECT_EQ(text.height(), draw_alone(TRIPLEX_FONT, 3, 0, 0, title.c_str()).height()) << title;
                }
            }
        }
}

// The words above the picture and the legend below it stay in the drawing
// area, clear of the picture, with the longest numbers a run can have.
TEST_F(TextFit, StepWordsAndLegendStayInTheDrawingArea) {
    const ConstructionRecord rec = construction(32767, 32767);
    const int s = static_cast<int>(rec.steps.size()) - 2;
    for (const std::string& words : {step_words(rec, s, true), step_point(rec, s)}) {
        cleardevice();
        const Box b = draw_alone(DEFAULT_FONT, 1, STEP_WORDS_X, STEP_WORDS_Y + 10, words.c_str());
        expect_inside(b, {DRAWING_AREA.x1 + 1, DRAWING_AREA.y1 + 1, DRAWING_AREA.x2 - 1, STEP_PICTURE.y1 - 1}, words);
    }
    // The legend of the last steps, the faces filled too.
    StepView view = fitted_view(2);
    view.filled = true;
    for (int t = s - 1; t < static_cast<int>(rec.steps.size()); ++t) {
        cleardevice();
        const PictureMarks marks = draw_step_picture(rec, t, view, STEP_PICTURE);
        cleardevice();
        draw_step_legend(marks, STEP_WORDS_X, STEP_LEGEND_Y, DRAWING_AREA.x2 - 4);
        expect_inside(ink(), {DRAWING_AREA.x1 + 1, STEP_PICTURE.y2 + 1, DRAWING_AREA.x2 - 1, DRAWING_AREA.y2 - 1},
                      "legend of step " + std::to_string(t));
    }
    cleardevice();
    draw_last_screen(rec);
    const Box area = ink_of(WHITE);
    expect_inside(area, {DRAWING_AREA.x1 + 1, DRAWING_AREA.y1 + 1, DRAWING_AREA.x2 - 1, DRAWING_AREA.y2 - 1},
                  "last screen");
}

TEST_F(TextFit, TextsFillTheirPlaces) {
    const Banner& oblique = PROJECTION_BANNERS[BANNER_OBLIQUE_OXY];
    const Box banner = draw_alone(TRIPLEX_FONT, 3, oblique.x, BANNER_Y, oblique.text);
    EXPECT_GE(banner.height(), 25);
    EXPECT_LE(banner.height(), 30);

    const ButtonLabel& longest = main_menu_buttons()[4].lines[0];  // "Oblique projection"
    const Box label = draw_alone(SANS_SERIF_FONT, 3, longest.x, longest.y, longest.text);
    EXPECT_GE(label.height(), 22);
    EXPECT_LE(label.height(), 28);

    // The axis labels of the rotation views are small.
    for (const char* axis : {"x", "y", "z", "o"}) {
        const Box b = draw_alone(TRIPLEX_FONT, 1, 329, 333, axis);
        EXPECT_LE(b.width(), 8) << axis;
        EXPECT_LE(b.height(), 10) << axis;
    }
}

}  // namespace
