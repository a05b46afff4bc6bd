/*
 * Defines the objects whose first words IsOwn and IsFused compare against.
 */
#include "model/own_class.h"

namespace qjxml::own_class {

const Element kElementProbe;
const Attribute kAttributeProbe;
const FusedAttribute kFusedAttributeProbe;
const FusedTag kFusedTagProbe;

}  // namespace qjxml::own_class
