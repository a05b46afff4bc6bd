// Scratch bytes that live for one call: on the stack when they fit, in a
// heap block otherwise, released when the buffer goes out of scope.
#pragma once

#include <cstddef>

namespace qjxml {

class WorkBuffer {
public:
    WorkBuffer() = default;
    ~WorkBuffer();
    WorkBuffer(const WorkBuffer&) = delete;
    WorkBuffer& operator=(const WorkBuffer&) = delete;

    // Room for size bytes; null when memory runs out. Reserve once per buffer.
    char* Reserve(std::size_t size);

private:
    char inPlace[128];
    char* block = nullptr;
};

}  // namespace qjxml
