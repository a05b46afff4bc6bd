#include "model/element.h"
#include "output/measure.h"
#include "parse/scanning.h"

namespace qjxml {

namespace {

bool HasEndTag(const QJXMLElement& element) { return element.tag && element.tag->selfClosing == 0; }

}  // namespace

// Three bytes for "</" and ">" are counted for every element, also for one
// that gets no end tag, so the length is an upper bound; it is exact for an
// element with a tag whose selfClosing is 0.
int Element::GetLength() const {
    long long length = 3;
    if (tag) {
        if (HasEndTag(*this)) length += tag->nameLen;
        length += tag->GetLength();
    }
    length += EscapeText(text, textLen, nullptr, nullptr);
    for (int i = 0; i < childCount; ++i) length += children[i]->GetLength();
    return ClampLength(length);
}

// All of the element's text comes right after its start tag, ahead of the
// children.
void Element::Write(char* buffer, int* position) const {
    if (tag) tag->Write(buffer, position);
    EscapeText(text, textLen, buffer, position);
    for (int i = 0; i < childCount; ++i) children[i]->Write(buffer, position);
    if (HasEndTag(*this)) {
        AppendBytes(buffer, position, "</", 2);
        AppendBytes(buffer, position, tag->name, tag->nameLen);
        AppendBytes(buffer, position, ">", 1);
    }
}

int Element::ToString(char* buffer) const {
    int position = 0;
    Write(buffer, &position);
    buffer[position] = '\0';
    return position;
}

}  // namespace qjxml
