// The command-line tool checks conditions before they reach the library; it
// must never pass one that the library refuses.
#pragma once

#include <string>

namespace query_fuzz {

// Aborts when the tool accepts condition, for --where or for --filter, and
// the library cannot split it.
void CheckToolAcceptsOnlyWhatSplits(const std::string& condition);

}  // namespace query_fuzz
