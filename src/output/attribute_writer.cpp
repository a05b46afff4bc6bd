/*
 * Measures and writes from this attribute on; the callback returns true because, unlike an
 * element's walk, nothing here reports failure.
 */
#include "model/attribute.h"
#include "output/writer.h"

namespace qjxml {

int Attribute::GetLength() const { return ClampLength(MeasureAttributes(this)); }

void Attribute::Write(char* buffer, int* position) const {
    WriteAt(buffer, position, [](OutputCursor& out, const QJXMLAttribute& first) {
        PutAttributes(out, &first);
        return true;
    }, *this);
}

}  // namespace qjxml
