#include "output/escape.h"

#include "platform/lowest_bit.h"
#include "platform/simd.h"

namespace qjxml {

#if QJXML_HAS_SSE2

namespace {

// Sixteen bytes at a time where the processor has SSE2.
constexpr int kBlock = 16;

struct SpecialBlock {
    __m128i bytes, amp, lt, gt, quot, apos;

    explicit SpecialBlock(const unsigned char* at) : bytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))) {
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

    // The growth of each byte.
    __m128i Growth() const {
        __m128i four = _mm_and_si128(amp, _mm_set1_epi8(4));
        __m128i three = _mm_and_si128(_mm_or_si128(lt, gt), _mm_set1_epi8(3));
        __m128i five = _mm_and_si128(_mm_or_si128(quot, apos), _mm_set1_epi8(5));
        return _mm_or_si128(_mm_or_si128(four, three), five);
    }
};

__m128i ByteSums(__m128i bytes) { return _mm_sad_epu8(bytes, _mm_setzero_si128()); }

// Sixteen bytes of 0 and then sixteen of 0xFF: the sixteen from offset n on
// keep the last n bytes of a block.
constexpr unsigned char kLastBytes[2 * kBlock] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};

}  // namespace

// Four blocks at a time, their growths (at most 5 a byte) added up in bytes
// before they are summed. The last block is the one that ends with the run,
// with the bytes that earlier blocks counted masked off.
long long LongEscapedLength(const unsigned char* source, int length) {
    const unsigned char* const end = source + length;
    __m128i sums = _mm_setzero_si128();
    for (; end - source >= 4 * kBlock; source += 4 * kBlock) {
        __m128i first = _mm_add_epi8(SpecialBlock(source).Growth(), SpecialBlock(source + kBlock).Growth());
        __m128i second = _mm_add_epi8(SpecialBlock(source + 2 * kBlock).Growth(), SpecialBlock(source + 3 * kBlock).Growth());
        sums = _mm_add_epi64(sums, ByteSums(_mm_add_epi8(first, second)));
    }
    for (; end - source >= kBlock; source += kBlock) sums = _mm_add_epi64(sums, ByteSums(SpecialBlock(source).Growth()));
    const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLastBytes + (end - source)));
    sums = _mm_add_epi64(sums, ByteSums(_mm_and_si128(SpecialBlock(end - kBlock).Growth(), left)));
    unsigned long long halves[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(halves), sums);
    return static_cast<long long>(static_cast<unsigned long long>(length) + halves[0] + halves[1]);
}

// Each block is stored whole before it is looked at: while 16 bytes or more
// of the run are left, at least 16 bytes of output are still to come, so the
// store stays inside the output, and whatever it put after the first special
// byte is overwritten by what follows. The last block is the one that ends
// with the run; when it holds no special byte, storing it whole rewrites the
// bytes before the tail with what they already are.
char* PutLongEscaped(char* out, const unsigned char* source, int length) {
    const unsigned char* const end = source + length;
    while (end - source >= kBlock) {
        SpecialBlock block(source);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block.bytes);
        int mask = block.Mask();
        if (!mask) {
            source += kBlock;
            out += kBlock;
            continue;
        }
        int plain = LowestSetBit(mask);
        out = PutReference(out + plain, kReferences[kEscapeTables.slot[source[plain]]]);
        source += plain + 1;
    }
    const long long tail = end - source;
    SpecialBlock last(end - kBlock);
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
