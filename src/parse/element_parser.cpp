#include <climits>
#include <cstring>

#include "model/element.h"
#include "model/tag.h"
#include "model/text_block.h"
#include "parse/char_classes.h"
#include "parse/parse_source.h"
#include "parse/parsing.h"
#include "platform/memory.h"

// The element parser is one loop over the text. The elements still open form
// a chain of parent links from the element being read up to the one Parse
// was called on, so that chain is the parser's stack: a start tag goes down
// into a new child, an end tag climbs back to the parent, and the depth of a
// document is bounded only by the memory its elements take.

namespace qjxml {

namespace {

// Steps over the byte the position stands on; false when that leaves the
// range. A position already past the end stays put rather than overflow.
bool StepOn(ParseRange& range, int& position) {
    if (position < INT_MAX) ++position;
    return !range.StopsAt(position);
}

// Processing instructions, declarations and comments end at the first ">".
void SkipMarkup(ParseRange& range, int& position) {
    int at = chars::SkipUntil(range.text, position + 1, range.end, chars::kMarkupEnd);
    range.ClipAt(at);
    position = at;
}

// Bytes outside the element's own content are ignored up to the next "<".
void SkipIgnoredText(ParseRange& range, int& position) {
    int at = chars::SkipUntil(range.text, position, range.end, chars::kMarkupStart);
    range.ClipAt(at);
    position = at - 1;
}

// "<![CDATA" opens a section whatever its ninth byte is.
bool StartsCdataSection(const ParseRange& range, int at) {
    static const char kOpener[] = "<![CDATA";
    if (range.end - at < 8) return false;
    for (int i = 1; i < 8; ++i) {
        if (range.text[at + i] != kOpener[i]) return false;
    }
    return true;
}

// True when the end tag at position closes the element: the position is
// then on its ">". Otherwise the position stays on the "<".
bool MatchEndTag(const QJXMLElement& element, const ParseRange& range, int& position) {
    if (!element.tag) return false;
    const char* name = element.tag->name;
    int length = name ? element.tag->nameLen : 0;
    const char* at = range.text + position + 2;
    if (length >= range.end - position - 2) return false;
    for (int i = 0; i < length; ++i) {
        if (at[i] != name[i]) return false;
    }
    if (at[length] != '>') return false;
    position += length + 2;
    return true;
}

// An element whose parse has ended shows no spare room to the host.
void Close(QJXMLElement& element) {
    FitChildren(element);
    FitText(element.text, element.textLen);
}

// The parse of the elements still open, from `open` up to the root.
void CloseAll(QJXMLElement* open, const QJXMLElement& root) {
    for (;;) {
        Close(*open);
        if (open == &root) return;
        open = open->parent;
    }
}

// What the loop does after one piece of markup. kStop ends the parse with 0:
// after a failure, and after a CDATA section, which ends every parse.
enum class Next { kContinue, kStop, kClosed, kOpened };

// The element's own start tag; what follows it is its content unless it
// closed itself.
Next ReadOwnStartTag(QJXMLElement& element, ParseRange& range, int& position, PageSource& pages) {
    if (ParseNewStartTag(element.tag, range, position, pages) == Outcome::kOutOfMemory) return Next::kStop;
    return element.tag->selfClosing == 1 ? Next::kClosed : Next::kContinue;
}

// The markup whose "<" stands at position. A "<" on the last byte of the
// range reads as a start tag, as it would before the text's NUL.
Next ReadMarkup(Element*& open, ParseRange& range, int& position, PageSource& pages) {
    char next = position + 1 < range.end ? range.text[position + 1] : '\0';
    switch (next) {
    case '?':
        SkipMarkup(range, position);
        return Next::kContinue;
    case '!':
        if (StartsCdataSection(range, position)) {
            ReadCdataSection(*open, range, position, pages);
            return Next::kStop;
        }
        SkipMarkup(range, position);
        return Next::kContinue;
    case '/':
        return MatchEndTag(*open, range, position) ? Next::kClosed : Next::kStop;
    default:
        if (!open->tag) return ReadOwnStartTag(*open, range, position, pages);
        Element* child = AttachNewChild(*open, pages);
        if (!child) return Next::kStop;
        open = child;
        return Next::kOpened;
    }
}

// The parse of root's content, with the position on its first byte. The
// root reads character data once its own start tag has been read here; an
// element below it does once it has a tag at all, since it gets one only
// from its start tag.
bool ParseTree(Element& root, ParseRange& range, int& position, PageSource& pages) {
    Element* open = &root;
    bool rootContent = false;
    if (range.StopsAt(position)) return false;
    for (;;) {
        bool ownContent = open == &root ? rootContent : open->tag != nullptr;
        if (range.text[position] != '<') {
            if (!ownContent) {
                SkipIgnoredText(range, position);
            } else if (!ReadCharacterData(*open, range, position, pages)) {
                break;
            }
        } else {
            bool hadTag = open->tag != nullptr;
            Next next = ReadMarkup(open, range, position, pages);
            if (next == Next::kStop) break;
            if (next == Next::kOpened) continue;  // the child reads its start tag from this "<"
            if (next == Next::kClosed) {
                Close(*open);
                if (open == &root) return true;
                open = static_cast<Element*>(open->parent);
            } else if (open == &root && !hadTag && root.tag) {
                rootContent = true;
            }
        }
        if (!StepOn(range, position)) break;
    }
    CloseAll(open, root);
    return false;
}

}  // namespace

unsigned char Element::Parse(const char* text, int* position, int end) {
    if (!text || !position || *position < 0) return 0;
    if (end == -1) {
        std::size_t length = std::strlen(text);
        if (length > static_cast<std::size_t>(INT_MAX)) return 0;
        end = static_cast<int>(length);
    }
    ParseSource source(text, end, {this->text, children});
    if (!source.Text()) return 0;
    ParseRange range{source.Text(), source.End()};
    PageSource pages = PageSource::ForText(static_cast<std::size_t>(range.end > *position ? range.end - *position : 0));
    if (!MakeRoomForChildren(*this, pages)) return 0;
    return ParseTree(*this, range, *position, pages);
}

}  // namespace qjxml
