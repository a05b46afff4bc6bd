// How deep the parser lets elements nest.
#pragma once

namespace qjxml {

// Every walk of a tree (parse, copy, destroy, write, measure, outline,
// select) recurses once per level. A tree this deep keeps each of them well
// inside the 1 MB stack of a 32-bit Windows host; a start tag or CDATA
// section that would go deeper ends the parse with 0.
inline constexpr int kMaxNestingDepth = 1000;

}  // namespace qjxml
