#include "view/edit_picture.h"

#include "hull/hull.h"

ConstructionRecord edit_record(std::span<const GridPoint> points, bool hull, std::span<const int> seen,
                               std::optional<GridPoint> pointer) {
    ConstructionRecord record;
    record.algorithm = "edit";
    record.points.reserve(points.size() + 1);
    // comes 1: every point is drawn as a dot at step 0, the hull's vertices
    // over it.
    for (size_t i = 0; i < points.size(); ++i)
        record.points.push_back({{points[i][0], points[i][1], points[i][2]}, static_cast<int32_t>(i), 1});
    if (hull && faces != nullptr) {
        tFace f = faces;
        do {
            record.faces.push_back(
                {{f->vertex[0]->vnum, f->vertex[1]->vnum, f->vertex[2]->vnum}, 0, RecordedFace::NEVER});
            f = f->next;
        } while (f != faces);
    }
    begin_step(record, "edit");
    // Without a hull the points are all there is: each in a box of its own.
    if (record.faces.empty())
        for (size_t i = 0; i < points.size(); ++i) record.point_marks.push_back({static_cast<int>(i), Role::Winner});
    for (int face : seen)
        if (face >= 0 && face < static_cast<int>(record.faces.size())) record.face_marks.push_back({face, Role::Seen});
    if (pointer) {
        const int i = static_cast<int>(record.points.size());
        // In play from the start: drawn as its mark only.
        record.points.push_back({{(*pointer)[0], (*pointer)[1], (*pointer)[2]}, -1, 0});
        record.point_marks.push_back({i, Role::Current});
    }
    return record;
}
