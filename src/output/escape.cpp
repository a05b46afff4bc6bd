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

struct Reference {
    const char* text;
    int length;
};

// Slot 0 stands for every byte that is written as it is.
constexpr Reference kReferences[] = {
    {"", 1}, {"&amp;", 5}, {"&lt;", 4}, {"&gt;", 4}, {"&quot;", 6}, {"&apos;", 6},
};

// Indexed by byte: its slot in kReferences, and how many bytes its
// reference adds.
struct ByteTables {
    unsigned char slot[256];
    unsigned char growth[256];

    constexpr ByteTables() : slot(), growth() {
        const unsigned char special[] = {'&', '<', '>', '"', '\''};
        for (int i = 0; i < 5; ++i) {
            slot[special[i]] = static_cast<unsigned char>(i + 1);
            growth[special[i]] = static_cast<unsigned char>(kReferences[i + 1].length - 1);
        }
    }
};

constexpr ByteTables kTables;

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

long long CountEscaped(const unsigned char* source, int length) {
    const unsigned char* const end = source + length;
    unsigned long long total = static_cast<unsigned long long>(length) + BlockGrowth(source, end);
    for (; source < end; ++source) total += kTables.growth[*source];
    return static_cast<long long>(total);
}

// The end of the run of plain bytes that starts at from.
const unsigned char* PlainRunEnd(const unsigned char* from, const unsigned char* end) {
    SkipPlainBlocks(from, end);
    while (from < end && !kTables.slot[*from]) ++from;
    return from;
}

// Every reference is 4 to 6 bytes long: two overlapping copies of 4 bytes
// store it without a call.
char* PutReference(char* out, const Reference& reference) {
    const int tail = reference.length - 4;
    std::memcpy(out, reference.text, 4);
    std::memcpy(out + tail, reference.text + tail, 4);
    return out + reference.length;
}

// Copies each run of plain bytes at once and each special byte as its
// reference, through a local cursor that no store into the destination can
// alias.
char* WriteEscaped(char* out, const unsigned char* source, int length) {
    const unsigned char* const end = source + length;
    while (source < end) {
        const unsigned char* runEnd = PlainRunEnd(source, end);
        std::memcpy(out, source, static_cast<std::size_t>(runEnd - source));
        out += runEnd - source;
        if (runEnd == end) break;
        out = PutReference(out, kReferences[kTables.slot[*runEnd]]);
        source = runEnd + 1;
    }
    return out;
}

const unsigned char* Bytes(const char* source) { return reinterpret_cast<const unsigned char*>(source); }

}  // namespace

long long EscapedLength(const char* source, int length) { return length > 0 ? CountEscaped(Bytes(source), length) : 0; }

char* PutEscaped(char* out, const char* source, int length) {
    return length > 0 ? WriteEscaped(out, Bytes(source), length) : out;
}

int EscapeText(const char* source, int length, char* destination, int* writePosition) {
    if (length <= 0) return length;
    if (!destination) {
        long long count = CountEscaped(Bytes(source), length);
        return count > INT_MAX ? INT_MAX : static_cast<int>(count);
    }
    char* start = destination + *writePosition;
    int written = static_cast<int>(PutEscaped(start, source, length) - start);
    *writePosition += written;
    return written;
}

}  // namespace qjxml
