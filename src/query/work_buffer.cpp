/*
 * Serves scratch bytes from the in-place array when they fit, otherwise from a
 * released-on-destruction heap block.
 */
#include "query/work_buffer.h"

#include "platform/memory.h"

namespace qjxml {

WorkBuffer::~WorkBuffer() { qjxml::Release(block); }

char* WorkBuffer::Reserve(std::size_t size) {
    if (size <= sizeof inPlace) return inPlace;
    block = static_cast<char*>(qjxml::Allocate(size));
    return block;
}

}  // namespace qjxml
