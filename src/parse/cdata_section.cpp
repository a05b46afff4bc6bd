#include <climits>
#include <cstring>

#include "model/element.h"
#include "model/tag.h"
#include "model/text_block.h"
#include "parse/parsed_children.h"
#include "parse/parsing.h"
#include "platform/memory.h"

namespace qjxml {

namespace {

// The room a new CDATA element's text starts with, its NUL included: enough
// for most sections to need no growth. The text then grows geometrically,
// and is cut to its exact size when the section ends.
constexpr int kCdataFirstRoom = 50;

QJXMLTag* NewCdataTag(PageSource& pages) {
    QJXMLTag* tag = NewTag(&pages);
    if (!tag) return nullptr;
    if (!AssignBytes(tag->name, tag->nameLen, "CDATA", 5, &pages)) {
        tag->Destroy(1);
        return nullptr;
    }
    tag->selfClosing = 1;
    return tag;
}

// The element that receives the section: the element itself when it has no
// tag yet, else a new child. Null when memory ran out.
QJXMLElement* CdataTarget(Element& element, QJXMLTag* tag, ParsedChildren& children) {
    if (!element.tag) {
        element.tag = tag;
        return &element;
    }
    QJXMLElement* child = children.Attach(element);
    if (child) child->tag = tag;
    return child;
}

// Appends the count bytes at from of the section. False when memory ran out.
bool Keep(QJXMLElement& target, int& length, const char* from, int count, PageSource& pages) {
    char* at = ReserveText(target.text, length, count, &pages);
    if (!at) return false;
    std::memcpy(at, from, static_cast<std::size_t>(count));
    length += count;
    return true;
}

// Copies the content at position up to "]]>" (leaving the position on its
// ">"), or up to the text's NUL, or until the position comes within three
// bytes of end, always taking the first byte when it is before end. The
// stretches between "]" bytes are found by a search of the bytes, not byte
// by byte. False when memory ran out.
bool CopyContent(QJXMLElement& target, ParseRange& range, int& position, PageSource& pages) {
    const char* text = range.text;
    int length = target.textLen;
    int at = position;
    bool copied = true;
    int limit = at < range.end ? (range.end - 3 > at ? range.end - 3 : at + 1) : at;
    while (copied && at < limit) {
        // "]" is searched for only where the NUL has been ruled out, so a
        // section is never searched beyond its text's NUL.
        int span = limit - at < kNulLookAhead ? limit - at : kNulLookAhead;
        int clean = NulFreeBytes(text + at, span);
        const void* found = std::memchr(text + at, ']', static_cast<std::size_t>(clean));
        int stop = found ? static_cast<int>(static_cast<const char*>(found) - text) : at + clean;
        copied = Keep(target, length, text + at, stop - at, pages);
        at = stop;
        if (!copied) break;
        if (found) {
            if (range.end - at >= 3 && text[at + 1] == ']' && text[at + 2] == '>') {
                at += 2;
                break;
            }
            copied = Keep(target, length, text + at, 1, pages);
            if (copied) ++at;
        } else if (clean < span) {
            range.ClipAt(at);
            break;
        }
    }
    target.text[length] = '\0';
    target.textLen = length;
    FitText(target.text, length);
    position = at;
    return copied;
}

}  // namespace

void ReadCdataSection(Element& element, ParseRange& range, int& position, PageSource& pages,
                      ParsedChildren& children) {
    QJXMLTag* tag = NewCdataTag(pages);
    if (!tag) return;
    QJXMLElement* target = CdataTarget(element, tag, children);
    if (!target) {
        tag->Destroy(1);
        return;
    }
    if (!target->text) {
        target->text = static_cast<char*>(AllocateText(kCdataFirstRoom, &pages));
        if (!target->text) return;
        target->text[0] = '\0';
        target->textLen = 0;
    }
    // The ninth byte of the opener, normally "[", is not looked at, but the
    // text's NUL there ends the range: the content is then empty, as when
    // end cuts the opener off.
    if (position <= INT_MAX - 9) range.ClipAt(position + 8);
    position = position > INT_MAX - 9 ? INT_MAX : position + 9;
    CopyContent(*target, range, position, pages);
}

}  // namespace qjxml
