#include "hull/engine_lists.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "hull/hull.h"
#include "hull/steps.h"

namespace {

// The lists now, with the records the addition of p made (p, the edges to
// it, the cone) and, before its clean-up, the records it is about to remove
// (the faces p sees, the edges between two of them, a vertex on no face
// that stays, and p itself when it saw nothing).
//
// made >= 0: the lists as they stood after the first `made` cone faces of
// the addition (step's cone), with nothing marked as about to go yet. The
// engine makes the cone faces in horizon order, each appended to the face
// list, and the edges to p as a face first needs them, appended to the edge
// list: the later faces and edges are the lists' last records, and the
// fields that point at them were still empty.
EngineLists capture(tVertex p, bool before_clean_up, bool saw, const HullStep* step = nullptr, int made = -1) {
    EngineLists out;
    std::unordered_map<tFace, int> face_at;
    std::unordered_map<tEdge, int> edge_at;
    std::unordered_set<tVertex> on_kept_face, on_seen_face;
    std::unordered_set<tFace> not_yet;    // cone faces made later
    std::unordered_set<tVertex> reached;  // ends of the horizon edges done
    if (step != nullptr && made >= 0) {
        before_clean_up = false;
        for (size_t i = static_cast<size_t>(made); i < step->cone.size(); ++i) not_yet.insert(step->cone[i]);
        for (size_t i = 0; i < static_cast<size_t>(made) && i < step->horizon.size(); ++i)
            reached.insert({step->horizon[i]->endpts[0], step->horizon[i]->endpts[1]});
    }
    const bool partial = step != nullptr && made >= 0;
    // An edge to p exists once a face made so far has its other end.
    auto exists = [&](tEdge e) {
        if (!partial) return true;
        const tVertex other = e->endpts[0] == p ? e->endpts[1] : e->endpts[1] == p ? e->endpts[0] : nullptr;
        return other == nullptr || reached.count(other) > 0;
    };
    if (tFace f = faces) {
        do {
            if (!not_yet.count(f)) {
                face_at[f] = static_cast<int>(face_at.size());
                for (tVertex v : f->vertex) (f->visible ? on_seen_face : on_kept_face).insert(v);
            }
            f = f->next;
        } while (f != faces);
    }
    if (tEdge e = edges) {
        do {
            if (exists(e)) edge_at[e] = static_cast<int>(edge_at.size());
            e = e->next;
        } while (e != edges);
    }
    auto face_number = [&](tFace f) {
        const auto it = f ? face_at.find(f) : face_at.end();
        return it == face_at.end() ? -1 : it->second;
    };
    const bool added = p != nullptr && saw;
    if (tVertex v = vertices) {
        do {
            RecordState state = RecordState::Kept;
            if (v == p)
                state = saw ? (partial && made == 0 ? RecordState::Kept : RecordState::New)
                            : (before_clean_up ? RecordState::Goes : RecordState::Kept);
            else if (before_clean_up && on_seen_face.count(v) && !on_kept_face.count(v))
                state = RecordState::Goes;
            const bool duplicate = v->duplicate && (!partial || reached.count(v));
            out.vertices.push_back({v->vnum, v->v[0], v->v[1], v->v[2], v->onhull == TRUE, v->mark == TRUE,
                                    duplicate ? edge_at.at(v->duplicate) : -1, state});
            v = v->next;
        } while (v != vertices);
    }
    if (tEdge e = edges) {
        do {
            if (!exists(e)) {
                e = e->next;
                continue;
            }
            RecordState state = RecordState::Kept;
            if (added && (e->endpts[0] == p || e->endpts[1] == p))
                state = RecordState::New;
            else if (before_clean_up && e->delete_ == TRUE)
                state = RecordState::Goes;
            out.edges.push_back({e->endpts[0]->vnum, e->endpts[1]->vnum, face_number(e->adjface[0]),
                                 face_number(e->adjface[1]), face_number(e->newface), e->delete_ == TRUE, state});
            e = e->next;
        } while (e != edges);
    }
    if (tFace f = faces) {
        do {
            if (not_yet.count(f)) {
                f = f->next;
                continue;
            }
            RecordState state = RecordState::Kept;
            if (added && (f->vertex[0] == p || f->vertex[1] == p || f->vertex[2] == p))
                state = RecordState::New;
            else if (before_clean_up && f->visible == TRUE)
                state = RecordState::Goes;
            out.faces.push_back(
                {f->vertex[0]->vnum, f->vertex[1]->vnum, f->vertex[2]->vnum, f->visible == TRUE, state});
            f = f->next;
        } while (f != faces);
    }
    return out;
}

std::string field(int n) { return n < 0 ? "" : std::to_string(n); }

}  // namespace

