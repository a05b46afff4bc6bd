#include "model/tag.h"
#include "output/measure.h"
#include "parse/scanning.h"

namespace qjxml {

int Tag::GetLength() const {
    long long length = nameLen + (selfClosing == 1 ? 3 : 2);  // "<" and "/>" or ">"
    if (attributes) length += attributes->GetLength();
    return ClampLength(length);
}

void Tag::Write(char* buffer, int* position) const {
    AppendBytes(buffer, position, "<", 1);
    AppendBytes(buffer, position, name, nameLen);
    if (attributes) attributes->Write(buffer, position);
    if (selfClosing == 1)
        AppendBytes(buffer, position, "/>", 2);
    else
        AppendBytes(buffer, position, ">", 1);
}

}  // namespace qjxml
