// The timed life of a tree, in a host's order: parse, write, select, free.
// Libraries take turns in rotating order, one life (or, for short ones, a
// run of lives of at least 50 ms) per library per round.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/libraries.h"

namespace qjxml::bench {

// Seconds per call; -1 where the library lacks the operation.
struct Times {
    double parse = 0, free = 0, write = -1, select = -1;
};

// Each operation's median over the rounds, and its fastest round: on a shared
// machine the rounds fall into modes up to 2x apart, so a median of few
// rounds may land in either, while the fastest repeats within a few percent.
struct Lives {
    Times median, fastest;
};

// The lives of each library, in the order given. Every library has been
// given its document (Prepare) and, when `selects`, its query (PrepareSelect).
std::vector<Lives> TimeLives(const std::vector<std::unique_ptr<Library>>& libraries, int rounds, bool selects);

// What one untimed life of the tree shows: the heap it holds after the parse,
// the most during it, the heap calls of parse and free, the bytes written
// and the elements selected.
struct Footprint {
    long long held = 0, peak = 0;
    long calls = 0;
    std::size_t written = 0, listed = 0;
};

// The "lifecycle" line of results, which render.py reads.
std::vector<std::string> LifecycleLine(const std::string& label, const Library& library, const Lives& lives,
                                       const Footprint& f);

}  // namespace qjxml::bench
