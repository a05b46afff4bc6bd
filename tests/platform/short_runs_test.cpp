#include "platform/short_runs.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace {

// Every length through each way a run is copied (one byte, overlapping
// words of 2, 4, 8 and 16 bytes, memcpy), from a heap block of exactly that
// many bytes, so that a read past the run shows under the sanitizers.
constexpr std::size_t kLongest = 2 * qjxml::kLongRun + 3;

std::unique_ptr<char[]> RunOf(std::size_t length, char first) {
    std::unique_ptr<char[]> run(new char[length ? length : 1]);
    for (std::size_t i = 0; i < length; ++i) run[i] = static_cast<char>(first + i % 61);
    return run;
}

// The run lands byte for byte, and not a byte around it changes.
TEST(ShortRuns, ACopyWritesTheRunAndNothingAroundIt) {
    constexpr std::size_t kGuard = 16;
    for (std::size_t length = 0; length <= kLongest; ++length) {
        std::unique_ptr<char[]> from = RunOf(length, 'A');
        std::vector<char> to(length + 2 * kGuard, '#');
        qjxml::CopyRun(to.data() + kGuard, from.get(), length);
        for (std::size_t i = 0; i < to.size(); ++i) {
            bool inRun = i >= kGuard && i < kGuard + length;
            char expected = inRun ? from[i - kGuard] : '#';
            ASSERT_EQ(to[i], expected) << "length " << length << ", byte " << i;
        }
    }
}

// Equal runs compare equal; a difference at the first, a middle or the last
// byte is seen.
TEST(ShortRuns, ACompareSeesADifferenceAnywhere) {
    for (std::size_t length = 0; length <= kLongest; ++length) {
        std::unique_ptr<char[]> a = RunOf(length, 'a');
        std::unique_ptr<char[]> b = RunOf(length, 'a');
        ASSERT_TRUE(qjxml::SameRun(a.get(), b.get(), length)) << length;
        if (length == 0) continue;
        for (std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
            b[at] ^= 1;
            EXPECT_FALSE(qjxml::SameRun(a.get(), b.get(), length)) << "length " << length << ", byte " << at;
            b[at] ^= 1;
        }
    }
}

}  // namespace
