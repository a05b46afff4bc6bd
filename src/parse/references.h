// The decoding of one character reference, inlined where a run of text is
// decoded: a call per reference cost as much as its comparisons. The
// exported DecodeReference (parse/parsing.h) is ReadReference.
#pragma once

#include "model/text_block.h"
#include "parse/parsing.h"
#include "platform/inlining.h"

namespace qjxml {

namespace references {

// "lt;", "gt;" and "#x;" are the shortest references after the "&".
constexpr int kShortest = 3;

// Whether the bytes after the first one are the rest of a name (its ";"
// included), all in room. A mismatch stops the comparison, so nothing past
// a NUL is read.
QJXML_ALWAYS_INLINE bool Spells(const char* after, int room, const char* rest, int length) {
    if (room < length) return false;
    for (int i = 1; i < length; ++i) {
        if (after[i] != rest[i - 1]) return false;
    }
    return true;
}

// "&#x" and digits up to a ";", at least room bytes after the "&".
int DecodeHex(const char* after, int room, int at, int& last);

}  // namespace references

// The first byte after the "&" picks the one or two names it can start, so a
// reference costs a few comparisons of constant bytes (the text shape's
// parse ran 7% fewer instructions than with a loop over the five names).
// They are tested in the order the names are met most, without a jump
// table: in a 32-bit build its lookup cost as much as the comparisons.
QJXML_ALWAYS_INLINE int ReadReference(const char* text, int at, int limit, int& last) {
    using namespace references;
    const char* after = text + at + 1;
    int room = limit - at - 1;
    if (room < kShortest) return kNotAReference;
    auto named = [&](const char* rest, int length, char character) {
        if (!Spells(after, room, rest, length)) return kNotAReference;
        last = at + length;
        return static_cast<int>(static_cast<unsigned char>(character));
    };
    char first = after[0];
    if (first == 'l') return named("t;", 3, '<');
    if (first == 'g') return named("t;", 3, '>');
    if (first == 'a') return after[1] == 'm' ? named("mp;", 4, '&') : named("pos;", 5, '\'');
    if (first == 'q') return named("uot;", 5, '"');
    if (first == '#' && after[1] == 'x') return DecodeHex(after, room, at, last);
    return kNotAReference;
}

// The byte that the "&" at `at` puts into a text or value: the decoded
// byte, the "&" itself when it starts no reference, or kNoByte for a
// reference to 0. Sets last as ReadReference does.
QJXML_ALWAYS_INLINE int ReadReferenceByte(const char* text, int at, int limit, int& last) {
    int decoded = ReadReference(text, at, limit, last);
    if (decoded == kNotAReference) return '&';
    return decoded == 0 ? kNoByte : decoded;
}

}  // namespace qjxml
