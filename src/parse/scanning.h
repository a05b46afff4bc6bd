// Text scanning for the parsers: character references, names and white
// space.
#pragma once

namespace qjxml {

// The four white-space bytes: space, tab, line feed, carriage return.
inline bool IsWhiteSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Decodes the character reference whose "&" stands at *position into output
// (a zero-filled buffer of at least 10 bytes). Leaves *position on the ";" of
// a recognised reference, or back on the "&". Always 1.
unsigned char DecodeEntity(const char* text, int* position, char* output);

// Moves *position over a name up to a delimiter. 1 when it stopped on a
// delimiter before end, 0 when the name ran up to end.
unsigned char ScanName(const char* text, int* position, int end);

// Moves *position over white space, stopping at end.
void SkipWhiteSpace(const char* text, int* position, int end);

// Cuts white space off the end of the first length bytes of s in place and
// stores a NUL after what is kept. Returns the new length.
int TrimTrailingWhiteSpace(char* s, int length);

}  // namespace qjxml
