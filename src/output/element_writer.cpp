#include "model/element.h"
#include "output/writer.h"
#include "parse/scanning.h"

namespace qjxml {

namespace {

bool HasEndTag(const QJXMLElement& element) { return element.tag && element.tag->selfClosing == 0; }

// Three bytes for "</" and ">" are counted for every element, also for one
// that gets no end tag, so the length is an upper bound; it is exact for an
// element with a tag whose selfClosing is 0.
long long MeasureElement(const QJXMLElement& element) {
    long long length = 3;
    if (element.tag) {
        if (HasEndTag(element)) length += element.tag->nameLen;
        length += MeasureStartTag(*element.tag);
    }
    length += EscapeText(element.text, element.textLen, nullptr, nullptr);
    for (int i = 0; i < element.childCount; ++i) length += MeasureElement(*element.children[i]);
    return length;
}

// All of the element's text comes right after its start tag, ahead of the
// children.
char* PutElement(char* out, const QJXMLElement& element) {
    if (element.tag) out = PutStartTag(out, *element.tag);
    out = PutEscaped(out, element.text, element.textLen);
    for (int i = 0; i < element.childCount; ++i) out = PutElement(out, *element.children[i]);
    if (HasEndTag(element)) {
        out = Put(out, "</", 2);
        out = Put(out, element.tag->name, element.tag->nameLen);
        *out++ = '>';
    }
    return out;
}

}  // namespace

int Element::GetLength() const { return ClampLength(MeasureElement(*this)); }

void Element::Write(char* buffer, int* position) const { WriteAt(buffer, position, PutElement, *this); }

int Element::ToString(char* buffer) const {
    int position = 0;
    Write(buffer, &position);
    buffer[position] = '\0';
    return position;
}

}  // namespace qjxml
