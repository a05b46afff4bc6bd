// Byte classes and the parsers' scanning loops: one table lookup tells
// whether a byte ends the stretch being scanned. NUL ends every stretch, so
// no loop reads past the text's terminating NUL even when end lies beyond it.
#pragma once

#include "platform/inlining.h"

namespace qjxml::chars {

enum : unsigned char {
    kWhiteSpace = 1 << 0,       // space, tab, line feed, carriage return
    kNameEnd = 1 << 1,          // white space, = ; > ' / " and NUL
    kTextEnd = 1 << 2,          // < & and NUL: ends character data
    kMarkupStart = 1 << 3,      // < and NUL
    kMarkupEnd = 1 << 4,        // > and NUL
    kQuoteOrNul = 1 << 5,       // ' " and NUL: ends the search for a value
    kApostropheValueEnd = 1 << 6,  // ' & and NUL
    kQuoteValueEnd = 1 << 7,       // " & and NUL
};

struct ClassTable {
    unsigned char bits[256];

    constexpr ClassTable() : bits() {
        Mark(" \t\n\r", kWhiteSpace | kNameEnd);
        Mark("=;>'/\"", kNameEnd);
        Mark("<&", kTextEnd);
        Mark("<", kMarkupStart);
        Mark(">", kMarkupEnd);
        Mark("'\"", kQuoteOrNul);
        Mark("'&", kApostropheValueEnd);
        Mark("\"&", kQuoteValueEnd);
        bits[0] = kNameEnd | kTextEnd | kMarkupStart | kMarkupEnd | kQuoteOrNul | kApostropheValueEnd |
                  kQuoteValueEnd;
    }

    constexpr void Mark(const char* bytes, unsigned char bit) {
        for (; *bytes; ++bytes) bits[static_cast<unsigned char>(*bytes)] |= bit;
    }
};

inline constexpr ClassTable kTable{};

inline bool Is(char c, unsigned char mask) { return (kTable.bits[static_cast<unsigned char>(c)] & mask) != 0; }

// Whether c is white space. In a 32-bit build a byte above the space, as
// most bytes looked at are, is told without the table, whose address is
// kept on the stack there; in 64-bit the table is at hand and the extra
// test cost the real files up to 2 % more parse instructions.
QJXML_ALWAYS_INLINE bool IsSpace(char c) {
    if (sizeof(void*) > 4) return Is(c, kWhiteSpace);
    return static_cast<unsigned char>(c) <= ' ' && Is(c, kWhiteSpace);
}

// The first index from `at` on whose byte is in `mask`, or end, a byte at
// a time: for the names of a start tag, mostly a few bytes long, inlined
// where it is called, since the call would cost more than the scan.
QJXML_ALWAYS_INLINE int SkipShortUntil(const char* text, int at, int end, unsigned char mask) {
    while (at < end && !Is(text[at], mask)) ++at;
    return at;
}

// The same, four bytes a step where four are left, inlined where it is
// called: for attribute names, which run a few bytes longer than most tag
// names.
QJXML_ALWAYS_INLINE int SkipFourUntil(const char* text, int at, int end, unsigned char mask) {
    while (end - at >= 4) {
        if (Is(text[at], mask)) return at;
        if (Is(text[at + 1], mask)) return at + 1;
        if (Is(text[at + 2], mask)) return at + 2;
        if (Is(text[at + 3], mask)) return at + 3;
        at += 4;
    }
    return SkipShortUntil(text, at, end, mask);
}

// The same for longer stretches, where the compiler chooses whether to
// inline it.
inline int SkipUntil(const char* text, int at, int end, unsigned char mask) {
    return SkipFourUntil(text, at, end, mask);
}

// The first index from `at` on that is not white space, or end.
inline int SkipSpace(const char* text, int at, int end) {
    while (at < end && Is(text[at], kWhiteSpace)) ++at;
    return at;
}

// The first length bytes of s (length not negative) without the white
// space at their end.
inline int TrimmedLength(const char* s, int length) {
    while (length > 0 && Is(s[length - 1], kWhiteSpace)) --length;
    return length;
}

// Cuts white space off the end of the first length bytes of s in place and
// stores a NUL after what is kept. Returns the new length.
inline int TrimTrailingWhiteSpace(char* s, int length) {
    length = TrimmedLength(s, length);
    s[length] = '\0';
    return length;
}

}  // namespace qjxml::chars
