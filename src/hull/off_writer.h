// The finished hull as an OFF file: the vertices in vertex-list order from
// its head, then each face in face-list order as the indices of its three
// corners in their order (counter-clockwise seen from outside).
#pragma once

#include <string>

std::string HullOffText();
