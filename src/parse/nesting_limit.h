// How deep the parser lets elements nest.
#pragma once

namespace qjxml {

// Every walk of a tree (parse, copy, destroy, write, measure, outline,
// select) recurses once per level. Parse, copy and destroy take 32 to 80
// bytes of stack a level (64 or less in 32-bit builds), so a tree this deep
// needs under 100 KB for each walk: well inside the 1 MB stack of a 32-bit
// Windows host, with room for walks with larger frames and for the host. A
// start tag or CDATA section that would go deeper ends the parse with 0.
inline constexpr int kMaxNestingDepth = 1000;

}  // namespace qjxml
