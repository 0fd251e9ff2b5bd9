/*
 * Flattens a trace into one construction record. Points and faces go in first, then the steps in
 * order, each opened by begin_step before its marks and links are appended. Those lists belong to
 * the whole record and the entries name no step, so the order of appending is what ties them to
 * one.
 */
#include "algorithms/trace_record.h"

ConstructionRecord TraceToRecord(const Trace& trace, Algorithm algorithm)
{
    ConstructionRecord r;
    r.algorithm = algorithm_name(algorithm);
    for (std::size_t i = 0; i < trace.points.size(); ++i) {
        const tPoint& p = trace.points[i];
        // A trace whose comes list is shorter than its points gives 0 for the rest.
        r.points.push_back(RecordedInput{{p.v[0], p.v[1], p.v[2]}, p.vnum, i < trace.comes.size() ? trace.comes[i] : 0});
    }
    r.faces = trace.faces;
    for (const TraceStep& t : trace.steps) {
        RecordedStep& s = begin_step(r, t.what, t.point);
        s.milestone = t.milestone;
        s.detail = t.detail;
        if (!t.text.empty()) {
            // Taken before the push, so it is the index the text is about to get.
            s.text = static_cast<int>(r.texts.size());
            r.texts.push_back(t.text);
        }
        // The record's counts may be narrower: every count of a 32767-point
        // run fits them.
        s.counts.made = static_cast<decltype(s.counts.made)>(t.counts.made);
        s.counts.deleted = static_cast<decltype(s.counts.deleted)>(t.counts.deleted);
        s.counts.tests = static_cast<decltype(s.counts.tests)>(t.counts.tests);
        s.counts.vertices = t.counts.vertices;
        s.counts.edges = t.counts.edges;
        s.counts.faces = t.counts.faces;
        for (const auto& [face, role] : t.faces) r.face_marks.push_back(FaceMark{face, role});
        for (const auto& [ends, role] : t.edges) r.edge_marks.push_back(EdgeMark{ends[0], ends[1], role});
        for (const auto& [point, role] : t.points) r.point_marks.push_back(PointMark{point, role});
        for (const auto& l : t.links) r.links.push_back(ConflictLink{l[0], l[1]});
    }
    return r;
}
