// Every string comparison and every character or substring search of the
// library goes through here, so that they all follow the process's code page:
// in a double-byte code page a lead byte and its trail byte are one character,
// never split and never found on their own.
#pragma once

#include <cstddef>

namespace qjxml::codepage {

// Exact comparison: -1, 0 or 1. Letter case matters; a string that is the
// beginning of another orders first.
int Compare(const char* a, const char* b);

// Exact comparison of at most count bytes of each, stopping at a NUL.
int CompareBytes(const char* a, const char* b, std::size_t count);

// Exact comparison after folding letters to lower case: -1, 0 or 1.
int CompareNoCase(const char* a, const char* b);

// First c in s that is a character of its own (not a trail byte); null if none.
const char* FindChar(const char* s, char c);

// First occurrence of needle[0, needleLength) in s that starts on a character
// boundary; null if none. The needle need not be NUL-terminated.
const char* FindBytes(const char* s, const char* needle, std::size_t needleLength);

// The character boundary after the character that starts at s (not at its
// NUL): s + 2 for a lead byte followed by its trail byte, otherwise s + 1.
const char* NextCharacter(const char* s);

// The code page chosen when the library was loaded: 932, 936, 949, 950 or
// another double-byte code page of the platform, 0 for a single-byte one.
int ActiveCodePage();

// For tests only: the built-in rules of 932, 936, 949 or 950, or the
// single-byte code page for any other number. Returns ActiveCodePage().
int UseCodePageForTesting(int number);

}  // namespace qjxml::codepage
