/*
 * Serves the library's heap requests from malloc, realloc and free and keeps running totals in
 * file-level counters, which the bench functions read. A block's usable size is added once it is
 * obtained and subtracted while it is still live, so both sides agree. The counters take no lock.
 */
#include "support/counting_heap.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/heap_door.h"

namespace {

long requests = 0;
long heapCalls = 0;
std::size_t held = 0;
std::size_t peak = 0;
bool movingReallocation = false;

void Gain(void* block) {
    held += malloc_usable_size(block);
    peak = std::max(peak, held);
}

void Lose(void* block) { held -= malloc_usable_size(block); }

// On failure the old block stays live and counted. The new block is gained before the old is lost,
// so moving 1000 usable bytes to 2000 takes held to 3000 for a moment, and peak may record that.
void* Move(void* block, std::size_t size) {
    void* moved = std::malloc(size);
    ++heapCalls;
    if (!moved) return nullptr;
    Gain(moved);
    if (block) {
        std::memcpy(moved, block, std::min(size, malloc_usable_size(block)));
        Lose(block);
        std::free(block);
        ++heapCalls;
    }
    return moved;
}

}  // namespace

namespace qjxml {

namespace heap {

void* Obtain(std::size_t size) {
    ++heapCalls;
    void* block = std::malloc(size ? size : 1);
    if (block) Gain(block);
    return block;
}

void* Resize(void* block, std::size_t size) {
    if (movingReallocation && size) return Move(block, size);
    // Measured first, since realloc may release the block.
    std::size_t before = block ? malloc_usable_size(block) : 0;
    ++heapCalls;
    void* grown = std::realloc(block, size ? size : 1);
    if (grown) {
        held -= before;
        Gain(grown);
    }
    return grown;
}

void Free(void* block) {
    if (!block) return;
    Lose(block);
    ++heapCalls;
    std::free(block);
}

bool AdmitBlock(bool) {
    ++requests;
    return true;
}

void BlockReleased() {}

void BlocksReleased(std::size_t) {}

}  // namespace heap

namespace bench {

long AllocationRequests() { return requests; }
long HeapCalls() { return heapCalls; }
std::size_t HeapHeld() { return held; }
std::size_t HeapPeak() { return peak; }
void ResetPeak() { peak = held; }
void SetMovingReallocation(bool moving) { movingReallocation = moving; }

}  // namespace bench
}  // namespace qjxml
