/*
 * Measures and writes one start tag with its attributes through the passes of writer.h.
 */
#include "model/tag.h"
#include "output/writer.h"

namespace qjxml {

int Tag::GetLength() const { return ClampLength(MeasureOwnStartTag(*this)); }

void Tag::Write(char* buffer, int* position) const {
    WriteAt(buffer, position, [](OutputCursor& out, const QJXMLTag& tag) {
        PutOwnStartTag(out, tag);
        // True even when room ran out: the cursor has then stopped, and WriteAt leaves *position
        // unchanged.
        return true;
    }, *this);
}

}  // namespace qjxml
