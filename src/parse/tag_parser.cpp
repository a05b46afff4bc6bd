#include <climits>
#include <cstdint>

#include "model/attribute.h"
#include "model/fused_element.h"
#include "model/tag.h"
#include "model/tree_chain.h"
#include "parse/char_classes.h"
#include "parse/parse_source.h"
#include "parse/parsed_children.h"
#include "parse/parsing.h"
#include "platform/inlining.h"
#include "platform/memory.h"
#include "platform/short_runs.h"

namespace qjxml {

namespace {

bool StartsAttribute(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

// Where the next attribute of a tag goes: behind link, or, for a chain that
// ends in an attribute of a host's class, through LinkAfter.
class ChainEnd {
public:
    explicit ChainEnd(QJXMLAttribute** link) : link_(link) {}
    explicit ChainEnd(QJXMLAttribute* last) : last_(last) {}

    // False when a host's attribute refused it; it is destroyed then.
    bool Add(QJXMLAttribute* attribute) {
        if (link_) {
            *link_ = attribute;
        } else if (!LinkAfter(*last_, attribute)) {
            attribute->Destroy(1);
            return false;
        }
        link_ = &attribute->next;
        return true;
    }

private:
    QJXMLAttribute** link_ = nullptr;
    QJXMLAttribute* last_ = nullptr;
};

// Whether the tag ends at `at`, by "/>", which makes it close itself, or by
// ">"; the position is then left on that ">".
bool EndsTagAt(QJXMLTag& tag, const ParseRange& range, int at, int& position) {
    const char* text = range.text;
    if (text[at] == '/' && at + 1 < range.end && text[at + 1] == '>') {
        tag.selfClosing = 1;
        position = at + 1;
        return true;
    }
    if (text[at] != '>') return false;
    position = at;
    return true;
}

// Steps from the last byte of an attribute to the next byte that is not
// white space; false, with at left there, when the range ends first. Mostly
// one space or none stands there: where the text ahead is known to hold no
// NUL, that is told with no bound to check.
QJXML_ALWAYS_INLINE bool StepPastSpace(ParseRange& range, int& at) {
    const char* text = range.text;
    int from = at + 1;
    if (at + 2 < range.nulFree) {
        int next = text[at + 1] == ' ' ? at + 2 : at + 1;
        if (!chars::IsSpace(text[next])) {
            at = next;
            return true;
        }
        // Longer white space goes on from the byte after the one just read.
        from = next + 1;
    }
    // The skip stops at the end and at the NUL, so one check covers both.
    at = chars::SkipSpace(text, from, range.end);
    return !range.StopsAt(at);
}

// Reads the attributes and the end of the tag from position, the first byte
// after the white space behind its name.
QJXML_ALWAYS_INLINE Outcome ReadAttributesIn(QJXMLTag& tag, ChainEnd chain, ParseRange& range, int& position,
                                             PageSource& pages) {
    const char* text = range.text;
    int at = position;
    for (;;) {
        char c = text[at];
        if (StartsAttribute(c)) {
            QJXMLAttribute* attribute = nullptr;
            Outcome outcome = ParseNewAttribute(attribute, range, at, &pages);
            if (outcome == Outcome::kComplete && !chain.Add(attribute)) outcome = Outcome::kFailed;
            if (outcome != Outcome::kComplete) {
                position = at;
                return outcome;
            }
        } else if (EndsTagAt(tag, range, at, position)) {
            return Outcome::kComplete;
        }
        if (!StepPastSpace(range, at)) {
            position = at;
            return Outcome::kFailed;
        }
    }
}

// The same, in a 32-bit build on a copy of the range that no call sees: the
// bytes stored into the attributes could be the range's own as far as the
// compiler knows, and each made it read the range's fields again (32-bit
// attrs parse 3.7 % fewer instructions; in 64-bit attrs 0.9 % fewer, records
// and wide 1.4-1.7 % more).
Outcome ReadAttributes(QJXMLTag& tag, ChainEnd chain, ParseRange& range, int& position, PageSource& pages) {
    if (sizeof(void*) > 4) return ReadAttributesIn(tag, chain, range, position, pages);
    ParseRange apart = range;
    Outcome outcome = ReadAttributesIn(tag, chain, apart, position, pages);
    // The text stays where it is; only its end and what is known of it move.
    range.end = apart.end;
    range.nulFree = apart.nulFree;
    return outcome;
}

}  // namespace

// The position stands on the "<", which is stepped over unread. Only a
// host's call parses into an existing tag; its blocks come from the heap.
QJXML_RARE_PATH Outcome ParseStartTag(QJXMLTag& tag, ParseRange& range, int& position) {
    TagName name = ScanTagName(range, position);
    int at = name.end;
    position = at;
    if (range.StopsAt(at)) return Outcome::kFailed;
    if (!ReplaceName(tag, range.text + name.start, name.Length(), nullptr)) return Outcome::kOutOfMemory;
    position = chars::SkipSpace(range.text, at, range.end);
    if (range.StopsAt(position)) return Outcome::kFailed;
    ChainEnd chain = tag.attributes ? ChainEnd(LastInChain(tag.attributes)) : ChainEnd(&tag.attributes);
    // A source that grants all its blocks from the heap first, so that the
    // attribute reader of a parse needs no test for a null source.
    PageSource heap(SIZE_MAX);
    return ReadAttributes(tag, chain, range, position, heap);
}

Outcome ReadStartTagAfterName(QJXMLTag& tag, TagName name, ParseRange& range, int& position, PageSource& pages) {
    CopyRun(tag.name, range.text + name.start, static_cast<std::size_t>(name.Length()));
    position = name.end;
    // Most tags without attributes end right behind their name.
    if (range.text[name.end] == '>') return Outcome::kComplete;
    position = chars::SkipSpace(range.text, name.end, range.end);
    if (range.StopsAt(position)) return Outcome::kFailed;
    return ReadAttributes(tag, ChainEnd(&tag.attributes), range, position, pages);
}

Outcome ReadChildStartTag(Element*& child, QJXMLElement& parent, ParsedChildren& children, TagName name,
                          ParseRange& range, int& position, PageSource& pages) {
    const char* text = range.text;
    int at = name.end;
    // Most tags without attributes end right behind their name.
    bool closed = text[at] == '>';
    bool stopped = false;
    bool fused = false;
    PlainAttribute plain;
    AttributeRoom room;
    if (!closed) {
        at = chars::SkipSpace(text, at, range.end);
        stopped = range.StopsAt(at);
        if (!stopped && StartsAttribute(text[at]) && ScanPlainAttribute(range, at, plain)) {
            room = {plain.nameLen, plain.valueLen};
            fused = FusedBytes(name.Length(), &room) <= kMostFusedBytes;
        }
    }
    child = children.AttachNamed(parent, name.Length(), fused ? &room : nullptr);
    if (!child) return Outcome::kOutOfMemory;
    QJXMLTag& tag = *child->tag;
    CopyRun(tag.name, text + name.start, static_cast<std::size_t>(name.Length()));
    position = at;
    if (closed) return Outcome::kComplete;
    if (stopped) return Outcome::kFailed;
    QJXMLAttribute** link = &tag.attributes;
    if (fused) {
        CopyPlainTexts(*tag.attributes, text, plain);
        link = &tag.attributes->next;
        // As the reading of the attributes steps past one.
        position = plain.last;
        if (!StepPastSpace(range, position)) return Outcome::kFailed;
    }
    // Most tags end behind their first attribute, or have none and close
    // themselves.
    if (EndsTagAt(tag, range, position, position)) return Outcome::kComplete;
    return ReadAttributes(tag, ChainEnd(link), range, position, pages);
}

// A position on the text's NUL is the end of the text like end itself: the
// "<" that should stand there is stepped over, as far as it can be, and
// nothing after it is read.
unsigned char Tag::Parse(const char* text, int* position, int end) {
    MarkEdited(*this);
    if (!text || !position || *position < 0) return 0;
    ParseSource source(text, end, {ResizableName(*this)});
    if (!source.Text()) return 0;
    ParseRange range{source.Text(), source.End()};
    if (range.Ends(*position)) {
        if (*position < INT_MAX) ++*position;
        return 0;
    }
    return ParseStartTag(*this, range, *position) == Outcome::kComplete;
}

}  // namespace qjxml
