#include "parse/text_run_scan.h"

#include "parse/char_classes.h"
#include "platform/lowest_bit.h"
#include "platform/simd.h"

namespace qjxml {

namespace {

#if QJXML_HAS_SSE2

constexpr int kBlock = 16;

// Blocks of sixteen bytes before limit; the first "<", or "&" when asked
// for, in them, or where fewer than a block are left (hit false).
template <bool kAmpersand>
int SkipTextBlocks(const char* text, int at, int limit, bool& hit) {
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

#else

template <bool kAmpersand>
int SkipTextBlocks(const char*, int at, int, bool&) { return at; }

#endif

}  // namespace

// Most runs end in their first block: the byte scan is then not called.
int SkipTextRun(const char* text, int at, int limit) {
    bool found = false;
    at = SkipTextBlocks<true>(text, at, limit, found);
    return found ? at : chars::SkipUntil(text, at, limit, chars::kTextEnd);
}

int SkipToMarkup(const char* text, int at, int limit) {
    bool found = false;
    at = SkipTextBlocks<false>(text, at, limit, found);
    return found ? at : chars::SkipUntil(text, at, limit, chars::kMarkupStart);
}

}  // namespace qjxml
