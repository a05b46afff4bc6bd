#include "output/escape.h"

#include "platform/inlining.h"
#include "platform/lowest_bit.h"
#include "platform/simd.h"

namespace qjxml {

#if QJXML_HAS_SSE2

namespace {

// Sixteen bytes at a time where the processor has SSE2.
constexpr int kBlock = 16;

// The bytes that may be escaped, by two comparisons: the double quote
// (0x22), "&" (0x26) and "'" (0x27) are among the bytes that give 0x27 with
// bits 0 and 2 set, "<" (0x3C) and ">" (0x3E) are the bytes that give 0x3E
// with bit 1 set. The one other byte found, "#" (0x23), is rare in texts;
// the writer copies it as it is when its slot says so.
struct CandidateBlock {
    __m128i bytes;

    explicit CandidateBlock(const unsigned char* at) : bytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))) {}

    // One bit per byte, set for the candidates.
    int Mask() const {
        const __m128i quotAmpApos = _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(0x05)), _mm_set1_epi8('\''));
        const __m128i ltOrGt = _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(0x02)), _mm_set1_epi8('>'));
        return _mm_movemask_epi8(_mm_or_si128(quotAmpApos, ltOrGt));
    }
};

// The escaped bytes of up to 255 blocks counted in bytes, a class a counter,
// each counter weighed by the growth of its class when they are summed:
// 4 for "&" and "'" and 1 more for "'", 3 for "<" and ">", 5 for the quote.
// The counters add the comparisons' 0xFF, so they hold the counts negated:
// an addition, which commutes, lets the compiler keep each counter in its
// register without the copies that a subtraction costs it.
struct EscapedCounts {
    __m128i ampOrApos, apos, ltOrGt, quot;
};

constexpr int kMostBlocks = 255;

// The sums of the negated counts in each half.
__m128i ByteSums(__m128i negated) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_sad_epu8(_mm_sub_epi8(zero, negated), zero);
}

unsigned long long GrowthOf(const EscapedCounts& counts) {
    const __m128i ltOrGt = ByteSums(counts.ltOrGt), quot = ByteSums(counts.quot);
    __m128i sums = _mm_add_epi64(_mm_slli_epi64(ByteSums(counts.ampOrApos), 2), ByteSums(counts.apos));
    sums = _mm_add_epi64(sums, _mm_add_epi64(_mm_slli_epi64(ltOrGt, 1), ltOrGt));
    sums = _mm_add_epi64(sums, _mm_add_epi64(_mm_slli_epi64(quot, 2), quot));
    unsigned long long halves[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(halves), sums);
    return halves[0] + halves[1];
}

// The escaped bytes of one block by class, 0xFF where a byte is of it.
struct EscapedClasses {
    // The four comparisons, each against a constant loaded once per scan.
    struct Comparisons {
        __m128i one = _mm_set1_epi8(0x01), two = _mm_set1_epi8(0x02);
        __m128i apos = _mm_set1_epi8('\''), gt = _mm_set1_epi8('>'), quot = _mm_set1_epi8('"');
    };

    QJXML_ALWAYS_INLINE EscapedClasses(__m128i bytes, const Comparisons& with)
        : ampOrApos(_mm_cmpeq_epi8(_mm_or_si128(bytes, with.one), with.apos)),
          apos(_mm_cmpeq_epi8(bytes, with.apos)),
          ltOrGt(_mm_cmpeq_epi8(_mm_or_si128(bytes, with.two), with.gt)),
          quot(_mm_cmpeq_epi8(bytes, with.quot)) {}

    __m128i ampOrApos, apos, ltOrGt, quot;
};

// The comparisons of blocks added into four counters.
struct BlockCounter {
    EscapedClasses::Comparisons with;

    // The bytes of the block at at where keep is 0xFF.
    QJXML_ALWAYS_INLINE void Add(EscapedCounts& counts, const unsigned char* at, __m128i keep) const {
        const EscapedClasses classes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), with);
        counts.ampOrApos = _mm_add_epi8(_mm_and_si128(classes.ampOrApos, keep), counts.ampOrApos);
        counts.ltOrGt = _mm_add_epi8(_mm_and_si128(classes.ltOrGt, keep), counts.ltOrGt);
        counts.quot = _mm_add_epi8(_mm_and_si128(classes.quot, keep), counts.quot);
        counts.apos = _mm_add_epi8(_mm_and_si128(classes.apos, keep), counts.apos);
    }

    QJXML_ALWAYS_INLINE void Add(EscapedCounts& counts, const unsigned char* at) const {
        Add(counts, at, _mm_set1_epi8(-1));
    }

    // Four blocks a pass: the compiler copies each counter back into its
    // register once a pass of the loop.
    void AddBlocks(EscapedCounts& counts, const unsigned char* source, long long blocks) const {
        const unsigned char* const end = source + blocks * kBlock;
        for (; end - source >= 4 * kBlock; source += 4 * kBlock) {
            Add(counts, source);
            Add(counts, source + kBlock);
            Add(counts, source + 2 * kBlock);
            Add(counts, source + 3 * kBlock);
        }
        for (; source != end; source += kBlock) Add(counts, source);
    }
};

