#include "model/tag.h"
#include "output/writer.h"

namespace qjxml {

long long MeasureStartTag(const QJXMLTag& tag) {
    return tag.nameLen + (tag.selfClosing == 1 ? 3 : 2) + MeasureAttributes(tag.attributes);  // "<", "/>" or ">"
}

void PutStartTag(OutputCursor& out, const QJXMLTag& tag) {
    out.Put('<');
    out.Put(tag.name, tag.nameLen);
    PutAttributes(out, tag.attributes);
    if (tag.selfClosing == 1) out.Put('/');
    out.Put('>');
}

int Tag::GetLength() const { return ClampLength(MeasureStartTag(*this)); }

void Tag::Write(char* buffer, int* position) const {
    WriteAt(buffer, position, [](OutputCursor& out, const QJXMLTag& tag) {
        PutStartTag(out, tag);
        return true;
    }, *this);
}

}  // namespace qjxml
