// The picture of points being edited: every point, the hull in the engine's
// lists, the faces a point at the pointer would see, drawn as a one-step
// record on the step picture, so that it turns, zooms and looks as the step
// screens do.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hull/construction_record.h"
#include "hull/hull.h"

// A point as the engine holds it.
using GridPoint = std::array<tCoord, 3>;

// The record of the points and of the hull in the lists, whose vertices are
// numbered by their index among points: one step (0) in which every point
// is shown as a dot, each face of the hull alive, the faces listed in seen
// (indices in the lists' order, which is the record's) marked Seen, and the
// pointer's point, when given, appended after the points and marked
// Current. No hull in the lists (a flat set): the points alone, each
// marked Winner, which draws it as a box.
ConstructionRecord edit_record(std::span<const GridPoint> points, bool hull, std::span<const int> seen,
                               std::optional<GridPoint> pointer);
