// Blocks of 8 << k pending points, each size with its own free list.
#include "hull/pending_lists.h"

#include <cstdlib>
#include <cstring>

#include "hull/engine.h"
#include "hull/sanitizer.h"

namespace {

tPendingPoint* FromHeap(uint32_t capacity) {
    void* block = std::malloc(sizeof(tPendingPoint) * capacity);
    if (!block) HullFatal(OUT_OF_MEMORY_MESSAGE);
    return static_cast<tPendingPoint*>(block);
}

#ifdef HULL_ADDRESS_SANITIZER
// Under the address sanitizer a block goes back to the heap at once, so that
// a read after it was given back is caught.
tPendingPoint* NewBlock(uint32_t capacity) { return FromHeap(capacity); }
void GiveBack(tPendingPoint* at, uint32_t) { std::free(at); }
#else
}  // namespace

// A block given back holds the next one of its size in its first bytes.
struct FreeBlock {
    FreeBlock* next;
};

namespace {

static_assert(sizeof(FreeBlock) <= 8 * sizeof(tPendingPoint));

FreeBlock*& FreeListOf(uint32_t capacity) { return hull_engine.pending_blocks.heads[__builtin_ctz(capacity >> 3)]; }

tPendingPoint* NewBlock(uint32_t capacity) {
    FreeBlock*& head = FreeListOf(capacity);
    FreeBlock* b = head;
    if (!b) return FromHeap(capacity);
    head = b->next;
    return reinterpret_cast<tPendingPoint*>(b);
}

void GiveBack(tPendingPoint* at, uint32_t capacity) {
    if (!at) return;
    FreeBlock* b = reinterpret_cast<FreeBlock*>(at);
    FreeBlock*& head = FreeListOf(capacity);
    b->next = head;
    head = b;
}
#endif

}  // namespace

void tPendingList::Grow() {
    const uint32_t grown = capacity ? 2 * capacity : 8;
    tPendingPoint* block = NewBlock(grown);
    if (size) std::memcpy(block, at, sizeof(tPendingPoint) * size);
    GiveBack(at, capacity);
    at = block;
    capacity = grown;
}

void tPendingList::Release() {
    GiveBack(at, capacity);
    *this = tPendingList{};
}

void FreePendingBlocks() {
#ifndef HULL_ADDRESS_SANITIZER
    for (FreeBlock*& head : hull_engine.pending_blocks.heads) {
        while (FreeBlock* b = head) {
            head = b->next;
            std::free(b);
        }
    }
#endif
}
