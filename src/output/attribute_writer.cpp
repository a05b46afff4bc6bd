#include "model/attribute.h"
#include "output/writer.h"

namespace qjxml {

// A start tag may hold any number of attributes, so the chain is walked in a
// loop rather than one call deep per attribute.

long long MeasureAttributes(const QJXMLAttribute* attribute) {
    long long length = 0;
    for (; attribute; attribute = attribute->next)
        length += attribute->nameLen + 4 + EscapedLength(attribute->value, attribute->valueLen);  // " ", "='", "'"
    return length;
}

void PutAttributes(OutputCursor& out, const QJXMLAttribute* attribute) {
    for (; attribute && out.Fits(); attribute = attribute->next) {
        out.Put(' ');
        out.Put(attribute->name, attribute->nameLen);
        out.Put("='", 2);
        out.PutEscaped(attribute->value, attribute->valueLen);
        out.Put('\'');
    }
}

int Attribute::GetLength() const { return ClampLength(MeasureAttributes(this)); }

void Attribute::Write(char* buffer, int* position) const {
    WriteAt(buffer, position, [](OutputCursor& out, const QJXMLAttribute& first) {
        PutAttributes(out, &first);
        return true;
    }, *this);
}

}  // namespace qjxml
