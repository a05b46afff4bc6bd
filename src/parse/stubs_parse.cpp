// Placeholder until the parsers land.
#include "model/attribute.h"
#include "model/element.h"
#include "model/tag.h"

namespace qjxml {
unsigned char Attribute::Parse(const char*, int*, int) { return 0; }
unsigned char Tag::Parse(const char*, int*, int) { return 0; }
unsigned char Element::Parse(const char*, int*, int) { return 0; }
}  // namespace qjxml
