/*
 * Compares and searches NUL-terminated strings by character while a double-byte table is active,
 * and by byte otherwise. The public functions branch on one shared pointer, set during static
 * initialization. The double-byte comparisons and searches step through their strings with
 * NextChar, so they agree on where a character ends.
 */
#include "platform/codepage.h"

#include <cstdint>
#include <cstring>

#include "platform/code_page_table.h"

namespace qjxml::codepage {

namespace {

// Chosen once at load and never changed (except by tests); null means a
// single-byte code page, which takes the plain byte-string paths.
const CodePageTable* active = PlatformTable();

int Sign(int value) { return (value > 0) - (value < 0); }

unsigned FoldAscii(unsigned c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Unsigned, so that bytes from 0x80 up index the lead table and order above ASCII.
const unsigned char* Bytes(const char* s) { return reinterpret_cast<const unsigned char*>(s); }

// The character at p, moving p past it: one byte, or a lead byte and its
// trail byte as (lead << 8 | trail). A lead byte with no trail byte before
// the end or the NUL stands alone as (lead << 8).
unsigned NextChar(const CodePageTable& table, const unsigned char*& p, std::size_t& left) {
    unsigned c = *p++;
    --left;
    if (!table.lead.is[c]) return c;
    // The NUL is left unread, so the caller's next look at p still finds the end.
    if (left == 0 || *p == 0) return c << 8;
    --left;
    return c << 8 | *p++;
}

// Finds the first pair whose upper is not below c, which needs the pairs sorted by upper. With
// uppers 0x8260 and 0x8262, c = 0x8261 ends at low = 1, whose upper differs, so c comes back
// unchanged.
unsigned FoldDoubleByte(const CodePageTable& table, unsigned c) {
    if (c <= 0xFF) return FoldAscii(c);
    int low = 0;
    int high = table.pairCount;
    while (low < high) {
        int middle = (low + high) / 2;
        if (table.pairs[middle].upper < c) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return (low < table.pairCount && table.pairs[low].upper == c) ? table.pairs[low].lower : c;
}

template <bool foldCase>
int CompareChars(const CodePageTable& table, const char* a, const char* b, std::size_t count) {
    const unsigned char* x = Bytes(a);
    const unsigned char* y = Bytes(b);
    std::size_t leftX = count;
    std::size_t leftY = count;
    // Testing leftX alone is enough: characters that compare equal took the same number of bytes.
    // A count that splits a pair leaves its lead byte alone: with count 1, 82 60 and 82 61 both
    // read as 0x8200 and are equal.
    while (leftX > 0) {
        if (*x == 0) return *y ? -1 : 0;
        if (*y == 0) return 1;
        unsigned cx = NextChar(table, x, leftX);
        unsigned cy = NextChar(table, y, leftY);
        if (foldCase) {
            cx = FoldDoubleByte(table, cx);
            cy = FoldDoubleByte(table, cy);
        }
        // A pair orders above every single byte: where 82 is a lead byte and B1 is not, 82 60
        // comes after B1, though strcmp puts it before.
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    return 0;
}

const char* FindCharDoubleByte(const CodePageTable& table, const char* s, char c) {
    const unsigned char* p = Bytes(s);
    const unsigned wanted = static_cast<unsigned char>(c);
    std::size_t left = SIZE_MAX;
    for (;;) {
        const unsigned char* start = p;
        if (*p == 0) return wanted == 0 ? reinterpret_cast<const char*>(start) : nullptr;
        // A pair or a lone lead byte reads as more than 0xFF, so neither can match wanted.
        if (NextChar(table, p, left) == wanted) return reinterpret_cast<const char*>(start);
    }
}

const char* FindBytesDoubleByte(const CodePageTable& table, const char* s, const char* needle,
                                std::size_t needleLength) {
    const unsigned char* p = Bytes(s);
    std::size_t left = SIZE_MAX;
    while (*p) {
        const char* start = reinterpret_cast<const char*>(p);
        if (std::strncmp(start, needle, needleLength) == 0) return start;
        NextChar(table, p, left);
    }
    return nullptr;
}

}  // namespace

int Compare(const char* a, const char* b) {
    if (!active) return Sign(std::strcmp(a, b));
    return CompareChars<false>(*active, a, b, SIZE_MAX);
}

int CompareBytes(const char* a, const char* b, std::size_t count) {
    if (!active) return Sign(std::strncmp(a, b, count));
    return CompareChars<false>(*active, a, b, count);
}

int CompareNoCase(const char* a, const char* b) {
    if (active) return CompareChars<true>(*active, a, b, SIZE_MAX);
    const unsigned char* x = Bytes(a);
    const unsigned char* y = Bytes(b);
    // The end of b stops the loop too, as its NUL differs from any non-zero byte of a.
    while (*x && FoldAscii(*x) == FoldAscii(*y)) {
        ++x;
        ++y;
    }
    return Sign(static_cast<int>(FoldAscii(*x)) - static_cast<int>(FoldAscii(*y)));
}

const char* FindChar(const char* s, char c) {
    if (!active) return std::strchr(s, c);
    return FindCharDoubleByte(*active, s, c);
}

const char* FindBytes(const char* s, const char* needle, std::size_t needleLength) {
    // Comes first because an empty needle may have no needle[0] to read.
    if (needleLength == 0) return s;
    if (active) return FindBytesDoubleByte(*active, s, needle, needleLength);
    for (const char* p = std::strchr(s, needle[0]); p; p = std::strchr(p + 1, needle[0])) {
        if (std::strncmp(p, needle, needleLength) == 0) return p;
    }
    return nullptr;
}

const char* NextCharacter(const char* s) {
    // A lead byte right before the NUL counts as one byte, so the result never passes the
    // terminator.
    bool pair = active && active->lead.is[static_cast<unsigned char>(*s)] && s[1] != '\0';
    return s + (pair ? 2 : 1);
}

int ActiveCodePage() { return active ? active->number : 0; }

int UseCodePageForTesting(int number) {
    active = BuiltInTable(number);
    return ActiveCodePage();
}

}  // namespace qjxml::codepage
