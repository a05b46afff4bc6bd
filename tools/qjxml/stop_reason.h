// Why a parse stopped: told from where the parser left and the bytes there.
#pragma once

#include <string>
#include <string_view>

namespace qjxml_tool {

// A one-line reason for a parse that gave 0 at position in text (the bytes
// the library was given, up to their end).
std::string stop_reason(std::string_view text, int position);

}  // namespace qjxml_tool
