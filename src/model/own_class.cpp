#include "model/own_class.h"

namespace qjxml::own_class {

const Element kElementProbe;
const Attribute kAttributeProbe;

}  // namespace qjxml::own_class
