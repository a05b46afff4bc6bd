#include "model/attribute.h"
#include "output/measure.h"
#include "parse/scanning.h"

namespace qjxml {

// A start tag may hold any number of attributes, so the chain is walked in a
// loop rather than one call deep per attribute.

int Attribute::GetLength() const {
    long long length = 0;
    for (const QJXMLAttribute* attribute = this; attribute; attribute = attribute->next) {
        length += attribute->nameLen + 4;  // " ", "='" and "'"
        length += EscapeText(attribute->value, attribute->valueLen, nullptr, nullptr);
    }
    return ClampLength(length);
}

void Attribute::Write(char* buffer, int* position) const {
    for (const QJXMLAttribute* attribute = this; attribute; attribute = attribute->next) {
        AppendBytes(buffer, position, " ", 1);
        AppendBytes(buffer, position, attribute->name, attribute->nameLen);
        AppendBytes(buffer, position, "='", 2);
        EscapeText(attribute->value, attribute->valueLen, buffer, position);
        AppendBytes(buffer, position, "'", 1);
    }
}

}  // namespace qjxml