EscapedCounts NoCounts() { return {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()}; }

// Sixteen bytes of 0 and then sixteen of 0xFF: the sixteen from offset n on
// keep the last n bytes of a block.
constexpr unsigned char kLastBytes[2 * kBlock] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};

}  // namespace

// The last block is the one that ends with the run, with the bytes that
// earlier blocks counted masked off; it shares the counters of the last
// round, which leaves a block of room for it.
long long LongEscapedLength(const unsigned char* source, int length) {
    const unsigned char* const end = source + length;
    const BlockCounter counter;
    unsigned long long growth = 0;
    EscapedCounts counts = NoCounts();
    long long blocks = length / kBlock;
    for (; blocks >= kMostBlocks; blocks -= kMostBlocks, source += kMostBlocks * kBlock) {
        counter.AddBlocks(counts, source, kMostBlocks);
        growth += GrowthOf(counts);
        counts = NoCounts();
    }
    counter.AddBlocks(counts, source, blocks);
    source += blocks * kBlock;
    if (source != end)
        counter.Add(counts, end - kBlock, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLastBytes + (end - source))));
    return static_cast<long long>(static_cast<unsigned long long>(length) + growth + GrowthOf(counts));
}

namespace {

// The growth of one block's escaped bytes, found by comparisons alone, so
// that where the next block goes is known without waiting for the
// references of this one to be looked up.
struct BlockGrowth {
    EscapedClasses::Comparisons with;
    __m128i three = _mm_set1_epi8(0x03), four = _mm_set1_epi8(0x04), five = _mm_set1_epi8(0x05);

    QJXML_ALWAYS_INLINE int Of(__m128i bytes) const {
        const EscapedClasses classes(bytes, with);
        const __m128i ampOrApos = _mm_and_si128(classes.ampOrApos, four);
        const __m128i aposMore = _mm_and_si128(classes.apos, with.one);
        const __m128i ltOrGt = _mm_and_si128(classes.ltOrGt, three);
        const __m128i quotes = _mm_and_si128(classes.quot, five);
        const __m128i weights = _mm_add_epi8(_mm_add_epi8(ampOrApos, aposMore), _mm_add_epi8(ltOrGt, quotes));
        const __m128i sums = _mm_sad_epu8(weights, _mm_setzero_si128());
        return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
    }
};

// The block at source, stored whole at out, with each escaped byte that
// mask finds replaced by its reference: behind each reference the sixteen
// bytes that follow the escaped byte in the run are stored again, which
// the caller keeps inside the run and the output.
void PutBlockReferences(char* out, const unsigned char* source, int mask) {
    int shift = 0;
    do {
        const int at = LowestSetBit(mask);
        mask &= mask - 1;
        const unsigned char slot = kEscapeTables.slot[source[at]];
        if (!slot) continue;
        const Reference& reference = kReferences[slot];
        PutReference(out + at + shift, reference);
        shift += reference.length - 1;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 1 + shift),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + at + 1)));
    } while (mask);
}

}  // namespace

// While two blocks or more of the run are left, a block with escaped bytes
// is written whole, references and all, and the next block starts where the
// block's growth says, whatever its references took to look up. Then each
// block is stored whole before it is looked at: while 16 bytes or more of
// the run are left, at least 16 bytes of output are still to come, so the
// store stays inside the output, and whatever it put after the first escaped
// byte is overwritten by what follows. The last block is the one that ends
// with the run; when it holds no escaped byte, storing it whole rewrites the
// bytes before the tail with what they already are.
char* PutLongEscaped(char* out, const unsigned char* source, int length) {
    const unsigned char* const end = source + length;
    const unsigned char* const lastBlock = end - kBlock;
    const BlockGrowth growth;
    for (; end - source >= 2 * kBlock; source += kBlock) {
        CandidateBlock block(source);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block.bytes);
        const int mask = block.Mask();
        if (mask) {
            PutBlockReferences(out, source, mask);
            out += growth.Of(block.bytes);
        }
        out += kBlock;
    }
    while (source <= lastBlock) {
        CandidateBlock block(source);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block.bytes);
        int mask = block.Mask();
        if (!mask) {
            source += kBlock;
            out += kBlock;
            continue;
        }
        int plain = LowestSetBit(mask);
        const unsigned char slot = kEscapeTables.slot[source[plain]];
        out = slot ? PutReference(out + plain, kReferences[slot]) : out + plain + 1;
        source += plain + 1;
    }
    const long long tail = end - source;
    CandidateBlock last(lastBlock);
    if (last.Mask()) return PutTableEscaped(out, source, static_cast<int>(tail));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + tail - kBlock), last.bytes);
    return out + tail;
}

#else

long long LongEscapedLength(const unsigned char* source, int length) {
    return TableEscapedLength(source, length);
}

char* PutLongEscaped(char* out, const unsigned char* source, int length) {
    return PutTableEscaped(out, source, length);
}

#endif

}  // namespace qjxml
