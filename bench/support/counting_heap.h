// The benchmarks' heap door: the ordinary heap, counting requests.
#pragma once

namespace qjxml::bench {

// Requests that obtained memory so far (Allocate, and Reallocate to a
// non-zero size).
long AllocationRequests();

}  // namespace qjxml::bench
