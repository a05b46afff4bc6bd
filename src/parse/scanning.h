// White space as the parsers see it.
#pragma once

namespace qjxml {

// The four white-space bytes: space, tab, line feed, carriage return.
inline bool IsWhiteSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Cuts white space off the end of the first length bytes of s in place and
// stores a NUL after what is kept. Returns the new length.
int TrimTrailingWhiteSpace(char* s, int length);

}  // namespace qjxml
