// The scan over a run of character data, the bulk of most documents.
#pragma once

#include "parse/char_classes.h"
#include "platform/inlining.h"
#include "platform/lowest_bit.h"
#include "platform/simd.h"

namespace qjxml {

namespace text_run {

#if QJXML_HAS_SSE2

constexpr int kBlock = 16;

// Blocks of sixteen bytes before limit; the first "<", or "&" when asked
// for, in them, or where fewer than a block are left (hit false).
template <bool kAmpersand>
QJXML_ALWAYS_INLINE int SkipTextBlocks(const char* text, int at, int limit, bool& hit) {
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i amp = _mm_set1_epi8('&');
    while (limit - at >= kBlock) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        __m128i found = _mm_cmpeq_epi8(bytes, lt);
        if (kAmpersand) found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, amp));
        int hits = _mm_movemask_epi8(found);
        if (hits) {
            hit = true;
            return at + LowestSetBit(hits);
        }
        at += kBlock;
    }
    return at;
}

// Blocks of sixteen spaces before limit: where the first byte that is no
// space stands (hit true), or where fewer than a block are left.
QJXML_ALWAYS_INLINE int SkipSpaceBlocks(const char* text, int at, int limit, bool& hit) {
    const __m128i space = _mm_set1_epi8(' ');
    while (limit - at >= kBlock) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        int others = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, space)) ^ 0xFFFF;
        if (others) {
            hit = true;
            return at + LowestSetBit(others);
        }
        at += kBlock;
    }
    return at;
}

#else

template <bool kAmpersand>
QJXML_ALWAYS_INLINE int SkipTextBlocks(const char*, int at, int, bool&) { return at; }

QJXML_ALWAYS_INLINE int SkipSpaceBlocks(const char*, int at, int, bool&) { return at; }

#endif

}  // namespace text_run

// The first index from `at` whose byte is "<" or "&", or limit. The bytes
// before limit must hold no NUL: where the processor has SSE2 the scan reads
// sixteen of them at a time. Most runs end in their first block: the byte
// scan is then not called.
QJXML_ALWAYS_INLINE int SkipTextRun(const char* text, int at, int limit) {
    bool hit = false;
    at = text_run::SkipTextBlocks<true>(text, at, limit, hit);
    return hit ? at : chars::SkipUntil(text, at, limit, chars::kTextEnd);
}

// The first index from `at` that is not white space, or limit. The bytes
// before limit must hold no NUL: an indent's spaces are passed over sixteen
// at a time where the processor has SSE2. Most indents end in their first
// block on a "<", which then takes no look up the table of white space.
QJXML_ALWAYS_INLINE int SkipIndent(const char* text, int at, int limit) {
    bool hit = false;
    at = text_run::SkipSpaceBlocks(text, at, limit, hit);
    if (hit && text[at] == '<') return at;
    return chars::SkipSpace(text, at, limit);
}

// The same for "<" alone: where a run of character data that holds
// references ends, at the latest.
QJXML_ALWAYS_INLINE int SkipToMarkup(const char* text, int at, int limit) {
    bool hit = false;
    at = text_run::SkipTextBlocks<false>(text, at, limit, hit);
    return hit ? at : chars::SkipUntil(text, at, limit, chars::kMarkupStart);
}

}  // namespace qjxml
