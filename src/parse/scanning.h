// Text scanning shared by the parsers and the serializer: character
// references in both directions, names, white space and output cursors.
#pragma once

namespace qjxml {

// The four white-space bytes: space, tab, line feed, carriage return.
inline bool IsWhiteSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Escapes length bytes of source through the entity table. With a null
// destination only counts; otherwise writes at *writePosition and advances
// it. Returns the escaped length either way.
int EscapeText(const char* source, int length, char* destination, int* writePosition);

// Cuts white space off the end of the first length bytes of s in place and
// stores a NUL after what is kept. Returns the new length.
int TrimTrailingWhiteSpace(char* s, int length);

// Copies count bytes to buffer at *writePosition and advances it. No NUL.
void AppendBytes(char* buffer, int* writePosition, const char* source, int count);

}  // namespace qjxml
