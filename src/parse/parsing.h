// The parsers' shared internals: the range being parsed and the pieces the
// virtual Parse operations and the element parser's loop share.
//
// The position rule: every reader takes the position on the first byte of
// what it reads and leaves it on the last byte it consumed (the ">" of a tag,
// the closing quote of a value, the ";" of a reference, the last byte of a
// run of text); the element parser's loop then steps past it. A reader that
// runs out of text leaves the position at or past the end.
#pragma once

#include <cstring>

#include "parse/char_classes.h"
#include "platform/inlining.h"
#include "platform/short_runs.h"
#include "qjxmlpsr.h"

namespace qjxml {

class Element;
class PageSource;

// The text and its exclusive end. A NUL before end is the text's true end:
// a reader that stops on one clips end to it, so every later check sees it.
struct ParseRange {
    const char* text;
    int end;
    // Up to here the text is known to hold no NUL (scans that read in
    // blocks check ahead for one).
    int nulFree = 0;

    // Whether position lies at or past the end, or on the text's NUL; a
    // position before nulFree does neither, which one comparison tells.
    QJXML_ALWAYS_INLINE bool Ends(int position) const {
        return position >= nulFree && (position >= end || text[position] == '\0');
    }

    // Lowers end to position when the text's NUL stands there.
    void ClipAt(int position) {
        if (position < end && text[position] == '\0') end = position;
    }

