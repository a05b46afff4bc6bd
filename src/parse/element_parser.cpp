#include <climits>
#include <cstring>

#include "model/element.h"
#include "model/tag.h"
#include "parse/char_classes.h"
#include "parse/nesting_limit.h"
#include "parse/parsing.h"

namespace qjxml {

namespace {

// Steps over the byte the position stands on; false when that leaves the
// range. A position already past the end stays put rather than overflow.
bool StepOn(ParseRange& range, int& position) {
    if (position < INT_MAX) ++position;
    return !range.EndsAt(position);
}

// Processing instructions, declarations and comments end at the first ">".
void SkipMarkup(ParseRange& range, int& position) {
    int at = chars::SkipUntil(range.text, position + 1, range.end, chars::kMarkupEnd);
    range.EndsAt(at);
    position = at;
}

// Bytes outside the element's own content are ignored up to the next "<".
void SkipIgnoredText(ParseRange& range, int& position) {
    int at = chars::SkipUntil(range.text, position, range.end, chars::kMarkupStart);
    range.EndsAt(at);
    position = at - 1;
}

bool StartsCdataSection(const ParseRange& range, int at) {
    static const char kOpener[] = "<![CDATA";
    if (range.end - at < 8) return false;
    for (int i = 1; i < 8; ++i) {
        if (range.text[at + i] != kOpener[i]) return false;
    }
    return true;
}

// 1 when the end tag at position closes the element: the position is then on
// its ">". Otherwise the position stays on the "<".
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

// What the main loop does after one piece of markup.
enum class Next { kContinue, kFailed, kComplete };

// The element's own start tag; what follows it is its content unless it
// closed itself.
Next ReadOwnStartTag(Element& element, ParseRange& range, int& position, bool& ownContent) {
    QJXMLTag* tag = NewTag();
    if (!tag) return Next::kFailed;
    element.tag = tag;
    if (ParseStartTag(*tag, range, position) == Outcome::kOutOfMemory) return Next::kFailed;
    if (tag->selfClosing == 1) return Next::kComplete;
    ownContent = true;
    return Next::kContinue;
}

Next ReadChild(Element& element, ParseRange& range, int& position, int level) {
    if (level >= kMaxNestingDepth) return Next::kFailed;
    Element* child = AttachNewChild(element);
    if (!child) return Next::kFailed;
    bool complete = ParseElement(*child, range, position, level + 1);
    FitChildren(*child);
    return complete ? Next::kContinue : Next::kFailed;
}

// The markup whose "<" stands at position. A "<" on the last byte of the
// range reads as a start tag, as it would before the text's NUL.
Next ReadMarkup(Element& element, ParseRange& range, int& position, int level, bool& ownContent) {
    char next = position + 1 < range.end ? range.text[position + 1] : '\0';
    switch (next) {
    case '?':
        SkipMarkup(range, position);
        return Next::kContinue;
    case '!':
        if (StartsCdataSection(range, position)) {
            ReadCdataSection(element, range, position, level);
            return Next::kFailed;
        }
        SkipMarkup(range, position);
        return Next::kContinue;
    case '/':
        return MatchEndTag(element, range, position) ? Next::kComplete : Next::kFailed;
    default:
        return element.tag ? ReadChild(element, range, position, level)
                           : ReadOwnStartTag(element, range, position, ownContent);
    }
}

}  // namespace

bool ParseElement(Element& element, ParseRange& range, int& position, int level) {
    bool ownContent = false;
    if (range.EndsAt(position)) return false;
    for (;;) {
        if (range.text[position] != '<') {
            if (!ownContent) {
                SkipIgnoredText(range, position);
            } else if (!ReadCharacterData(element, range, position)) {
                return false;
            }
        } else {
            Next next = ReadMarkup(element, range, position, level, ownContent);
            if (next != Next::kContinue) return next == Next::kComplete;
        }
        if (!StepOn(range, position)) return false;
    }
}


unsigned char Element::Parse(const char* text, int* position, int end) {
    if (!text || !position || *position < 0) return 0;
    if (end == -1) {
        std::size_t length = std::strlen(text);
        if (length > static_cast<std::size_t>(INT_MAX)) return 0;
        end = static_cast<int>(length);
    }
    int level = 1;
    for (const QJXMLElement* above = parent; above; above = above->parent) ++level;
    ParseRange range{text, end};
    if (!MakeRoomForChildren(*this)) return 0;
    bool complete = ParseElement(*this, range, *position, level);
    FitChildren(*this);
    return complete;
}

}  // namespace qjxml
