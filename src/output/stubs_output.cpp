// Placeholder until the serializer lands.
#include "model/attribute.h"
#include "model/element.h"
#include "model/tag.h"

namespace qjxml {
int Attribute::GetLength() const { return 0; }
// The position stays where it was, which agrees with the length of 0 that GetLength reports.
void Attribute::Write(char*, int*) const {}
int Tag::GetLength() const { return 0; }
void Tag::Write(char*, int*) const {}
int Element::GetLength() const { return 0; }
void Element::Write(char*, int*) const {}
// Stores only the terminator, so buffer needs room for one byte even though the length returned is
// 0.
int Element::ToString(char* buffer) const { buffer[0] = 0; return 0; }
unsigned char Element::Outline(char*) const { return 1; }
}  // namespace qjxml
