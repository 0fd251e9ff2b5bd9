#include "ui/construction_record.h"

#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "hull/hull.h"
#include "hull/steps.h"

namespace {

RecordedPoint point_of(tVertex v) { return {v->v[0], v->v[1], v->v[2]}; }

// What the recording needs while the engine runs: the record it fills and
// the faces now on the hull with their places in it. Faces are known by
// address only while they live, so a face leaves the map when it is seen,
// before its clean-up frees it.
struct Recording {
    ConstructionRecord* record = nullptr;
    std::unordered_map<tFace, int> live;
    int faces = 0;  // on the hull after the last clean-up
};

Recording recording;

int add_face(tFace f, int born) {
    ConstructionRecord& rec = *recording.record;
    RecordedFace face{};
    for (int i = 0; i < 3; ++i) face.corner[i] = point_of(f->vertex[i]);
    face.born = born;
    face.died = ConstructionRecord::NEVER;
    rec.faces.push_back(face);
    const int id = static_cast<int>(rec.faces.size()) - 1;
    recording.live[f] = id;
    return id;
}

// Between AddOne and CleanUp the seen faces are still in the face list and
// the cone faces already are.
void on_visit(const HullStep& step) {
    ConstructionRecord& rec = *recording.record;
    const int k = static_cast<int>(step.k);
    RecordedVisit visit{};
    visit.point = point_of(step.point);
    visit.vnum = step.point->vnum;
    visit.horizon_first = static_cast<int>(rec.horizon.size());

    // The first visit finds the faces that are there from the start.
    if (recording.live.empty()) {
        const std::unordered_set<tFace> cone(step.cone.begin(), step.cone.end());
        tFace f = faces;
        do {
            if (!cone.count(f)) add_face(f, 0);
            f = f->next;
        } while (f != faces);
        recording.faces = static_cast<int>(recording.live.size());
    }
    for (tFace f : step.seen_faces) {
        auto it = recording.live.find(f);
        if (it == recording.live.end()) continue;
        rec.faces[it->second].died = k;
        recording.live.erase(it);
        ++visit.seen;
    }
    for (tEdge e : step.horizon) rec.horizon.push_back({point_of(e->endpts[0]), point_of(e->endpts[1])});
    for (tFace f : step.cone) add_face(f, k);
    visit.added = static_cast<int>(step.cone.size());

    // The hull is a closed surface of triangles: 2E = 3F and V - E + F = 2.
    recording.faces += visit.added - visit.seen;
    visit.faces = recording.faces;
    visit.edges = 3 * recording.faces / 2;
    visit.vertices = recording.faces / 2 + 2;
    rec.visits.push_back(visit);
}

}  // namespace

ConstructionRecord record_construction() {
    ConstructionRecord rec;
    recording = Recording{};
    recording.record = &rec;
    ConstructHullObserved(on_visit);
    recording = Recording{};
    return rec;
}

std::string steps_tsv(const ConstructionRecord& record) {
    std::ostringstream out;
    out << "k\tvnum\tx\ty\tz\tseen\tadded\tvertices\tedges\tfaces\n";
    int k = 0;
    for (const RecordedVisit& v : record.visits) {
        out << ++k << '\t' << v.vnum << '\t' << v.point.x << '\t' << v.point.y << '\t' << v.point.z << '\t'
            << v.seen << '\t' << v.added << '\t' << v.vertices << '\t' << v.edges << '\t' << v.faces << '\n';
    }
    return out.str();
}