    // Ends, and clips the range when it ends at the NUL. Inlined: the
    // readers ask at every step.
    QJXML_ALWAYS_INLINE bool StopsAt(int position) {
        if (!Ends(position)) return false;
        ClipAt(position);
        return true;
    }
};

// How far one look for the text's NUL reaches ahead of a scan that reads
// bytes in bulk: far enough to cover many runs, short enough to cost little
// when the parse stops soon after.
constexpr int kNulLookAhead = 4096;

// The bytes from `from` before the first NUL among the next count. memchr
// reads nothing past the NUL it finds, so the look never passes the end of
// the host's text.
inline int NulFreeBytes(const char* from, int count) {
    const void* nul = std::memchr(from, '\0', static_cast<std::size_t>(count));
    return nul ? static_cast<int>(static_cast<const char*>(nul) - from) : count;
}

// The index up to which the bytes from `at` are known to hold no NUL, at
// least want bytes on when the text has them: a block scan may read that far.
QJXML_ALWAYS_INLINE int NulFreeFrom(ParseRange& range, int at, int want) {
    if (range.nulFree - at >= want) return range.nulFree;
    int from = range.nulFree > at ? range.nulFree : at;
    if (from >= range.end) return range.end;
    int count = range.end - from < kNulLookAhead ? range.end - from : kNulLookAhead;
    range.nulFree = from + NulFreeBytes(range.text + from, count);
    return range.nulFree;
}

enum class Outcome { kFailed, kComplete, kOutOfMemory };

// The room on the stack for a decoded value or text: most with references
// fit, and are then made at their exact size.
constexpr int kDecodedOnStack = 256;

// What DecodeReference gives for an "&" that starts no reference it knows.
constexpr int kNotAReference = -1;

// The reference whose "&" stands at `at`, reading nothing at or past limit
// nor past the NUL: the byte it stands for (0 for a hexadecimal reference
// whose low 8 bits are 0, which stands for nothing), with last set to its
// ";"; or kNotAReference, and the "&" is then an ordinary byte.
int DecodeReference(const char* text, int at, int limit, int& last);

// The blocks of a parse come from its pages.
Outcome ParseAttribute(QJXMLAttribute& attribute, ParseRange& range, int& position, PageSource* pages);
// A host's parse of a tag, whose blocks come from the heap.
Outcome ParseStartTag(QJXMLTag& tag, ParseRange& range, int& position);

// The same into a new attribute, made once its texts are read, with them in
// its own block. The attribute, whose name starts at position with a byte
// that may start one, is set only when complete.
Outcome ParseNewAttribute(QJXMLAttribute*& made, ParseRange& range, int& position, PageSource* pages);

// The first index from `at` whose byte ends a name, or end. Where the text
// ahead is known to hold no NUL, the bytes of a name of the usual length are
// looked at with no bound to check. Not in a 32-bit build: there the look
// ahead took the element loop registers that it lacks (wide and deep parse
// 1.5 and 2.7 % more instructions, where 64-bit ran 3 % fewer).
QJXML_ALWAYS_INLINE int SkipName(const ParseRange& range, int at) {
    constexpr int kUnbounded = 8;
    const char* text = range.text;
    if (sizeof(void*) > 4 && range.nulFree - at >= kUnbounded) {
        for (int i = 0; i < kUnbounded; ++i) {
            if (chars::Is(text[at + i], chars::kNameEnd)) return at + i;
        }
        at += kUnbounded;
    }
    return chars::SkipShortUntil(text, at, range.end, chars::kNameEnd);
}

// Where the name of the start tag whose "<" stands at position lies: its
// first byte, white space passed over, and the index just past it.
struct TagName {
    int start;
    int end;
    int Length() const { return end - start; }
};

QJXML_ALWAYS_INLINE TagName ScanTagName(const ParseRange& range, int position) {
    int start = chars::SkipSpace(range.text, position + 1, range.end);
    return {start, chars::SkipShortUntil(range.text, start, range.end, chars::kNameEnd)};
}

// The same where the byte after the "<" was read already: most names start
// right there. next: that byte, or NUL when the range ends first. Such a
// name is scanned from its second byte, with no second look at its first; a
// 32-bit build scans it four bytes a step, as the attributes' names.
QJXML_ALWAYS_INLINE TagName ScanTagNameAfter(const ParseRange& range, int position, char next) {
    int start = position + 1;
    if (!chars::Is(next, chars::kNameEnd)) {
        if (sizeof(void*) > 4) return {start, SkipName(range, start + 1)};
        return {start, chars::SkipFourUntil(range.text, start + 1, range.end, chars::kNameEnd)};
    }
    if (chars::Is(next, chars::kWhiteSpace)) start = chars::SkipSpace(range.text, position + 2, range.end);
    return {start, SkipName(range, start)};
}

// An attribute whose value is closed by its quote and holds no reference:
// where its name and its value (trailing white space cut) stand, and its
// closing quote.
struct PlainAttribute {
    int nameStart;
    int nameLen;
    int valueStart;
    int valueLen;
    int last;
};

// Whether the attribute whose name starts at position, with a byte that may
// start one, is plain; plain is set when it is.
bool ScanPlainAttribute(ParseRange& range, int position, PlainAttribute& plain);

// Copies its texts into the room an attribute was made with for them.
QJXML_ALWAYS_INLINE void CopyPlainTexts(QJXMLAttribute& attribute, const char* text, const PlainAttribute& plain) {
    CopyRun(attribute.name, text + plain.nameStart, static_cast<std::size_t>(plain.nameLen));
    CopyRun(attribute.value, text + plain.valueStart, static_cast<std::size_t>(plain.valueLen));
}

// The rest of a start tag whose name was scanned, into a new tag made with
// room for that name (which the range does not end inside): the name is
// copied, and the attributes and the tag's end read from name.end.
Outcome ReadStartTagAfterName(QJXMLTag& tag, TagName name, ParseRange& range, int& position, PageSource& pages);

class ParsedChildren;

// What a start tag leaves: its element's content to read, nothing (it
// closed itself), or the end of the parse (memory ran out).
enum class StartTag { kOpen, kClosed, kStop };

// What a start tag read up to its end leaves.
inline StartTag AfterTag(const QJXMLTag& tag, Outcome outcome) {
    if (outcome == Outcome::kOutOfMemory) return StartTag::kStop;
    return tag.selfClosing == 1 ? StartTag::kClosed : StartTag::kOpen;
}

// The start tag of a new child of parent whose name was scanned, which the
// range does not end inside. The child is made with its tag in its block,
// and the tag's first attribute too when it is plain; the rest of the tag
// is then read as any other's. child stays null when memory ran out for it,
// and the position then stays where it was.
StartTag ReadChildStartTag(Element*& child, QJXMLElement& parent, ParsedChildren& children, TagName name,
                           ParseRange& range, int& position, PageSource& pages);

// The CDATA section whose "<" stands at position, read into the element or
// into a new child of it. Always ends the parse.
void ReadCdataSection(Element& element, ParseRange& range, int& position, PageSource& pages,
                      ParsedChildren& children);

}  // namespace qjxml
