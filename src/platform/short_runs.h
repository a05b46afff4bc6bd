// Short runs of bytes, as names and values mostly are, copied and compared
// a word at a time with words that overlap at the end, without a call: a
// call to memcpy or memcmp costs more than the whole run in a 32-bit build.
// A copy of a run longer than 16 bytes steps 16 at a time. Neither reads a
// byte outside the count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/inlining.h"

namespace qjxml {

// From this length on a run is copied by memcpy. 64: runs of 32 to 63 bytes
// (long attribute values) took a call that cost more than the steps; at 128
// the text shape's runs took 4-5 % more parse instructions in both widths.
constexpr std::size_t kLongRun = 64;

// The shortest lengths are tested first, so that a name of a few letters
// takes one branch.
QJXML_ALWAYS_INLINE void CopyRun(char* to, const char* from, std::size_t count) {
    if (count < 4) {
        // One byte, as many names and texts of a letter are, takes one step.
        if (count == 0) return;
        to[0] = from[0];
        if (count == 1) return;
        std::memcpy(to + count - 2, from + count - 2, 2);
    } else if (count < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
    } else if (count <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count < kLongRun) {
        for (std::size_t at = 0; count - at > 16; at += 16) std::memcpy(to + at, from + at, 16);
        std::memcpy(to + count - 16, from + count - 16, 16);
    } else {
        std::memcpy(to, from, count);
    }
}

// Whether the length bytes at a and at b are the same.
QJXML_ALWAYS_INLINE bool SameRun(const char* a, const char* b, std::size_t length) {
    if (length < sizeof(std::uint32_t)) {
        for (std::size_t i = 0; i < length; ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
    auto word = [](const char* at) {
        std::uint32_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    std::size_t last = length - sizeof(std::uint32_t);
    for (std::size_t i = 0; i < last; i += sizeof(std::uint32_t)) {
        if (word(a + i) != word(b + i)) return false;
    }
    return word(a + last) == word(b + last);
}

}  // namespace qjxml
