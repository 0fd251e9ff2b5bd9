// A recorded construction of the lifted points seen in the plane: at each
// step, the lower faces alive as triangles, and those the step makes or
// takes away.
#pragma once

#include <vector>

#include "delaunay/delaunay.h"
#include "hull/construction_record.h"

struct StepTriangle {
    Triangle corners;  // point numbers of the input, counter-clockwise
    int face;          // index into the record's faces
    enum Part { Kept, Made, Going } part = Kept;
};

// The record's faces as input point numbers (its points' vnum), in the
// record's orientation.
std::array<int, 3> face_points(const ConstructionRecord& record, int face);
bool lower_record_face(const std::vector<PlanePoint>& points, const ConstructionRecord& record, int face);

// Step s, shown after step since (< s; -1 for none): every lower face alive
// at s, Made when born after since or marked new; then the lower faces that
// went after since, or that s marks as seen or deleted (about to go), Going.
std::vector<StepTriangle> step_triangles(const std::vector<PlanePoint>& points, const ConstructionRecord& record, int s,
                                         int since);

// What step s did to the triangulation, in words: "+3 triangles, -1: a split
// and no edge flip" for the incremental construction's point inside, etc.;
// empty when it made or took none.
std::string step_triangle_words(const std::vector<StepTriangle>& shown, bool incremental);
