// The two passes over a subtree, shared by the three classes' GetLength and
// Write. Lengths are summed in 64 bits; the writing pass keeps its cursor in
// a local pointer, which the stores into the buffer cannot alias, and each
// function returns the byte after what it stored.
#pragma once

#include <climits>
#include <cstring>

#include "parse/scanning.h"
#include "qjxmlpsr.h"

namespace qjxml {

// A length that an int cannot hold is reported as INT_MAX, which no buffer
// can satisfy anyway.
inline int ClampLength(long long length) { return length > INT_MAX ? INT_MAX : static_cast<int>(length); }

inline char* Put(char* out, const char* bytes, int count) {
    if (count <= 0) return out;
    std::memcpy(out, bytes, static_cast<std::size_t>(count));
    return out + count;
}

inline char* PutEscaped(char* out, const char* source, int length) {
    int written = 0;
    EscapeText(source, length, out, &written);
    return out + written;
}

long long MeasureAttributes(const QJXMLAttribute* first);
char* PutAttributes(char* out, const QJXMLAttribute* first);

long long MeasureStartTag(const QJXMLTag& tag);
char* PutStartTag(char* out, const QJXMLTag& tag);

// Writes through out and advances *position by what was stored.
template <class Writer, class Source>
void WriteAt(char* buffer, int* position, Writer write, const Source& source) {
    char* start = buffer + *position;
    *position += static_cast<int>(write(start, source) - start);
}

}  // namespace qjxml
