#include "hull/construction_record.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "hull/hull.h"
#include "hull/progress.h"
#include "hull/steps.h"

RecordedStep& begin_step(ConstructionRecord& record, const char* what, int point) {
    RecordedStep step;
    step.what = what;
    step.point = point;
    step.face_marks = static_cast<int>(record.face_marks.size());
    step.edge_marks = static_cast<int>(record.edge_marks.size());
    step.point_marks = static_cast<int>(record.point_marks.size());
    step.links = static_cast<int>(record.links.size());
    if (!record.steps.empty()) step.counts = record.steps.back().counts;
    record.steps.push_back(step);
    return record.steps.back();
}

std::string_view step_text(const ConstructionRecord& record, int s) {
    if (s < 0 || s >= static_cast<int>(record.steps.size()) || record.steps[s].text < 0) return {};
    return std::string_view(record.texts.c_str() + record.steps[s].text);
}

void set_step_text(ConstructionRecord& record, std::string_view text) {
    if (record.steps.empty()) return;
    record.steps.back().text = static_cast<int>(record.texts.size());
    record.texts.append(text);
    record.texts.push_back('\0');
}

namespace {

// A step's range of one table: from its start to the next step's start, or
// to the table's end for the last step.
template <typename T> std::span<const T> range(const ConstructionRecord& record, const std::vector<T>& table, int s,
                                               int RecordedStep::*start) {
    if (s < 0 || s >= static_cast<int>(record.steps.size())) return {};
    const int first = record.steps[s].*start;
    const int end =
        s + 1 < static_cast<int>(record.steps.size()) ? record.steps[s + 1].*start : static_cast<int>(table.size());
    return std::span<const T>(table.data() + first, static_cast<size_t>(end - first));
}

int count(const ConstructionRecord& record) { return static_cast<int>(record.steps.size()); }

bool shown(const ConstructionRecord& record, int s, bool finer) { return finer || !record.steps[s].detail; }

}  // namespace

std::span<const FaceMark> face_marks(const ConstructionRecord& record, int s) {
    return range(record, record.face_marks, s, &RecordedStep::face_marks);
}
std::span<const EdgeMark> edge_marks(const ConstructionRecord& record, int s) {
    return range(record, record.edge_marks, s, &RecordedStep::edge_marks);
}
std::span<const PointMark> point_marks(const ConstructionRecord& record, int s) {
    return range(record, record.point_marks, s, &RecordedStep::point_marks);
}
std::span<const ConflictLink> links(const ConstructionRecord& record, int s) {
    return range(record, record.links, s, &RecordedStep::links);
}

int first_step(const ConstructionRecord& record, bool finer) {
    for (int s = 0; s < count(record); ++s)
        if (shown(record, s, finer)) return s;
    return 0;
}

int last_step(const ConstructionRecord& record, bool finer) {
    for (int s = count(record) - 1; s > 0; --s)
        if (shown(record, s, finer)) return s;
    return first_step(record, finer);
}

int next_step(const ConstructionRecord& record, int s, bool finer) {
    for (int t = s + 1; t < count(record); ++t)
        if (shown(record, t, finer)) return t;
    return s;
}

int previous_step(const ConstructionRecord& record, int s, bool finer) {
    for (int t = s - 1; t >= 0; --t)
        if (shown(record, t, finer)) return t;
    return s;
}

int steps_on(const ConstructionRecord& record, int s, int n, bool finer) {
    for (; n > 0; --n) s = next_step(record, s, finer);
    for (; n < 0; ++n) s = previous_step(record, s, finer);
    return s;
}

int next_milestone(const ConstructionRecord& record, int s, bool finer) {
    for (int t = s + 1; t < count(record); ++t)
        if (record.steps[t].milestone && shown(record, t, finer)) return t;
    return last_step(record, finer);
}

