#include "platform/memory.h"

#include <cstdlib>

namespace qjxml {

void* Allocate(std::size_t size) { return std::malloc(size ? size : 1); }

void* Reallocate(void* block, std::size_t size) { return std::realloc(block, size ? size : 1); }

void Release(void* block) { std::free(block); }

}  // namespace qjxml
