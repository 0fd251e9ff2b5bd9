// The moments of a recorded construction: moving between them, their titles
// and their pictures.
#include <string>

#include "layout/layout.h"
#include "platform/graphics.h"
#include "ui/steps.h"
#include "view/fit.h"
#include "view/view.h"

namespace {

// Visits are numbered from 1, so visit k is record.visits[k - 1]. Visit 0 is the double triangle
// and has no entry.
int visits(const ConstructionRecord& record) { return static_cast<int>(record.visits.size()); }

// The test on visit comes first so that visit 0 never indexes entry -1.
bool saw_a_face(const ConstructionRecord& record, int visit) {
    return visit >= 1 && record.visits[visit - 1].seen > 0;
}

std::string faces(int n) { return std::to_string(n) + (n == 1 ? " face" : " faces"); }

// Title strip: the text centred in the banners' colour and font, at size 3,
// or 2 when it would not fit the strip.
void title(const std::string& text) {
    draw_title_strip();
    setcolor(LIGHTBLUE);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    // The strip's bounds are inclusive, hence the + 1.
    const int width = TITLE_STRIP.x2 - TITLE_STRIP.x1 + 1;
    int y = BANNER_Y;
    // textwidth measures in the current style, so the size is set before this test, and the
    // centring below measures again in case size 2 was chosen.
    if (textwidth(text.c_str()) > width - 8) {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
        y += 4;
    }
    outtextxy(TITLE_STRIP.x1 + (width - textwidth(text.c_str())) / 2, y, text.c_str());
}

struct Pixel {
    int x, y;
};

// With a fit active the point goes through the fitted coordinates as doubles; otherwise its
// integer coordinates are projected directly. Both ways end in screen pixels.
Pixel project(const RecordedPoint& p, int kind) {
    if (view_fit.active) {
        const int16_t v[3] = {p.x, p.y, p.z};
        double q[3];
        fitted_coordinates(v, q);
        const ScreenPoint s = fitted_point(q[0], q[1], q[2], kind);
        return {s.x, s.y};
    }
    return {screen_x(project_x(p.x, p.y, p.z, kind)), screen_y(project_y(p.x, p.y, p.z, kind))};
}

void segment(const RecordedPoint& a, const RecordedPoint& b, int kind) {
    const Pixel pa = project(a, kind), pb = project(b, kind);
    line(pa.x, pa.y, pb.x, pb.y);
}

void outline(const RecordedFace& f, int kind) {
    // The modulo closes the triangle: corners 0-1, 1-2, then 2-0.
    for (int i = 0; i < 3; ++i) segment(f.corner[i], f.corner[(i + 1) % 3], kind);
}

void cross(const RecordedPoint& p, int kind) {
    constexpr int ARM = 4;
    const Pixel c = project(p, kind);
    line(c.x - ARM, c.y, c.x + ARM, c.y);
    line(c.x, c.y - ARM, c.x, c.y + ARM);
}

}  // namespace

Step last_step(const ConstructionRecord& record) {
    const int k = visits(record);
    // A visit that saw no face has no Cone step. An empty record gives visit 0 with Sees.
    return {k, saw_a_face(record, k) ? StepPhase::Cone : StepPhase::Sees};
}

// If visit 1 sees two faces and visit 2 none, the order is 0 Sees, 1 Sees, 1 Cone, 2 Sees. At the
// end s is left unchanged and the result is false.
bool next_step(const ConstructionRecord& record, Step& s) {
    if (s.phase == StepPhase::Sees && saw_a_face(record, s.visit)) {
        s.phase = StepPhase::Cone;
        return true;
    }
    if (s.visit >= visits(record)) return false;
    s = {s.visit + 1, StepPhase::Sees};
    return true;
}

bool previous_step(const ConstructionRecord& record, Step& s) {
    if (s.phase == StepPhase::Cone) {
        s.phase = StepPhase::Sees;
        return true;
    }
    if (s.visit == 0) return false;
    // Going back enters the earlier visit at its later phase, mirroring next_step.
    const int k = s.visit - 1;
    s = {k, saw_a_face(record, k) ? StepPhase::Cone : StepPhase::Sees};
    return true;
}

Step next_hull_point(const ConstructionRecord& record, Step s) {
    // The search starts after the current visit, so a point already shown is passed over even at
    // its Sees step.
    for (int k = s.visit + 1; k <= visits(record); ++k)
        if (saw_a_face(record, k)) return {k, StepPhase::Sees};
    return last_step(record);
}

std::string step_title(const ConstructionRecord& record, Step s) {
    const std::string of = std::to_string(visits(record));
    if (s.visit == 0) return "*** Double triangle, " + of + " points to add ***";
    const RecordedVisit& v = record.visits[s.visit - 1];
    const std::string point = "*** Point " + std::to_string(s.visit) + " of " + of + ": ";
    if (v.seen == 0) return point + "inside ***";
    if (s.phase == StepPhase::Sees) return point + "sees " + faces(v.seen) + " ***";
    return point + faces(v.seen) + " out, " + std::to_string(v.added) + " in ***";
}

void draw_step(const ConstructionRecord& record, Step s, int kind) {
    clear_drawing_area();
    title(step_title(record, s));
    const FitClip clip;

    // The points still to come, then the hull as it stands before the
    // visit's clean-up (the Sees step) or after it (the Cone step).
    const int k = s.visit;
    // Drawn before the faces, so outlines cover these pixels where they meet.
    for (int j = k + 1; j <= visits(record); ++j) {
        const Pixel p = project(record.visits[j - 1].point, kind);
        putpixel(p.x, p.y, LIGHTGRAY);
    }

    // A face born at 2 that died at 5 is red at 2's Cone, gray throughout 3 and 4, yellow at 5's
    // Sees and absent from 5's Cone.
    setcolor(DARKGRAY);
    if (s.visit == 0) {
        for (const RecordedFace& f : record.faces)
            if (f.born == 0) outline(f, kind);
        return;
    }
    // Faces the visit leaves alone; the others are its own colours.
    for (const RecordedFace& f : record.faces)
        if (f.born < k && f.died > k) outline(f, kind);

    // Visit 0 has returned above, so k is at least 1 here.
    const RecordedVisit& v = record.visits[k - 1];
    if (s.phase == StepPhase::Sees) {
        setcolor(YELLOW);
        for (const RecordedFace& f : record.faces)
            if (f.died == k) outline(f, kind);
        // The horizon follows the yellow outlines because its edges would otherwise be painted
        // over where they coincide.
        setcolor(WHITE);
        // The count of faces added also serves as the number of horizon segments, read from
        // horizon_first onward.
        for (int i = 0; i < v.added; ++i) {
            const RecordedSegment& e = record.horizon[v.horizon_first + i];
            segment(e.a, e.b, kind);
        }
        setcolor(v.seen > 0 ? LIGHTRED : DARKGRAY);
        cross(v.point, kind);
    } else {
        setcolor(LIGHTRED);
        for (const RecordedFace& f : record.faces)
            if (f.born == k) outline(f, kind);
    }
}
