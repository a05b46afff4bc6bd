#include "model/attribute.h"
#include "output/writer.h"
#include "parse/scanning.h"

namespace qjxml {

// A start tag may hold any number of attributes, so the chain is walked in a
// loop rather than one call deep per attribute.

long long MeasureAttributes(const QJXMLAttribute* attribute) {
    long long length = 0;
    for (; attribute; attribute = attribute->next) {
        length += attribute->nameLen + 4;  // " ", "='" and "'"
        length += EscapeText(attribute->value, attribute->valueLen, nullptr, nullptr);
    }
    return length;
}

char* PutAttributes(char* out, const QJXMLAttribute* attribute) {
    for (; attribute; attribute = attribute->next) {
        *out++ = ' ';
        out = Put(out, attribute->name, attribute->nameLen);
        out = Put(out, "='", 2);
        out = PutEscaped(out, attribute->value, attribute->valueLen);
        *out++ = '\'';
    }
    return out;
}

int Attribute::GetLength() const { return ClampLength(MeasureAttributes(this)); }

void Attribute::Write(char* buffer, int* position) const { WriteAt(buffer, position, PutAttributes, this); }

}  // namespace qjxml
