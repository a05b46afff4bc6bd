#include <climits>

#include "model/element.h"
#include "model/tag.h"
#include "parse/nesting_limit.h"
#include "parse/parsing.h"
#include "platform/memory.h"

namespace qjxml {

namespace {

// CDATA text grows in steps of this many bytes.
constexpr int kCdataBlockStep = 50;

QJXMLTag* NewCdataTag() {
    QJXMLTag* tag = NewTag();
    if (!tag) return nullptr;
    tag->SetName("CDATA");
    if (!tag->name) {
        tag->Destroy(1);
        return nullptr;
    }
    tag->selfClosing = 1;
    return tag;
}

// The element that receives the section: the element itself when it has no
// tag yet, else a new child. Null when memory ran out or the child would
// stand too deep.
QJXMLElement* CdataTarget(Element& element, QJXMLTag* tag, int level) {
    if (!element.tag) {
        element.tag = tag;
        return &element;
    }
    if (level >= kMaxNestingDepth) return nullptr;
    QJXMLElement* child = AttachNewChild(element);
    if (child) child->tag = tag;
    return child;
}

// Copies the content at position up to "]]>" (leaving the position on its
// ">") or until the position comes within three bytes of end, byte by byte
// into the text block. False when memory ran out.
bool CopyContent(QJXMLElement& target, int capacity, ParseRange& range, int& position) {
    const char* text = range.text;
    char* block = target.text;
    int length = target.textLen;
    int at = position;
    bool copied = true;
    while (!range.EndsAt(at)) {
        if (range.end - at >= 3 && text[at] == ']' && text[at + 1] == ']' && text[at + 2] == '>') {
            at += 2;
            break;
        }
        if (length + 1 == capacity) {
            char* grown = static_cast<char*>(Reallocate(block, static_cast<std::size_t>(length) + kCdataBlockStep));
            if (!grown) {
                copied = false;
                break;
            }
            block = grown;
            capacity = length + kCdataBlockStep;
        }
        block[length++] = text[at++];
        if (at >= range.end - 3) break;
    }
    block[length] = '\0';
    target.text = block;
    target.textLen = length;
    position = at;
    return copied;
}

}  // namespace

void ReadCdataSection(Element& element, ParseRange& range, int& position, int level) {
    QJXMLTag* tag = NewCdataTag();
    if (!tag) return;
    QJXMLElement* target = CdataTarget(element, tag, level);
    if (!target) {
        tag->Destroy(1);
        return;
    }
    int capacity = target->text ? target->textLen + 1 : kCdataBlockStep;
    if (!target->text) {
        target->text = static_cast<char*>(Allocate(kCdataBlockStep));
        if (!target->text) return;
        target->text[0] = '\0';
        target->textLen = 0;
    }
    // The ninth byte of the opener, normally "[", is not looked at.
    position = position > INT_MAX - 9 ? INT_MAX : position + 9;
    CopyContent(*target, capacity, range, position);
}

}  // namespace qjxml
