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

// The same, on a copy of the range that no call sees: the bytes stored
// into the attributes could be the range's own as far as the compiler
// knows, and each made it read the range's fields again (attrs parse 3.7 %
// fewer instructions in 32-bit, 1.3 % in 64-bit). One call for all its
// callers, with the reader of an attribute inlined in it.
QJXML_KEPT_CALL Outcome ReadAttributes(QJXMLTag& tag, ChainEnd chain, ParseRange& range, int& position,
                                       PageSource& pages) {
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

namespace {

// A new child of parent with its tag, the tag named from the text; null
// when memory ran out. Each call has its own first, known where it is
// made: the block's layout is then worked out once, with no test of it.
QJXML_ALWAYS_INLINE Element* NamedChild(QJXMLElement& parent, ParsedChildren& children, const char* text,
                                        TagName name, const AttributeRoom* first) {
    Element* child = children.AttachNamed(parent, name.Length(), first);
    if (child) CopyRun(child->tag->name, text + name.start, static_cast<std::size_t>(name.Length()));
    return child;
}

// A child whose first attribute does not go in its block, from at, the
// first byte after the white space behind the name. A call: most tags
// take one of the two ways inlined.
QJXML_KEPT_CALL StartTag ReadUnfusedStartTag(Element*& child, QJXMLElement& parent, ParsedChildren& children,
                                             TagName name, ParseRange& range, int at, int& position,
                                             PageSource& pages) {
    child = NamedChild(parent, children, range.text, name, nullptr);
    if (!child) return StartTag::kStop;
    QJXMLTag& tag = *child->tag;
    position = at;
    if (range.StopsAt(at)) return StartTag::kOpen;
    return AfterTag(tag, ReadAttributes(tag, ChainEnd(&tag.attributes), range, position, pages));
}

}  // namespace

StartTag ReadChildStartTag(Element*& child, QJXMLElement& parent, ParsedChildren& children, TagName name,
                           ParseRange& range, int& position, PageSource& pages) {
    const char* text = range.text;
    int at = name.end;
    // Most tags without attributes end right behind their name.
    char after = text[at];
    if (after == '>' || after == '/') {
        child = NamedChild(parent, children, text, name, nullptr);
        if (!child) return StartTag::kStop;
        position = at;
        if (after == '>') return StartTag::kOpen;
        QJXMLTag& tag = *child->tag;
        if (EndsTagAt(tag, range, at, position)) return StartTag::kClosed;
        return AfterTag(tag, ReadAttributes(tag, ChainEnd(&tag.attributes), range, position, pages));
    }
    at = chars::SkipSpace(text, at, range.end);
    PlainAttribute plain;
    if (range.Ends(at) || !StartsAttribute(text[at]) || !ScanPlainAttribute(range, at, plain)) {
        return ReadUnfusedStartTag(child, parent, children, name, range, at, position, pages);
    }
    AttributeRoom room{plain.nameLen, plain.valueLen};
    if (FusedBytes(name.Length(), &room) > kMostFusedBytes) {
        return ReadUnfusedStartTag(child, parent, children, name, range, at, position, pages);
    }
    child = NamedChild(parent, children, text, name, &room);
    if (!child) return StartTag::kStop;
    QJXMLTag& tag = *child->tag;
    CopyPlainTexts(*tag.attributes, text, plain);
    // As the reading of the attributes steps past one.
    position = plain.last;
    if (!StepPastSpace(range, position)) return StartTag::kOpen;
    // Most tags end behind their first attribute, or have none and close
    // themselves.
    if (EndsTagAt(tag, range, position, position)) return AfterTag(tag, Outcome::kComplete);
    return AfterTag(tag, ReadAttributes(tag, ChainEnd(&tag.attributes->next), range, position, pages));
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
