// The library's heap door: the ordinary heap, with hooks that do nothing.
#include "platform/heap_door.h"

#include <cstdlib>

namespace qjxml::heap {

void* Obtain(std::size_t size) { return std::malloc(size ? size : 1); }

void* Resize(void* block, std::size_t size) { return std::realloc(block, size ? size : 1); }

void Free(void* block) { std::free(block); }

bool AdmitBlock(bool) { return true; }

void BlockReleased() {}

void BlocksReleased(std::size_t) {}

}  // namespace qjxml::heap
