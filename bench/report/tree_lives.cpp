/*
 * Times whole tree lives and reduces them to statistics per operation. Sample averages a run of
 * lives of one library. LifeRounds fixes a repeat count for each library when it is built, stores
 * one Sample per library in each Round, and Results turns the stored series into medians and
 * minima.
 */
#include "report/tree_lives.h"

#include <algorithm>
#include <cmath>

#include "report/measure.h"
#include "report/sections.h"

namespace qjxml::bench {
namespace {

constexpr double kSampleSeconds = 0.05;            // short lives repeat to at least this per round
constexpr std::size_t kUncalibrated = 16u << 20;  // documents this large live once per round

// The mean over `repeats` lives.
Times Sample(Library& library, int repeats, bool selects) {
    Times t;
    // Raising the default of -1 to 0 switches an operation on; the loop below tests for that.
    if (library.Writes()) t.write = 0;
    if (library.Selects() && selects) t.select = 0;
    SettleHeap();
    for (int i = 0; i < repeats; ++i) {
        library.Refresh();
        t.parse += Seconds([&] { library.Parse(); });
        if (t.write >= 0) t.write += Seconds([&] { library.Write(); });
        if (t.select >= 0) t.select += Seconds([&] { library.Select(); });
        t.free += Seconds([&] { library.Free(); });
    }
    // Skips the -1 of an operation not run, which 4 repeats would otherwise turn into -0.25.
    for (double* value : {&t.parse, &t.free, &t.write, &t.select})
        if (*value > 0) *value /= repeats;
    return t;
}

int Repeats(Library& library, bool selects) {
    if (library.Document().size() >= kUncalibrated) return 1;
    Times once = Sample(library, 1, selects);
    // An absent operation counts as 0 here, since its -1 would take a whole second off the sum.
    double seconds = once.parse + once.free + std::max(once.write, 0.0) + std::max(once.select, 0.0);
    // A life of 3 ms gives ceil(0.05 / 0.003) = 17 repeats. The floor of 1e-7 avoids dividing by
    // zero, and the clamp then holds the count at 100000.
    return static_cast<int>(std::clamp(std::ceil(kSampleSeconds / std::max(seconds, 1e-7)), 1.0, 100000.0));
}

}  // namespace

std::vector<Lives> TimeLives(const Libraries& libraries, int rounds, bool selects) {
    LifeRounds lives(libraries, selects);
    for (int round = 0; round < rounds; ++round) lives.Round(libraries);
    return lives.Results();
}

void Rehearse(const Libraries& libraries, bool selects) {
    for (auto& library : libraries) Sample(*library, 1, selects);
}

LifeRounds::LifeRounds(const Libraries& libraries, bool selects) : selects_(selects), series_(libraries.size()) {
    for (auto& library : libraries) repeats_.push_back(Repeats(*library, selects));
}

void LifeRounds::Round(const Libraries& libraries) {
    for (std::size_t turn = 0; turn < libraries.size(); ++turn) {
        // With three libraries, round 1 runs them in the order 1, 2, 0. Results are filed under
        // the library's index, not its turn, so a series never mixes libraries.
        std::size_t which = (turn + static_cast<std::size_t>(rounds_)) % libraries.size();
        series_[which].Add(Sample(*libraries[which], repeats_[which], selects_));
    }
    ++rounds_;
}

std::vector<Lives> LifeRounds::Results() const {
    std::vector<Lives> lives;
    for (const Series& s : series_) lives.push_back({s.Medians(), s.Minima()});
    return lives;
}

void LifeRounds::Series::Add(const Times& t) {
    parse.push_back(t.parse);
    free.push_back(t.free);
    write.push_back(t.write);
    select.push_back(t.select);
}

// Each operation is reduced on its own, so the four values may come from different rounds.
Times LifeRounds::Series::Medians() const { return {Median(parse), Median(free), Median(write), Median(select)}; }

Times LifeRounds::Series::Minima() const { return {Fastest(parse), Fastest(free), Fastest(write), Fastest(select)}; }

// Fields are told apart by position alone: medians, footprint, tree flag, then fastest times. One
// inserted midway shifts all that follow.
std::vector<std::string> LifecycleLine(const std::string& label, const Library& library, const Lives& lives,
                                       const Footprint& f) {
    const Times& t = lives.median;
    const Times& fastest = lives.fastest;
    return {"lifecycle", label, library.Name(), std::to_string(library.Document().size()), Number(t.parse),
            Number(t.free), Number(t.write), Number(t.select), std::to_string(f.held), std::to_string(f.peak),
            std::to_string(f.calls), std::to_string(f.written), std::to_string(f.listed),
            library.BuildsTree() ? "tree" : "no-tree", Number(fastest.parse), Number(fastest.free),
            Number(fastest.write), Number(fastest.select)};
}

}  // namespace qjxml::bench
