// A compact picture of a parsed tree for comparing with expectations:
// name, {attributes}, "/" when self-closing, "text" when there is one, and
// (children) — e.g. a{b=1}" x"(c/,d"y"). "?" stands for a missing tag or name.
#pragma once

#include <string>

#include "qjxmlpsr.h"

namespace qjxml::test {

std::string TreeText(const QJXMLElement& element);
std::string TagText(const QJXMLTag& tag);

}  // namespace qjxml::test
