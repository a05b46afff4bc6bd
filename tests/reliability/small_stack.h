// Runs a function to its end on a new thread whose stack is 1 MB, what a
// thread of a 32-bit Windows host gets: a walk that recurses once per level
// of a deep tree overflows it and brings the process down.
#pragma once

#include <functional>

namespace reliability {

constexpr unsigned kSmallStack = 1u << 20;

// False when the thread could not be started.
bool RunOnSmallStack(const std::function<void()>& work);

}  // namespace reliability
