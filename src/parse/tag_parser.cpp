#include <climits>

#include "model/attribute.h"
#include "model/tag.h"
#include "model/text_block.h"
#include "parse/char_classes.h"
#include "parse/markup_text.h"
#include "parse/parse_source.h"
#include "parse/parsing.h"

namespace qjxml {

namespace {

bool StartsAttribute(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

// Parses one attribute at position and links it after last (or first in the
// tag), without walking the chain.
Outcome ParseNextAttribute(QJXMLTag& tag, QJXMLAttribute*& last, ParseRange& range, int& position,
                           PageSource* pages) {
    QJXMLAttribute* attribute = NewAttribute(pages);
    if (!attribute) return Outcome::kOutOfMemory;
    Outcome outcome = ParseAttribute(*attribute, range, position, pages);
    if (outcome != Outcome::kComplete) {
        attribute->Destroy(1);
        return outcome;
    }
    if (!last) {
        tag.attributes = attribute;
    } else if (!LinkAfter(*last, attribute)) {
        attribute->Destroy(1);
        return Outcome::kFailed;
    }
    last = attribute;
    return outcome;
}

}  // namespace

// The position stands on the "<", which is stepped over unread.
Outcome ParseStartTag(QJXMLTag& tag, ParseRange& range, int& position, PageSource* pages) {
    const char* text = range.text;
    int nameStart = chars::SkipSpace(text, position + 1, range.end);
    int at = chars::SkipUntil(text, nameStart, range.end, chars::kNameEnd);
    position = at;
    if (range.StopsAt(at)) return Outcome::kFailed;
    if (!StoreMarkupText(tag.name, tag.nameLen, text + nameStart, at - nameStart, pages)) return Outcome::kOutOfMemory;
    position = chars::SkipSpace(text, at, range.end);
    if (range.StopsAt(position)) return Outcome::kFailed;
    QJXMLAttribute* last = tag.attributes ? LastInChain(tag.attributes) : nullptr;
    for (;;) {
        char c = text[position];
        if (StartsAttribute(c)) {
            Outcome outcome = ParseNextAttribute(tag, last, range, position, pages);
            if (outcome != Outcome::kComplete) return outcome;
        } else if (c == '/' && position + 1 < range.end && text[position + 1] == '>') {
            tag.selfClosing = 1;
            ++position;
            return Outcome::kComplete;
        } else if (c == '>') {
            return Outcome::kComplete;
        }
        // The skip stops at the end and at the NUL, so one check covers both.
        position = chars::SkipSpace(text, position + 1, range.end);
        if (range.StopsAt(position)) return Outcome::kFailed;
    }
}

// A position on the text's NUL is the end of the text like end itself: the
// "<" that should stand there is stepped over, as far as it can be, and
// nothing after it is read.
unsigned char Tag::Parse(const char* text, int* position, int end) {
    if (!text || !position || *position < 0) return 0;
    ParseSource source(text, end, {name});
    if (!source.Text()) return 0;
    ParseRange range{source.Text(), source.End()};
    if (range.Ends(*position)) {
        if (*position < INT_MAX) ++*position;
        return 0;
    }
    return ParseStartTag(*this, range, *position, nullptr) == Outcome::kComplete;
}

}  // namespace qjxml
