// The finished hull as an OFF file: the vertices in vertex-list order from
// its head, then each face in face-list order as the indices of its three
// corners in their order (counter-clockwise seen from outside).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "hull/records.h"

std::string HullOffText();
// The same with each vertex's line written by vertex_text from its
// coordinates (without the newline).
std::string HullOffText(const std::function<std::string(const tCoord* v)>& vertex_text);
