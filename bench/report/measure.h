// Timing helpers: wall-clock seconds of one call, and medians.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace qjxml::bench {

template <class Operation>
double Seconds(Operation&& operation) {
    auto start = std::chrono::steady_clock::now();
    operation();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace qjxml::bench
