// The timed life of a tree, in a host's order: parse, write, select, free.
// Libraries take turns in rotating order, one life (or, for short ones, a
// run of lives of at least 50 ms) per library per round.
#pragma once

#include <memory>
#include <vector>

#include "report/libraries.h"

namespace qjxml::bench {

// Seconds per call; -1 where the library lacks the operation.
struct Times {
    double parse = 0, free = 0, write = -1, select = -1;
};

// The median of the rounds for each library, in the order given. Every
// library has been given its document (Prepare) and, when `selects`, its
// query (PrepareSelect).
std::vector<Times> MedianLives(const std::vector<std::unique_ptr<Library>>& libraries, int rounds, bool selects);

}  // namespace qjxml::bench
