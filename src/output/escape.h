// Escaping of values and texts on output through the entity table: "&", "<",
// ">", the double quote and "'" become "&amp;", "&lt;", "&gt;", "&quot;" and
// "&apos;"; every other byte, NUL included, is copied as it is. Short runs,
// the most of names, values and texts, are handled here inline, one byte at a
// time through the tables; longer ones 16 bytes at a time in escape.cpp.
#pragma once

#include <cstring>

namespace qjxml {

// The bytes stand in the table itself, eight to a slot, so that a reference
// is copied from where its slot is found.
struct Reference {
    char text[7];
    unsigned char length;
};

// Slot 0 stands for every byte that is written as it is.
inline constexpr Reference kReferences[] = {
    {"", 1}, {"&amp;", 5}, {"&lt;", 4}, {"&gt;", 4}, {"&quot;", 6}, {"&apos;", 6},
};

// Indexed by byte: its slot in kReferences, and how many bytes its
// reference adds.
struct EscapeTables {
    unsigned char slot[256];
    unsigned char growth[256];

    constexpr EscapeTables() : slot(), growth() {
        const unsigned char escaped[] = {'&', '<', '>', '"', '\''};
        for (int i = 0; i < 5; ++i) {
            slot[escaped[i]] = static_cast<unsigned char>(i + 1);
            growth[escaped[i]] = static_cast<unsigned char>(kReferences[i + 1].length - 1);
        }
    }
};

inline constexpr EscapeTables kEscapeTables;

// Below this many bytes a run is done byte by byte.
constexpr int kShortRun = 16;

long long LongEscapedLength(const unsigned char* source, int length);
char* PutLongEscaped(char* out, const unsigned char* source, int length);

// Every reference is 4 to 6 bytes long: two overlapping copies of 4 bytes
// store it without a call.
inline char* PutReference(char* out, const Reference& reference) {
    const int tail = reference.length - 4;
    std::memcpy(out, reference.text, 4);
    std::memcpy(out + tail, reference.text + tail, 4);
    return out + reference.length;
}

// The byte tables alone, a byte at a time: short runs, the tail of a long
// run that holds an escaped byte, and every run where the processor has no
// SSE2. Nothing for length <= 0.
inline long long TableEscapedLength(const unsigned char* source, int length) {
    long long total = length > 0 ? length : 0;
    for (int i = 0; i < length; ++i) total += kEscapeTables.growth[source[i]];
    return total;
}

inline char* PutTableEscaped(char* out, const unsigned char* source, int length) {
    for (int i = 0; i < length; ++i) {
        unsigned char slot = kEscapeTables.slot[source[i]];
        if (slot)
            out = PutReference(out, kReferences[slot]);
        else
            *out++ = static_cast<char>(source[i]);
    }
    return out;
}

// The escaped length of length bytes of source, summed in 64 bits so that
// no length overflows (six times INT_MAX still fits). 0 for length <= 0.
inline long long EscapedLength(const char* source, int length) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(source);
    if (length >= kShortRun) return LongEscapedLength(bytes, length);
    return TableEscapedLength(bytes, length);
}

// Stores the escaped form of length bytes of source at out and returns the
// byte after it. Nothing for length <= 0.
inline char* PutEscaped(char* out, const char* source, int length) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(source);
    if (length >= kShortRun) return PutLongEscaped(out, bytes, length);
    return PutTableEscaped(out, bytes, length);
}

}  // namespace qjxml
