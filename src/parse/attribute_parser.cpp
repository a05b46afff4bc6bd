#include "model/attribute.h"
#include "model/text_block.h"
#include "model/tree_chain.h"
#include "parse/char_classes.h"
#include "parse/parse_source.h"
#include "parse/parsing.h"
#include "parse/references.h"
#include "platform/inlining.h"
#include "platform/lowest_bit.h"
#include "platform/short_runs.h"
#include "platform/simd.h"

namespace qjxml {

namespace {

unsigned char ValueEndFor(char quote) { return quote == '\'' ? chars::kApostropheValueEnd : chars::kQuoteValueEnd; }

// The first index from `at` whose byte is quote, "&" or the NUL, or end.
// Bytes known to come before the NUL are read sixteen at a time where the
// processor has SSE2: most values end within the first block.
QJXML_ALWAYS_INLINE int SkipValue(ParseRange& range, int at, char quote) {
#if QJXML_HAS_SSE2
    constexpr int kBlock = 16;
    int limit = NulFreeFrom(range, at, kBlock);
    const __m128i quotes = _mm_set1_epi8(quote);
    const __m128i amps = _mm_set1_epi8('&');
    while (limit - at >= kBlock) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(range.text + at));
        int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, quotes), _mm_cmpeq_epi8(bytes, amps)));
        if (hits) return at + LowestSetBit(hits);
        at += kBlock;
    }
#endif
    return chars::SkipUntil(range.text, at, range.end, ValueEndFor(quote));
}

// Walks the quoted value whose opening quote stands at position up to its
// closing quote, handing take each stretch between references with the byte
// that ends it (the decoded reference, or kNoByte). The stretch that the end
// of the range cuts off is not handed on: the position is left on that end
// (kFailed). kOutOfMemory when take refuses, with the position unchanged.
// at: where the value's first stretch ends, as SkipValue finds it.
template <class Take>
QJXML_ALWAYS_INLINE Outcome WalkQuotedValue(ParseRange& range, int& position, int at, Take take) {
    const char* text = range.text;
    char quote = text[position];
    int stretch = position + 1;
    for (;;) {
        if (range.StopsAt(at)) {
            position = at;
            return Outcome::kFailed;
        }
        bool valueEnds = text[at] == quote;
        int last = at;
        int byte = valueEnds ? kNoByte : ReadReferenceByte(text, at, range.end, last);
        if (!take(text + stretch, at - stretch, byte)) return Outcome::kOutOfMemory;
        if (valueEnds) {
            position = at;
            return Outcome::kComplete;
        }
        stretch = last + 1;
        at = SkipValue(range, stretch, quote);
    }
}

// Appends the quoted value at position to the attribute's value, which grows
// geometrically and is cut to its size when the value ends or the range does.
Outcome AppendQuotedValue(QJXMLAttribute& attribute, ParseRange& range, int& position, PageSource* pages) {
    if (!GiveValueItsOwnBlock(attribute, pages)) return Outcome::kOutOfMemory;
    int firstStop = SkipValue(range, position + 1, range.text[position]);
    Outcome outcome = WalkQuotedValue(range, position, firstStop, [&](const char* bytes, int count, int byte) {
        return AppendTextAndByte(attribute.value, attribute.valueLen, bytes, count, byte, pages);
    });
    if (outcome == Outcome::kOutOfMemory) return outcome;
    if (outcome == Outcome::kComplete) attribute.valueLen = chars::TrimTrailingWhiteSpace(attribute.value, attribute.valueLen);
    FitText(attribute.value, attribute.valueLen);
    return outcome;
}

// A new attribute whose value holds references: the value is decoded on the
// stack while its end is looked for, or, when it is longer, walked once to
// size it and once more to decode it into the attribute's block. firstStop:
// the first "&" of the value, or where the range ends it.
QJXML_KEPT_CALL Outcome ParseDecodedAttribute(QJXMLAttribute*& made, const char* name, int nameLen, ParseRange& range,
                                              int& position, int firstStop, PageSource* pages) {
    int quoteAt = position;
    char onStack[kDecodedOnStack];
    int decoded = 0;
    auto decode = [&](char* into, int room) {
        return [&decoded, into, room](const char* bytes, int count, int byte) {
            int length = count + (byte == kNoByte ? 0 : 1);
            if (length <= room - decoded) {
                CopyRun(into + decoded, bytes, static_cast<std::size_t>(count));
                if (byte != kNoByte) into[decoded + count] = static_cast<char>(byte);
            }
            decoded += length;
            return true;
        };
    };
    Outcome outcome = WalkQuotedValue(range, position, firstStop, decode(onStack, kDecodedOnStack));
    if (outcome != Outcome::kComplete) return outcome;
    made = NewAttributeWithRoom(nameLen, decoded, pages);
    if (!made) return Outcome::kOutOfMemory;
    CopyRun(made->name, name, static_cast<std::size_t>(nameLen));
    if (decoded <= kDecodedOnStack) {
        CopyRun(made->value, onStack, static_cast<std::size_t>(decoded));
    } else {
        decoded = 0;
        WalkQuotedValue(range, quoteAt, firstStop, decode(made->value, made->valueLen));
    }
    made->valueLen = chars::TrimTrailingWhiteSpace(made->value, decoded);
    return Outcome::kComplete;
}

}  // namespace

