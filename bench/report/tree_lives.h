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

using Libraries = std::vector<std::unique_ptr<Library>>;

// The lives of each library, in the order given. Every library has been
// given its document (Prepare) and, when `selects`, its query (PrepareSelect).
std::vector<Lives> TimeLives(const Libraries& libraries, int rounds, bool selects);

// One untimed life of each library, so that the next round finds the heap
// as the same document's lives leave it, not as another document's do.
void Rehearse(const Libraries& libraries, bool selects);

// The rounds of one document's lives, for a caller that times other
// documents between them, so that a stretch of the machine's slow mode
// reaches the rounds of every document alike.
class LifeRounds {
public:
    // The libraries hold the document and query, as for TimeLives; short
    // lives are calibrated here.
    LifeRounds(const Libraries& libraries, bool selects);
    // One round, the order rotated by one place from the last. The
    // libraries hold the same document and query again.
    void Round(const Libraries& libraries);
    std::vector<Lives> Results() const;

private:
    struct Series {
        std::vector<double> parse, free, write, select;
        void Add(const Times& t);
        Times Medians() const;
        Times Minima() const;
    };
    bool selects_;
    int rounds_ = 0;
    std::vector<int> repeats_;
    std::vector<Series> series_;
};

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
