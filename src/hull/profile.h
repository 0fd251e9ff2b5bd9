// What the construction of the current hull spent finding the faces each
// point sees, apart from the lists' own work, for the benchmark. The engine
// reads no clock of its own: a caller that wants the time hands one in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

struct FindingStats {
    uint64_t finding_time = 0;     // time spent finding, in the clock's units
    uint64_t hand_overs = 0;       // points the conflict graph passed on
    uint64_t hand_over_tests = 0;  // their plane tests
    uint64_t walks = 0;            // points looked up by the walk, whether or not it had to step
    uint64_t walk_steps = 0;       // faces those walks stood on
    uint64_t walk_fallbacks = 0;   // walks that left it to the plane table
    uint64_t faces_made = 0;       // cone faces made
    uint64_t placed = 0;           // points the graph placed on a face they see
    bool graph_given_up = false;   // the conflict graph was given up
    std::size_t graph_faces = 0;   // the hull's faces when the graph was built, 0 if never
    bool graph_postponed = false;  // the graph waited for a larger hull
};

// A monotonic clock in any unit, or NULL (the default) to time nothing.
void SetFindingClock(uint64_t (*clock)());

// The figures since the current hull was started (DoubleTriangle).
FindingStats CurrentFindingStats();

// When the conflict graph is given up for the walk: judged over each window
// of give_up_window additions, from their own work alone, never from totals
// that grow with the set. Points spread over the hull's faces as a shuffled
// order spreads them are passed on about as often as the faces they hold are
// removed: an addition that removes s of F faces passes on about held * s / F
// of the held points. The graph is given up once a window's plane tests
// outnumber give_up_share times that expectation and the faces made and
// removed, past give_up_slack. In a shuffled order they stay within a few
// times; in loop order, where every addition rebuilds the front that the
// points to come all hold, they reach hundreds of times. Tests and the
// benchmark change it to try either way.
struct SearchPolicy {
    // From this many faces on, keeping the conflict graph (or walking)
    // costs less than walking the plane table for every point.
    std::size_t graph_faces = 256;
    uint64_t give_up_share = 6;
    uint64_t give_up_slack = 1 << 13;
    uint32_t give_up_window = 64;
    // With more points than graph_points_per_face for each of them, the
    // graph waits for a larger hull, up to four times as many faces:
    // placing the points costs in proportion to their number, and a larger
    // hull leaves fewer of them outside, to be passed on again and again.
    std::size_t graph_points_per_face = 1024;
    std::size_t GraphFaces(std::size_t points) const {
        return std::clamp(points / graph_points_per_face, graph_faces, 4 * graph_faces);
    }
    // When the points looked up as the hull reaches GraphFaces lie mostly
    // outside it (fewer than postpone_inside of the last 32 inside), the
    // graph would pass each of them on again and again while the hull is
    // small, where the plane table finds their faces soon: the graph then
    // waits for postpone_factor times as many faces, or until most of the
    // points looked up lie inside, and places the points through the
    // direction grid. If by then fewer points are left than the hull has
    // faces, the plane table serves to the end. Points that come in order
    // (three in four of the last 32 seeing the last addition's cone while
    // the graph waits) are found by the walk instead, with no graph.
    int postpone_inside = 8;
    std::size_t postpone_factor = 8;
};