namespace {

// Where the parts of the attribute whose name starts at nameStart end: its
// name, the quote that opens its value, and the first quote, "&" or NUL
// after it (end when there is no quote); and that quote, NUL when none.
struct AttributeScan {
    int nameEnd;
    int quoteAt;
    int valueEnd;
    char quote;
};

bool IsQuote(char c) { return c == '\'' || c == '"'; }

// The end of the range is kept in a local: it changes only where the range
// stops, and every later step reads it. branching: whether the scan
// branches around the value's scan when no quote opens it, which pays in a
// call of its own and, since a child's start tag takes its ways apart, in
// the element loop of a 32-bit build (parse 1.1-2.0 % fewer instructions);
// in the 64-bit loop one selecting form serves better (deep and masterdb
// 1.2-1.7 % fewer).
template <bool branching>
QJXML_ALWAYS_INLINE AttributeScan ScanAttribute(ParseRange& range, int nameStart) {
    const char* text = range.text;
    const int end = range.end;
    // The first byte starts the name, so it ends none.
    int nameEnd = chars::SkipFourUntil(text, nameStart + 1, end, chars::kNameEnd);
    // Whatever stands before the opening quote is passed over, "=" included;
    // mostly that is the "=" alone.
    if (!branching) {
        int quoteAt = nameEnd + 1 < end && text[nameEnd] == '=' && chars::Is(text[nameEnd + 1], chars::kQuoteOrNul)
                          ? nameEnd + 1
                          : chars::SkipShortUntil(text, nameEnd, end, chars::kQuoteOrNul);
        char quote = quoteAt < end ? text[quoteAt] : '\0';
        return {nameEnd, quoteAt, quote ? SkipValue(range, quoteAt + 1, quote) : end, quote};
    }
    int quoteAt = nameEnd + 1;
    if (quoteAt >= end || text[nameEnd] != '=' || !IsQuote(text[quoteAt])) {
        quoteAt = chars::SkipShortUntil(text, nameEnd, end, chars::kQuoteOrNul);
        // The scans stop at the text's NUL: no value is looked for past it.
        if (quoteAt >= end || text[quoteAt] == '\0') return {nameEnd, quoteAt, end, '\0'};
    }
    char quote = text[quoteAt];
    return {nameEnd, quoteAt, SkipValue(range, quoteAt + 1, quote), quote};
}

// Whether the value is closed by its quote with no reference in it.
bool IsPlain(const ParseRange& range, const AttributeScan& scan) {
    return scan.valueEnd < range.end && range.text[scan.valueEnd] == scan.quote;
}

// The plain attribute the scan found; its value loses its trailing white
// space.
// Mostly the byte before the closing quote is no white space; for an empty
// value that byte is the opening quote, so no length need be checked first.
PlainAttribute PlainOf(const ParseRange& range, int nameStart, const AttributeScan& scan) {
    int valueStart = scan.quoteAt + 1;
    int valueLen = scan.valueEnd - valueStart;
    if (chars::IsSpace(range.text[scan.valueEnd - 1]))
        valueLen = chars::TrimmedLength(range.text + valueStart, valueLen);
    return {nameStart, scan.nameEnd - nameStart, valueStart, valueLen, scan.valueEnd};
}

}  // namespace

bool ScanPlainAttribute(ParseRange& range, int position, PlainAttribute& plain) {
    AttributeScan scan = ScanAttribute<(sizeof(void*) <= 4)>(range, position);
    if (!IsPlain(range, scan)) return false;
    plain = PlainOf(range, position, scan);
    return true;
}

Outcome ParseNewAttribute(QJXMLAttribute*& made, ParseRange& range, int& position, PageSource* pages) {
    const char* text = range.text;
    int nameStart = position;
    AttributeScan scan = ScanAttribute<true>(range, nameStart);
    int nameLen = scan.nameEnd - nameStart;
    if (IsPlain(range, scan)) {
        PlainAttribute plain = PlainOf(range, nameStart, scan);
        made = NewAttributeWithRoom(nameLen, plain.valueLen, pages);
        if (!made) return Outcome::kOutOfMemory;
        CopyPlainTexts(*made, text, plain);
        position = plain.last;
        return Outcome::kComplete;
    }
    // The stops of the slower path, in the order a reader meets them.
    position = scan.nameEnd;
    if (range.StopsAt(scan.nameEnd)) return Outcome::kFailed;
    position = scan.quoteAt;
    if (range.StopsAt(scan.quoteAt)) return Outcome::kFailed;
    // The call changes copies: the attribute reader's own then reach no
    // call and stay in registers.
    ParseRange seen = range;
    int at = position;
    QJXMLAttribute* decoded = nullptr;
    Outcome outcome = ParseDecodedAttribute(decoded, text + nameStart, nameLen, seen, at, scan.valueEnd, pages);
    range = seen;
    position = at;
    made = decoded;
    return outcome;
}

Outcome ParseAttribute(QJXMLAttribute& attribute, ParseRange& range, int& position, PageSource* pages) {
    const char* text = range.text;
    int nameStart = position;
    int at = chars::SkipUntil(text, nameStart, range.end, chars::kNameEnd);
    position = at;
    if (range.StopsAt(at)) return Outcome::kFailed;
    if (!ReplaceName(attribute, text + nameStart, at - nameStart, pages)) return Outcome::kOutOfMemory;
    if (at == nameStart) return Outcome::kFailed;
    // Whatever stands before the opening quote is passed over, "=" included.
    at = chars::SkipUntil(text, at, range.end, chars::kQuoteOrNul);
    position = at;
    if (range.StopsAt(at)) return Outcome::kFailed;
    return AppendQuotedValue(attribute, range, position, pages);
}

unsigned char Attribute::Parse(const char* text, int* position, int end) {
    MarkEdited(*this);
    if (!text || !position || *position < 0) return 0;
    ParseSource source(text, end, {ResizableName(*this), ResizableValue(*this)});
    if (!source.Text()) return 0;
    ParseRange range{source.Text(), source.End()};
    return ParseAttribute(*this, range, *position, nullptr) == Outcome::kComplete;
}

}  // namespace qjxml
