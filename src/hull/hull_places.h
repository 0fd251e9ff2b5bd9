// Where the points of a recorded construction lie on its finished hull:
// corners (in three or more of its face planes), other points of its
// surface (in one or two: inside a flat face or on a straight side), or
// inside. These follow from the points alone, so every algorithm's record
// of the same points gives the same counts.
#pragma once

#include "hull/construction_record.h"

struct HullPlaces {
    int corners = 0, surface = 0, inside = 0;
};

// Of the faces alive at the record's last step; all inside when it has none.
HullPlaces hull_places(const ConstructionRecord& record);
