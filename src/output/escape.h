// Escaping of values and texts on output through the entity table: "&", "<",
// ">", the double quote and "'" become "&amp;", "&lt;", "&gt;", "&quot;" and
// "&apos;"; every other byte, NUL included, is copied as it is.
#pragma once

namespace qjxml {

// The escaped length of length bytes of source, summed in 64 bits so that
// no length overflows (six times INT_MAX still fits). 0 for length <= 0.
long long EscapedLength(const char* source, int length);

// Stores the escaped form of length bytes of source at out and returns the
// byte after it. Nothing for length <= 0.
char* PutEscaped(char* out, const char* source, int length);

// With a null destination only counts (INT_MAX when the count does not fit
// an int); otherwise writes at *writePosition and advances it. Returns the
// escaped length either way, and length itself when it is not positive.
int EscapeText(const char* source, int length, char* destination, int* writePosition);

}  // namespace qjxml
