// The construction watched step by step: the moments of a recorded
// construction, their titles and pictures.
#pragma once

#include <string>

#include "ui/construction_record.h"

// Visit 0 is the double triangle before any point is added. Visit k gives
// its Sees step (the faces its point sees and their horizon) and, when the
// point saw a face, its Cone step (the seen faces gone, the cone in).
enum class StepPhase { Sees, Cone };

struct Step {
    int visit = 0;
    StepPhase phase = StepPhase::Sees;
    bool operator==(const Step&) const = default;
};

Step last_step(const ConstructionRecord& record);
// The step after s (false, and s unchanged, at the last step).
bool next_step(const ConstructionRecord& record, Step& s);
// The step before s (false, and s unchanged, at the first).
bool previous_step(const ConstructionRecord& record, Step& s);
// The Sees step of the next point after s that saw a face; the last step
// when none is left.
Step next_hull_point(const ConstructionRecord& record, Step s);

// The title strip's text for s, e.g. "*** Point 12 of 30: sees 3 faces ***".
std::string step_title(const ConstructionRecord& record, Step s);

// Clears the drawing area and writes the title strip, then draws s: the
// hull so far in dark grey, the points not yet added as light grey pixels,
// the point of the visit as a cross, the faces it sees in yellow with their
// horizon in white, or its cone faces in light red. kind is the projection
// kind (mapping A).
void draw_step(const ConstructionRecord& record, Step s, int kind);
