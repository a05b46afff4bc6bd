// The raw heap under platform/memory, and the two hooks every block request
// and release passes. The library links platform/heap_door.cpp (the ordinary
// heap, hooks that do nothing); the tests and the benchmarks link their own,
// which count and can fail requests.
#pragma once

#include <cstddef>

namespace qjxml::heap {

// The ordinary heap in its non-throwing form: null when memory runs out.
void* Obtain(std::size_t size);
void* Resize(void* block, std::size_t size);
void Free(void* block);

// Called before every block request (an allocation or a reallocation, from
// a page or from the heap); false fails the request. fresh: the request
// makes a new block rather than resizing one.
bool AdmitBlock(bool fresh);

// Called once for every block released, and once to take back an admitted
// fresh block for which no memory could be had.
void BlockReleased();

// Called once for many blocks released together, with their number: a tree
// whose pages go back to the heap whole.
void BlocksReleased(std::size_t count);

}  // namespace qjxml::heap
