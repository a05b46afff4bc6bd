// Finding a segment of a pattern in a subject in time linear in both, so
// that a long "*" pattern on a long text is not O(text x pattern).
#pragma once

#include <cstddef>

namespace qjxml {

// First occurrence of segment[0, length) in subject that starts on a
// character boundary (never on a trail byte); null if none. The segment
// need not be NUL-terminated and holds no NUL.
const char* FindSegment(const char* subject, const char* segment, std::size_t length);

}  // namespace qjxml
