/*
 * Turns one step of a recorded construction into plane triangles, and their counts into words.
 * step_triangles sorts the recorded lower faces by the step's marks and by their born and died
 * steps; step_triangle_words works from the parts it gave. A face's corner indexes the record's
 * points, whose vnum indexes the input points, so record and points must belong together.
 */
#include "delaunay/lift_steps.h"

#include <unordered_map>

std::array<int, 3> face_points(const ConstructionRecord& record, int face) {
    const RecordedFace& f = record.faces[face];
    return {record.points[f.corner[0]].vnum, record.points[f.corner[1]].vnum, record.points[f.corner[2]].vnum};
}

bool lower_record_face(const std::vector<PlanePoint>& points, const ConstructionRecord& record, int face) {
    const std::array<int, 3> c = face_points(record, face);
    return lower_face(points[c[0]], points[c[1]], points[c[2]]);
}

std::vector<StepTriangle> step_triangles(const std::vector<PlanePoint>& points, const ConstructionRecord& record, int s,
                                         int since) {
    std::unordered_map<int, Role> role;
    // emplace keeps the first role if a face is marked twice.
    for (const FaceMark& m : face_marks(record, s)) role.emplace(m.face, m.role);
    std::vector<StepTriangle> out;
    const auto add = [&](int i, StepTriangle::Part part) {
        const std::array<int, 3> c = face_points(record, i);
        out.push_back({plane_triangle(c[0], c[1], c[2]), i, part});
    };
    for (int i = 0; i < int(record.faces.size()); ++i) {
        if (!lower_record_face(points, record, i)) continue;
        const RecordedFace& f = record.faces[i];
        const auto r = role.find(i);
        const bool marked_going = r != role.end() && (r->second == Role::Seen || r->second == Role::Deleted);
        // Catches what vanished over several steps: with since 2 and s 5, a face born at 1 that
        // died at 4 went, while one born at 3 that died at 4 was not there at since and does not
        // count.
        const bool went = since >= 0 && f.born <= since && since < f.died && f.died <= s;
        if (alive(f, s) && !marked_going) {
            const bool made = (since >= 0 && f.born > since) || (r != role.end() && r->second == Role::New);
            add(i, made ? StepTriangle::Made : StepTriangle::Kept);
        } else if (marked_going || went) {
            add(i, StepTriangle::Going);
        }
    }
    return out;
}

std::string step_triangle_words(const std::vector<StepTriangle>& shown, bool incremental) {
    int made = 0, going = 0;
    for (const StepTriangle& t : shown) made += t.part == StepTriangle::Made, going += t.part == StepTriangle::Going;
    if (!made && !going) return {};
    std::string w;
    if (made) w += "+" + std::to_string(made) + " triangle" + (made == 1 ? "" : "s");
    if (going) w += std::string(made ? ", " : "") + "-" + std::to_string(going) + (made ? "" : " triangles");
    // A point inside the triangulation: the triangles whose circle holds it
    // go and its fan comes, as a split of one and an edge flip for each other.
    if (incremental && going && made == going + 2) {
        // The split trades 1 triangle for 3, and each flip takes one more old triangle and makes
        // one more new: 4 made and 2 going read "+4 triangles, -2: a split and 1 edge flip".
        const int flips = going - 1;
        w += ": a split and " + (flips ? std::to_string(flips) : std::string("no")) + " edge flip" +
             (flips == 1 ? "" : "s");
    }
    return w;
}
