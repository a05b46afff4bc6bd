// The whole process's C heap, counted: malloc, calloc, realloc, free and the
// aligned forms are replaced by wrappers around glibc's own, so that a peer
// library's blocks are counted as the library's own are. Counting is off
// until Start, so timed runs pay only one test per call.
#pragma once

#include <cstddef>

namespace qjxml::bench::process_heap {

// Starts counting from zero: bytes are the usable sizes of the blocks
// obtained since (blocks obtained before and released since count as
// negative).
void Start();
void Stop();

long long Held();
long long Peak();
long Calls();

}  // namespace qjxml::bench::process_heap
