#include <climits>
#include <cstring>

#include "output/escape.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define QJXML_ESCAPE_SSE2 1
#include <emmintrin.h>
#if defined(_MSC_VER)
#include <intrin.h>
#endif
#endif

namespace qjxml {

namespace {

#if QJXML_ESCAPE_SSE2

// Sixteen bytes at a time where the processor has SSE2; the byte tables
// finish what is left.
constexpr int kBlock = 16;

struct SpecialBlock {
    __m128i amp, lt, gt, quot, apos;

    explicit SpecialBlock(const unsigned char* at) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        amp = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&'));
        lt = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('<'));
        gt = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>'));
        quot = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'));
        apos = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\''));
    }

    // One bit per byte, set for the special ones.
    int Mask() const {
        return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(amp, lt), _mm_or_si128(_mm_or_si128(gt, quot), apos)));
    }

    // The growth of each byte, summed into the two halves.
    __m128i Growth() const {
        __m128i four = _mm_and_si128(amp, _mm_set1_epi8(4));
        __m128i three = _mm_and_si128(_mm_or_si128(lt, gt), _mm_set1_epi8(3));
        __m128i five = _mm_and_si128(_mm_or_si128(quot, apos), _mm_set1_epi8(5));
        return _mm_sad_epu8(_mm_or_si128(_mm_or_si128(four, three), five), _mm_setzero_si128());
    }
};

int FirstSetBit(int mask) {
#if defined(_MSC_VER)
    unsigned long index;
    _BitScanForward(&index, static_cast<unsigned long>(mask));
    return static_cast<int>(index);
#else
    return __builtin_ctz(static_cast<unsigned int>(mask));
#endif
}

unsigned long long BlockGrowth(const unsigned char*& source, const unsigned char* end) {
    __m128i sums = _mm_setzero_si128();
    for (; end - source >= kBlock; source += kBlock) sums = _mm_add_epi64(sums, SpecialBlock(source).Growth());
    unsigned long long halves[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(halves), sums);
    return halves[0] + halves[1];
}

// Moves from to the first special byte of the blocks, or past the last
// whole block.
void SkipPlainBlocks(const unsigned char*& from, const unsigned char* end) {
    for (; end - from >= kBlock; from += kBlock) {
        int mask = SpecialBlock(from).Mask();
        if (mask) {
            from += FirstSetBit(mask);
            return;
        }
    }
}

#else

unsigned long long BlockGrowth(const unsigned char*&, const unsigned char*) { return 0; }
void SkipPlainBlocks(const unsigned char*&, const unsigned char*) {}

#endif

// The end of the run of plain bytes that starts at from.
const unsigned char* PlainRunEnd(const unsigned char* from, const unsigned char* end) {
    SkipPlainBlocks(from, end);
    while (from < end && !kEscapeTables.slot[*from]) ++from;
    return from;
}

}  // namespace

long long LongEscapedLength(const unsigned char* source, int length) {
    const unsigned char* const end = source + length;
    unsigned long long total = static_cast<unsigned long long>(length) + BlockGrowth(source, end);
    for (; source < end; ++source) total += kEscapeTables.growth[*source];
    return static_cast<long long>(total);
}

// Copies each run of plain bytes at once and each special byte as its
// reference, through a local cursor that no store into the destination can
// alias.
char* PutLongEscaped(char* out, const unsigned char* source, int length) {
    const unsigned char* const end = source + length;
    while (source < end) {
        const unsigned char* runEnd = PlainRunEnd(source, end);
        std::memcpy(out, source, static_cast<std::size_t>(runEnd - source));
        out += runEnd - source;
        if (runEnd == end) break;
        out = PutReference(out, kReferences[kEscapeTables.slot[*runEnd]]);
        source = runEnd + 1;
    }
    return out;
}

}  // namespace qjxml
