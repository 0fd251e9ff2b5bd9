// The lists of points that wait on a face of the conflict graph (see
// conflicts.cpp) and the blocks they are kept in. Shared by the engine's own
// files only.
#pragma once

#include <cstdint>

#include "hull/records.h"

// A point of the conflict graph side by side with its coordinates: passing
// points on reads one array in order rather than records spread over the
// whole vertex list.
struct tPendingPoint {
    tCoord v[3];
    uint32_t id;  // the vertex's entry in the graph's list (engine.conflict)
};

struct tPendingList {
    tPendingPoint* at = nullptr;  // a block of capacity points, NULL while empty
    uint32_t size = 0, capacity = 0;

    void Push(const tPendingPoint& q) {
        if (size == capacity) Grow();
        at[size++] = q;
    }
    // Moves the points to a block twice as large (8 points at first).
    void Grow();
    // Gives the block back and leaves the list empty.
    void Release();
};

// The blocks given back, by size (8, 16, ... points), each holding the next
// one of its size in its first bytes.
struct FreeBlock;
struct PendingBlocks {
    FreeBlock* heads[32] = {};
};

// Frees the blocks given back. Every addition gives back the lists of the
// faces it removes and starts new ones for its cone, so blocks are kept for
// reuse, by size, until the graph is given up or the hull freed.
void FreePendingBlocks();
