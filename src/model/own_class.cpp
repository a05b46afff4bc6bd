#include "model/own_class.h"

namespace qjxml::own_class {

const Element kElementProbe;
const Tag kTagProbe;
const Attribute kAttributeProbe;

}  // namespace qjxml::own_class