EngineLists engine_lists(const ConstructionRecord& record, int s) {
    // The visit of step s, whether its clean-up is done, and at a finer
    // cone step the cone faces made so far.
    // A "sees" step shows the moment the seen faces are marked, before the
    // first cone face (0 made); a "face" step the cone so far; the clean-up
    // and cone steps the whole cone beside the seen faces, which go at the
    // next point's step. An addition's clean-up is done when the next one
    // begins, as in the engine.
    long visit = 0;
    int made = -1;
    for (int t = 1; t <= s && t < static_cast<int>(record.steps.size()); ++t) {
        const std::string_view what = record.steps[t].what;
        if (what == "sees") visit++, made = 0;
        if (what == "inside") visit++, made = -1;
        if (what == "face") ++made;
        if (what == "clean-up" || what == "cone") made = -1;
    }

    std::vector<tPoint> points;
    for (const RecordedInput& p : record.points) points.push_back({{p.point.x, p.point.y, p.point.z}, p.vnum});
    FreeHull();
    RestorePoints(points);
    // The record's points built a hull once, so they give the same start
    // again; a record with none gives empty lists.
    if (DoubleTriangle() != Degeneracy::None) {
        FreeHull();
        return {};
    }
    BeginSteps();
    EngineLists out;
    if (visit == 0) out = capture(nullptr, false, false);
    HullStep step;
    while (NextStep(&step))
        if (step.k == visit) out = capture(step.point, true, step.seen == TRUE, &step, made);
    return out;
}

std::string engine_lists_tsv(const EngineLists& lists, bool with_state) {
    auto end = [with_state](RecordState s) -> std::string {
        if (!with_state) return "\n";
        return s == RecordState::New ? "\tnew\n" : s == RecordState::Goes ? "\tgoes\n" : "\t\n";
    };
    std::string out;
    int i = 0;
    for (const VertexRow& v : lists.vertices)
        out += "vertex\t" + std::to_string(i++) + '\t' + std::to_string(v.vnum) + '\t' + std::to_string(v.x) + '\t' +
               std::to_string(v.y) + '\t' + std::to_string(v.z) + '\t' + std::to_string(v.onhull) + '\t' +
               std::to_string(v.mark) + (with_state ? '\t' + field(v.duplicate) : std::string()) + end(v.state);
    i = 0;
    for (const EdgeRow& e : lists.edges)
        out += "edge\t" + std::to_string(i++) + '\t' + std::to_string(e.v0) + '\t' + std::to_string(e.v1) + '\t' +
               field(e.f0) + '\t' + field(e.f1) + '\t' + field(e.newface) + '\t' + std::to_string(e.deleted) +
               end(e.state);
    i = 0;
    for (const FaceRow& f : lists.faces)
        out += "face\t" + std::to_string(i++) + '\t' + std::to_string(f.v0) + '\t' + std::to_string(f.v1) + '\t' +
               std::to_string(f.v2) + '\t' + std::to_string(f.visible) + end(f.state);
    return out;
}

std::string engine_lists_header() {
    return "#vertex\tposition\tvnum\tx\ty\tz\tonhull\tmark\n"
           "#edge\tposition\tv0\tv1\tf0\tf1\tnewface\tdelete\n"
           "#face\tposition\tv0\tv1\tv2\tvisible\n";
}
