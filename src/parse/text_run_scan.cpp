#include "parse/text_run_scan.h"

#include "parse/char_classes.h"
#include "platform/lowest_bit.h"
#include "platform/simd.h"

namespace qjxml {

namespace {

#if QJXML_HAS_SSE2

constexpr int kBlock = 16;

// The index up to which the bytes from `at` hold no NUL, looking further
// when less than a block is known.
int NulFreeUntil(ParseRange& range, int at) {
    if (range.nulFree - at >= kBlock) return range.nulFree;
    int from = range.nulFree > at ? range.nulFree : at;
    if (from >= range.end) return range.end;
    int count = range.end - from < kNulLookAhead ? range.end - from : kNulLookAhead;
    range.nulFree = from + NulFreeBytes(range.text + from, count);
    return range.nulFree;
}

// Blocks of sixteen bytes up to the NUL or end; the first "<" or "&" in
// them, or where fewer than a block are left.
int SkipTextBlocks(ParseRange& range, int at) {
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i amp = _mm_set1_epi8('&');
    for (;;) {
        int limit = NulFreeUntil(range, at);
        while (limit - at >= kBlock) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(range.text + at));
            int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lt), _mm_cmpeq_epi8(bytes, amp)));
            if (hits) return at + LowestSetBit(hits);
            at += kBlock;
        }
        if (limit >= range.end || range.text[limit] == '\0') return at;
    }
}

#else

int SkipTextBlocks(ParseRange&, int at) { return at; }

#endif

}  // namespace

int SkipTextRun(ParseRange& range, int at) {
    at = SkipTextBlocks(range, at);
    return chars::SkipUntil(range.text, at, range.end, chars::kTextEnd);
}

}  // namespace qjxml
