#include <climits>
#include <cstring>

#include "model/tree_chain.h"
#include "model/element.h"
#include "model/tag.h"
#include "model/text_block.h"
#include "parse/char_classes.h"
#include "parse/character_data.h"
#include "parse/parse_source.h"
#include "parse/parsed_children.h"
#include "parse/parsing.h"
#include "parse/text_run_scan.h"
#include "platform/inlining.h"
#include "platform/memory.h"
#include "platform/short_runs.h"

// The element parser is one loop over the text. The elements still open form
// a chain of parent links from the element being read up to the one Parse
// was called on, so that chain is the parser's stack: a start tag goes down
// into a new child, an end tag climbs back to the parent, and the depth of a
// document is bounded only by the memory its elements take.
//
// The loop keeps its state in locals of one function, so that the position
// and the limit stay in registers, and takes the start tag, the end tag and
// the short text first. The text's NUL is found once, before the loop: every
// reader then checks one limit, and reads in blocks wherever it allows.

namespace qjxml {

namespace {

// Processing instructions, declarations and comments end at the first ">".
QJXML_RARE_PATH int SkipMarkup(const char* text, int position, int limit) {
    return chars::SkipUntil(text, position + 1, limit, chars::kMarkupEnd);
}

// Bytes outside the element's own content are ignored up to the next "<".
QJXML_RARE_PATH int SkipIgnoredText(const char* text, int position, int limit) {
    return chars::SkipUntil(text, position, limit, chars::kMarkupStart) - 1;
}

// "<![CDATA" opens a section whatever its ninth byte is.
bool StartsCdataSection(const char* text, int at, int limit) {
    static const char kOpener[] = "<![CDATA";
    return limit - at >= 8 && std::memcmp(text + at, kOpener, 8) == 0;
}

// Whether the end tag at position holds the name's length bytes and ends
// on the ">" behind them.
QJXML_ALWAYS_INLINE bool EndTagNames(const char* text, int position, int limit, const char* name, int length) {
    if (length >= limit - position - 2) return false;
    const char* at = text + position + 2;
    return at[length] == '>' && SameRun(at, name, static_cast<std::size_t>(length));
}

// Where the end tag at position ends, on its ">", when it closes the
// element; -1 otherwise.
int MatchEndTag(const QJXMLElement& element, const char* text, int position, int limit) {
    if (!element.tag) return -1;
    const char* name = element.tag->name;
    int length = name ? element.tag->nameLen : 0;
    return EndTagNames(text, position, limit, name, length) ? position + length + 2 : -1;
}

// The same for a child the parse opened, whose tag and name are there: the
// position moves to the ">" when the tag closes the child. Told apart from the
// position, the match needs no test of a sign.
QJXML_ALWAYS_INLINE bool MatchChildEndTag(const QJXMLElement& child, const char* text, int& position, int limit) {
    int length = child.tag->nameLen;
    if (!EndTagNames(text, position, limit, child.tag->name, length)) return false;
    position += length + 2;
    return true;
}

// An element whose parse has ended gets its children and shows no spare
// room to the host. False when its children could not be kept.
bool Close(QJXMLElement& element, ParsedChildren& children) {
    bool kept = children.Close(element);
    if (element.text && !HasInlineText(element)) FitText(element.text, element.textLen);
    return kept;
}

// The same for the child being read. Most elements end with no children
// and with at most the one text that was made at its size: they need
// nothing. fitted: the element is new and has no other text.
QJXML_ALWAYS_INLINE bool CloseChild(QJXMLElement& child, ParsedChildren& children, bool fitted) {
    return (fitted && children.HasNoneForChild(child)) || Close(child, children);
}

// The parse of the elements still open, from `open` up to the root.
QJXML_RARE_PATH void CloseAll(QJXMLElement* open, const QJXMLElement& root, ParsedChildren& children) {
    for (;;) {
        Close(*open, children);
        if (open == &root) return;
        open = open->parent;
    }
}

// The tag of the element the parse was called on: once per parse, kept out
// of the loop.
QJXML_RARE_PATH QJXMLTag* NewOwnTag(int nameLen, PageSource& pages) { return NewTagWithRoom(nameLen, &pages); }

// A start tag that the range ends inside makes a tag without a name: the
// element's own, or a new child's.
QJXML_RARE_PATH StartTag ReadCutOwnStartTag(Element& element, int nameEnd, int& position, PageSource& pages) {
    position = nameEnd;
    element.tag = NewTag(&pages);
    return element.tag ? StartTag::kOpen : StartTag::kStop;
}

QJXML_RARE_PATH StartTag ReadCutChildStartTag(Element*& child, Element& parent, ParsedChildren& children,
                                              int nameEnd, int& position) {
    child = children.AttachNamed(parent, 0, nullptr);
    if (!child) return StartTag::kStop;
    child->tag->name = nullptr;
    position = nameEnd;
    return StartTag::kOpen;
}

// The start tag at position of the element the parse was called on, when
// it has no tag yet: it makes the element's own.
QJXML_RARE_PATH StartTag ReadOwnStartTag(Element& element, ParseRange& range, TagName name, int& position,
                                         PageSource& pages) {
    if (range.StopsAt(name.end)) return ReadCutOwnStartTag(element, name.end, position, pages);
    position = name.end;
    element.tag = NewOwnTag(name.Length(), pages);
    if (!element.tag) return StartTag::kStop;
    return AfterTag(*element.tag, ReadStartTagAfterName(*element.tag, name, range, position, pages));
}

// The start tag at position of a new child of parent, which has its tag:
// the child is made once the tag's name is known, with the tag in its
// block, and child is set to it. The position stays where it was when
// memory ran out for the child.
QJXML_ALWAYS_INLINE StartTag ReadStartTag(Element*& child, Element& parent, ParsedChildren& children,
                                          ParseRange& range, TagName name, int& position, PageSource& pages) {
    if (range.StopsAt(name.end)) return ReadCutChildStartTag(child, parent, children, name.end, position);
    return ReadChildStartTag(child, parent, children, name, range, position, pages);
}

// Whether a run of white space alone leaves the element's text exactly as it
// is: the text exists and does not end in white space, so the trim would cut
// the run off again.
QJXML_ALWAYS_INLINE bool BlankRunLeavesText(const QJXMLElement& element) {
    if (!element.text) return false;
    int length = element.textLen;
    return length == 0 || !chars::Is(element.text[length - 1], chars::kWhiteSpace);
}

// White space alone before a tag or the text's end that leaves the
// element's text as it is. Most such runs are a line's end and an indent.
// The index of the run's last byte then, else -1. at: the run's first byte,
// white space.
QJXML_KEPT_CALL int BlankRunAfter(const QJXMLElement& element, const char* text, int at, int limit) {
    if (!BlankRunLeavesText(element)) return -1;
    int end = at + 1;
    if (end < limit && text[end] != '<') end = SkipIndent(text, end, limit);
    if (end < limit && text[end] != '<') return -1;
    return end - 1;
}

// The same from any byte: the character data's reader is then never given
// such a run, which would move an inline text to a block of its own only to
// trim the run off again. Only the first byte is looked at in the element
// loop: the scan inlined there took its registers (32-bit wide and deep
// parse 1.3-1.5 % more instructions).
QJXML_ALWAYS_INLINE int BlankRunBeforeTag(const QJXMLElement& element, const char* text, int at, int limit) {
    return chars::IsSpace(text[at]) ? BlankRunAfter(element, text, at, limit) : -1;
}

// The index before which the text holds no NUL, from `from` up to end;
// known without a look when the text's length was measured up to its NUL.
int NulFreeEnd(const ParseRange& range, int from, bool measured) {
    if (measured || from >= range.end) return range.end;
    return from + NulFreeBytes(range.text + from, range.end - from);
}

// The parse of root's content, with the position on its first byte. The
// root reads character data once its own start tag has been read here; an
// element below it always does, since it is opened by its start tag.
// measured: end is where the text's NUL stands. Nothing it calls throws:
// said so, its locals need no cleanup on the way out of an exception, and
// a 32-bit build then keeps no frame pointer, which frees a register.
bool ParseTree(Element& root, ParseRange& range, int& position, PageSource& pages, bool measured) noexcept {
    const char* const text = range.text;
    const int limit = NulFreeEnd(range, position, measured);
    range.nulFree = limit;  // the block scans of values then look for no NUL again
    int at = position;
    if (at >= limit) return false;
    const int lastByte = limit - 1;  // kept apart: the loop compares with it twice a turn
    ParsedChildren children(root, pages);
    Element* open = &root;
    bool rootContent = false;
    bool fitted = false;  // for open, as CloseChild takes it
    for (;;) {
        if (text[at] == '<') {
            char next = at < lastByte ? text[at + 1] : '\0';
            // Most tags are start tags, and most of their names start above "?".
            if (static_cast<unsigned char>(next) > '?' || (next != '/' && next != '?' && next != '!')) {
                pages.Reached(at);
                TagName name = ScanTagNameAfter(range, at, next);
                if (open->tag) {
                    Element* child = nullptr;
                    StartTag read = ReadStartTag(child, *open, children, range, name, at, pages);
                    if (read == StartTag::kStop) break;
                    if (read == StartTag::kOpen) {
                        open = child;
                        fitted = true;
                    }
                } else {
                    StartTag read = ReadOwnStartTag(*open, range, name, at, pages);
                    if (read == StartTag::kStop) break;
                    if (read == StartTag::kClosed) {
                        position = at;
                        return Close(root, children);
                    }
                    rootContent = true;
                }
            } else if (next == '/') {
                if (open == &root) {
                    int close = MatchEndTag(root, text, at, limit);
                    if (close < 0 || !Close(root, children)) break;
                    position = close;
                    return true;
                }
                int close = at;
                if (!MatchChildEndTag(*open, text, close, limit) || !CloseChild(*open, children, fitted)) break;
                at = close;
                open = static_cast<Element*>(open->parent);
                fitted = false;
            } else {
                if (next == '!' && StartsCdataSection(text, at, limit)) {
                    ReadCdataSection(*open, range, at, pages, children);
                    break;
                }
                at = SkipMarkup(text, at, limit);
            }
        } else if (int blank = BlankRunBeforeTag(*open, text, at, limit); blank >= 0) {
            at = blank;
        } else if (open != &root || rootContent) {
            if (open->text) fitted = false;
            int last = ReadCharacterData(*open, text, at, limit, pages);
            if (last == kNoRoomForText) break;
            at = last;
        } else {
            at = SkipIgnoredText(text, at, limit);
        }
        if (at >= lastByte) {
            if (at < INT_MAX) ++at;
            break;
        }
        ++at;
    }
    position = at;
    CloseAll(open, root, children);
    return false;
}

}  // namespace

unsigned char Element::Parse(const char* text, int* position, int end) {
    if (!text || !position || *position < 0) return 0;
    bool measured = end == -1;
    if (measured) {
        std::size_t length = std::strlen(text);
        if (length > static_cast<std::size_t>(INT_MAX)) return 0;
        end = static_cast<int>(length);
    }
    ParseSource source(text, end, {ResizableText(*this), children});
    if (!source.Text()) return 0;
    ParseRange range{source.Text(), source.End()};
    std::size_t bytes = static_cast<std::size_t>(range.end > *position ? range.end - *position : 0);
    PageSource pages = PageSource::ForText(*position, range.end, ChainForParse(*this, bytes));
    bool parsed = ParseTree(*this, range, *position, pages, measured);
    SettleChain(*this, pages.Chain());
    return parsed;
}

}  // namespace qjxml
