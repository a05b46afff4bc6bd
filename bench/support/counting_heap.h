// The benchmarks' heap door: the ordinary C heap, counting what the library
// asks of it, and on request moving every block that it reallocates.
#pragma once

#include <cstddef>

namespace qjxml::bench {

// Block requests so far (Allocate and Reallocate, whether a page or the
// heap serves them).
long AllocationRequests();

// Calls into the C heap so far (malloc, realloc, free), pages and moves
// included.
long HeapCalls();

// Bytes the library holds from the C heap now (usable sizes of its live
// blocks), and the most it held since the last ResetPeak.
std::size_t HeapHeld();
std::size_t HeapPeak();
void ResetPeak();

// When on, every reallocation to a non-zero size moves the block (allocate
// new, copy, free old), as a Windows heap may; off by default.
void SetMovingReallocation(bool moving);

}  // namespace qjxml::bench
