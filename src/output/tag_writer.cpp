#include "model/tag.h"
#include "output/writer.h"

namespace qjxml {

long long MeasureStartTag(const QJXMLTag& tag) {
    return tag.nameLen + (tag.selfClosing == 1 ? 3 : 2) + MeasureAttributes(tag.attributes);  // "<", "/>" or ">"
}

char* PutStartTag(char* out, const QJXMLTag& tag) {
    *out++ = '<';
    out = Put(out, tag.name, tag.nameLen);
    out = PutAttributes(out, tag.attributes);
    if (tag.selfClosing == 1) *out++ = '/';
    *out++ = '>';
    return out;
}

int Tag::GetLength() const { return ClampLength(MeasureStartTag(*this)); }

void Tag::Write(char* buffer, int* position) const { WriteAt(buffer, position, PutStartTag, *this); }

}  // namespace qjxml
