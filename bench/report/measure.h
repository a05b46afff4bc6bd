// Timing helpers: wall-clock seconds of one call, a settled heap between
// libraries, medians and minima.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include <cstdlib>

namespace qjxml::bench {

// Larger than glibc's per-thread cache serves, smaller than it maps apart.
constexpr std::size_t kSettlingRequest = 4096;

template <class Operation>
double Seconds(Operation&& operation) {
    auto start = std::chrono::steady_clock::now();
    operation();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Settles the C heap, untimed, before a library's turn. glibc defers merging
// freed small blocks until the next request too large for its caches, so
// without this the library that follows one freeing millions of blocks
// (libxml2 frees five million per 16 MB tree) would pay for those frees in
// its own parse. One such request settles them; the memory stays with the
// process, as it would in a host. Through a volatile pointer, since a
// compiler may drop a malloc whose block is freed unused.
inline void SettleHeap() {
    void* volatile block = std::malloc(kSettlingRequest);
    std::free(block);
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline double Fastest(const std::vector<double>& values) {
    return values.empty() ? -1 : *std::min_element(values.begin(), values.end());
}

}  // namespace qjxml::bench
