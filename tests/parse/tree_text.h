// A compact picture of a parsed tree for comparing with expectations:
// name, {attributes}, "/" when self-closing, "text" when there is one, and
// (children) — e.g. a{b=1}" x"(c/,d"y"). "?" stands for a missing tag or name.
#pragma once

#include <string>
#include <vector>

#include "qjxmlpsr.h"

namespace qjxml::test {

std::string TreeText(const QJXMLElement& element);
std::string TagText(const QJXMLTag& tag);

// length letters a, b, c, ... z, a, ...: a run without markup or references.
std::string Letters(int length);

// The lengths a scan is tried at: short ones, and those around the 4 KiB
// and 8 KiB edges where a look-ahead for the NUL or a 16-byte block may
// reach past the text.
std::vector<int> LengthsAcrossPageEdges();

// A new root holding the parse of text from a heap block of exactly its
// size with its NUL, so that a read past it shows under the sanitizers; the
// end given is INT_MAX when nulEnds (the NUL ends the text), else the
// text's length. The caller deletes the root.
QJXMLElement* ParsedFromExactBlock(const std::string& text, bool nulEnds);

}  // namespace qjxml::test