namespace {

// What the recording needs while the engine runs: the record it fills, the
// points by their records, and the faces now on the hull with their places
// in the record. Faces are known by address only while they live, so a face
// leaves the map when its clean-up is recorded, before it is freed.
struct Recording {
    ConstructionRecord* record = nullptr;
    TsvSink rows = nullptr;
    void* context = nullptr;
    // The points by their records, sorted by address: half the memory of a
    // hash map, which counts at 32 767 points.
    std::vector<std::pair<tVertex, int>> points;
    int point(tVertex v) const {
        const auto it = std::lower_bound(points.begin(), points.end(), std::pair<tVertex, int>{v, 0},
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return it->second;
    }
    std::unordered_map<tFace, int> live;
    long visited = 0;  // points visited, for the progress hook
};

Recording recording;

int add_face(tFace f, int born) {
    ConstructionRecord& rec = *recording.record;
    RecordedFace face{};
    for (int i = 0; i < 3; ++i) face.corner[i] = recording.point(f->vertex[i]);
    face.born = born;
    face.died = ConstructionRecord::NEVER;
    rec.faces.push_back(face);
    const int id = static_cast<int>(rec.faces.size()) - 1;
    recording.live[f] = id;
    return id;
}

// The hull is a closed surface of triangles: 2E = 3F and V - E + F = 2.
void hull_counts(StepCounts& c, int faces) {
    c.faces = faces;
    c.edges = 3 * faces / 2;
    c.vertices = faces / 2 + 2;
}

std::string tsv_row(int k, const RecordedInput& p, int seen, int added, const StepCounts& c) {
    std::string row = std::to_string(k);
    for (long n : {long(p.vnum), long(p.point.x), long(p.point.y), long(p.point.z), long(seen), long(added),
                   long(c.vertices), long(c.edges), long(c.faces)})
        row += '\t' + std::to_string(n);
    return row + '\n';
}

constexpr const char* TSV_HEADER = "k\tvnum\tx\ty\tz\tseen\tadded\tvertices\tedges\tfaces\n";

// Between AddOne and CleanUp the seen faces are still in the face list, the
// cone faces already are, and the records that go carry their marks.
void on_visit(const HullStep& hs) {
    NoteSteps(++recording.visited, static_cast<long>(recording.points.size()) - 3);
    ConstructionRecord& rec = *recording.record;
    const int p = recording.point(hs.point);
    const bool saw = hs.seen == TRUE;
    std::vector<int> seen;
    for (tFace f : hs.seen_faces) seen.push_back(recording.live.at(f));

    // The plain construction tests every face of the hull against the point.
    const long tests = rec.steps.back().counts.faces;
    {
        RecordedStep& st = begin_step(rec, saw ? "sees" : "inside", p);
        st.milestone = saw;
        st.counts.tests += tests;
        rec.point_marks.push_back({p, saw ? Role::Current : Role::Inside});
        for (int f : seen) rec.face_marks.push_back({f, Role::Seen});
        for (tEdge e : hs.horizon)
            rec.edge_marks.push_back({recording.point(e->endpts[0]), recording.point(e->endpts[1]), Role::Horizon});
    }
    rec.points[p].comes = static_cast<int>(rec.steps.size()) - 1;
    const int k = static_cast<int>(hs.k);
    if (!saw) {
        if (recording.rows) recording.rows(recording.context, tsv_row(k, rec.points[p], 0, 0, rec.steps.back().counts));
        return;
    }

    // Finer steps: the cone face by face, in the order the engine made them,
    // with the lists' counts after each: p, the edges to it made so far (one
    // a horizon vertex first met), the faces so far beside the seen ones.
    std::vector<int> cone;
    const StepCounts before = rec.steps.back().counts;
    std::unordered_set<tVertex> met;
    for (size_t i = 0; i < hs.cone.size(); ++i) {
        const tFace f = hs.cone[i];
        const int face = add_face(f, static_cast<int>(rec.steps.size()));
        cone.push_back(face);
        if (i < hs.horizon.size()) met.insert({hs.horizon[i]->endpts[0], hs.horizon[i]->endpts[1]});
        RecordedStep& st = begin_step(rec, "face", p);
        st.detail = true;
        ++st.counts.made;
        st.counts.vertices = before.vertices + 1;
        st.counts.edges = before.edges + static_cast<int>(met.size());
        st.counts.faces = before.faces + static_cast<int>(i) + 1;
        rec.point_marks.push_back({p, Role::Current});
        for (int f2 : seen) rec.face_marks.push_back({f2, Role::Seen});
        for (int c : cone) rec.face_marks.push_back({c, Role::New});
    }

    // Then the clean-up: the seen faces, the edges between two of them and
    // the vertices inside the seen region (on no horizon edge) go.
    {
        RecordedStep& st = begin_step(rec, "clean-up", p);
        st.detail = true;
        rec.point_marks.push_back({p, Role::Current});
        std::unordered_set<tVertex> horizon_ends;
        for (tEdge e : hs.horizon) horizon_ends.insert({e->endpts[0], e->endpts[1]});
        std::unordered_set<tEdge> edges_out;
        std::unordered_set<tVertex> vertices_out;
        for (tFace f : hs.seen_faces) {
            for (tEdge e : f->edge)
                if (e->delete_ && edges_out.insert(e).second)
                    rec.edge_marks.push_back(
                        {recording.point(e->endpts[0]), recording.point(e->endpts[1]), Role::Deleted});
            for (tVertex v : f->vertex)
                if (!horizon_ends.count(v) && vertices_out.insert(v).second)
                    rec.point_marks.push_back({recording.point(v), Role::Deleted});
        }
        for (int f : seen) rec.face_marks.push_back({f, Role::Deleted});
        for (int c : cone) rec.face_marks.push_back({c, Role::New});
    }

    RecordedStep& st = begin_step(rec, "cone", p);
    const int cone_step = static_cast<int>(rec.steps.size()) - 1;
    rec.point_marks.push_back({p, Role::Current});
    for (int c : cone) rec.face_marks.push_back({c, Role::New});
    for (tFace f : hs.seen_faces) {
        rec.faces[recording.live.at(f)].died = cone_step;
        recording.live.erase(f);
    }
    st.counts.deleted += static_cast<int>(seen.size());
    hull_counts(st.counts, before.faces + static_cast<int>(cone.size()) - static_cast<int>(seen.size()));
    if (recording.rows)
        recording.rows(recording.context, tsv_row(k, rec.points[p], static_cast<int>(seen.size()),
                                                  static_cast<int>(cone.size()), st.counts));
}

}  // namespace

ConstructionRecord record_construction(TsvSink rows, void* context) {
    ConstructionRecord rec;
    recording = Recording{};
    recording.record = &rec;
    recording.rows = rows;
    recording.context = context;
    if (rows) rows(context, TSV_HEADER);

    // The points from the double triangle's first corner: building again
    // from them in this order gives the same double triangle and the same
    // construction (the list is circular; only its head moved).
    if (faces) {
        const tVertex v0 = faces->vertex[0];
        size_t count = 0;
        for (tVertex v = v0; count == 0 || v != v0; v = v->next) ++count;
        rec.points.reserve(count);
        recording.points.reserve(count);
        tVertex v = v0;
        do {
            recording.points.push_back({v, static_cast<int>(rec.points.size())});
            rec.points.push_back({{v->v[0], v->v[1], v->v[2]}, v->vnum, 0});
            v = v->next;
        } while (v != v0);
        std::sort(recording.points.begin(), recording.points.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        // Every point gets a step and a mark, a point on the hull a few
        // more: room for all of them at once instead of doubling as they
        // come, which would hold twice the steps at the peak.
        const size_t n = rec.points.size();
        rec.steps.reserve(n + n / 8 + 64);
        rec.point_marks.reserve(n + n / 8 + 64);
        RecordedStep& start = begin_step(rec, "start");
        tFace f = faces;
        do {
            add_face(f, 0);
            f = f->next;
        } while (f != faces);
        start.counts.made = static_cast<int>(rec.faces.size());
        hull_counts(start.counts, static_cast<int>(rec.faces.size()));
    }
    ConstructHullObserved(on_visit);
    recording = Recording{};
    return rec;
}

std::string steps_tsv(const ConstructionRecord& record) {
    std::string out = TSV_HEADER;
    int k = 0;
    for (int s = 1; s < static_cast<int>(record.steps.size()); ++s) {
        const RecordedStep& st = record.steps[s];
        const std::string_view what = st.what;
        if (what != "sees" && what != "inside") continue;
        int seen = 0, added = 0;
        for (const FaceMark& m : face_marks(record, s)) seen += m.role == Role::Seen;
        for (const EdgeMark& m : edge_marks(record, s)) added += m.role == Role::Horizon;
        // A point that saw a face: its counts after the clean-up (the cone step).
        int after = s;
        if (seen > 0)
            while (after + 1 < static_cast<int>(record.steps.size()) &&
                   std::string_view(record.steps[after].what) != "cone")
                ++after;
        out += tsv_row(++k, record.points[st.point], seen, added, record.steps[after].counts);
    }
    return out;
}
