// The construction of the hull as a history of visits: which faces each
// point saw, where its horizon ran and which cone faces it added. Recorded
// once while the engine builds the hull, so that the step screen can show
// any moment of it, forwards or backwards, without building again.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

struct RecordedPoint {
    int16_t x, y, z;
};

// Every face the construction made. A face belongs to the hull from the
// visit that made it (0 for the double triangle) up to the visit whose point
// saw it; the clean-up of that visit removes it.
struct RecordedFace {
    RecordedPoint corner[3];
    int born;
    int died;  // NEVER when the face is on the finished hull
};

struct RecordedSegment {
    RecordedPoint a, b;
};

// One point that ConstructHull visited, in the order of the visits.
struct RecordedVisit {
    RecordedPoint point;
    int16_t vnum;
    int seen;           // faces the point saw
    int added;          // cone faces made on its horizon
    int horizon_first;  // its horizon edges: horizon[horizon_first ...]
    int vertices, edges, faces;  // the hull after the visit's clean-up
};

struct ConstructionRecord {
    static constexpr int NEVER = INT_MAX;
    std::vector<RecordedFace> faces;
    std::vector<RecordedVisit> visits;  // visits[k - 1] is visit k
    std::vector<RecordedSegment> horizon;
};

// Runs ConstructHull on the double triangle in the lists and records it.
// The lists end exactly as ConstructHull alone leaves them.
ConstructionRecord record_construction();

// One line per visit: k, vnum, x, y, z, seen, added, vertices, edges, faces,
// tab-separated, under a header line.
std::string steps_tsv(const ConstructionRecord& record);
