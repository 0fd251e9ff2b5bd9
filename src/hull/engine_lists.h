// The engine's three circular lists as they stand at one step of a
// recorded incremental construction: every record in list order from the
// head, with the fields the construction uses, and which records that step
// made or is about to remove.
#pragma once

#include <string>
#include <vector>

#include "hull/construction_record.h"

enum class RecordState : uint8_t { Kept, New, Goes };

struct VertexRow {
    int vnum, x, y, z;
    bool onhull, mark;
    int duplicate;  // edge list position of the duplicate edge, -1 for none
    RecordState state;
};

// Faces are given by face list position, -1 for none.
struct EdgeRow {
    int v0, v1;  // vnums
    int f0, f1, newface;
    bool deleted;
    RecordState state;
};

struct FaceRow {
    int v0, v1, v2;  // vnums
    bool visible;
    RecordState state;
};

struct EngineLists {
    std::vector<VertexRow> vertices;
    std::vector<EdgeRow> edges;
    std::vector<FaceRow> faces;
};

// The lists at step s of record (a record of record_construction), as the
// engine holds them at the moment the step shows: at the start after the
// double triangle; at a "sees" step the seen faces marked visible and the
// edges between two of them marked, no cone yet; at a finer cone step the
// cone faces made so far, nothing marked as about to go; at the clean-up and
// cone steps the whole cone beside the seen faces, which are marked to go;
// at the next point's step, cleaned up. At an "inside" step the point is
// marked to go. The engine builds the hull again from the record's points
// to get there, then to the end: the lists end as ConstructHull leaves them.
EngineLists engine_lists(const ConstructionRecord& record, int s);

// One row per record: list (vertex, edge, face), position (from 0 at the
// head), then vertex: vnum x y z onhull mark; edge: v0 v1 f0 f1 newface
// delete; face: v0 v1 v2 visible. Missing faces are empty fields; no
// header, as the first column names each row's fields. with_state (the
// page's rows) adds the vertices' duplicate (edge position, empty for none)
// and a last column: "new", "goes" or empty (the page marks the rows by it).
std::string engine_lists_tsv(const EngineLists& lists, bool with_state = false);
