#include "ui/construction_record.h"

#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "hull/hull.h"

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

// Between AddOne(p) and CleanUp(): the seen faces are marked visible, each
// horizon edge holds its cone face in newface, and the cone faces stand in
// the face list beside the old ones.
void on_visit(tVertex p, int k, Bool seen) {
    ConstructionRecord& rec = *recording.record;
    RecordedVisit visit{};
    visit.point = point_of(p);
    visit.vnum = p->vnum;
    visit.horizon_first = static_cast<int>(rec.horizon.size());

    // Horizon edges and their cone faces, in the order of the edge list.
    std::vector<tFace> cone;
    if (seen) {
        tEdge e = edges;
        do {
            if (e->newface) {
                cone.push_back(e->newface);
                rec.horizon.push_back({point_of(e->endpts[0]), point_of(e->endpts[1])});
            }
            e = e->next;
        } while (e != edges);
    }
    // The first visit finds the faces that are there from the start.
    if (recording.live.empty()) {
        const std::unordered_set<tFace> made_now(cone.begin(), cone.end());
        tFace f = faces;
        do {
            if (!made_now.count(f)) add_face(f, 0);
            f = f->next;
        } while (f != faces);
        recording.faces = static_cast<int>(recording.live.size());
    }
    if (seen) {
        tFace f = faces;
        do {
            if (f->visible) {
                auto it = recording.live.find(f);
                if (it != recording.live.end()) {
                    rec.faces[it->second].died = k;
                    recording.live.erase(it);
                    ++visit.seen;
                }
            }
            f = f->next;
        } while (f != faces);
        for (tFace c : cone) add_face(c, k);
        visit.added = static_cast<int>(cone.size());
    }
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
    visit_observer = on_visit;
    ConstructHull();
    visit_observer = nullptr;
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
