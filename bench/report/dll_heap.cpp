// The DLL keeps its own heap door, the C runtime's, which the report cannot
// replace: only the ordinary heap is measured there.
#include "support/counting_heap.h"

namespace qjxml::bench {

void SetMovingReallocation(bool) {}

}  // namespace qjxml::bench
