#include "parse/references.h"

// The five named references are told by their bytes; a hexadecimal one is
// read up to its ";", which stands at most ten bytes after the "&".

namespace qjxml {

namespace {

// A reference's name holds at most nine characters; its ";" is at most the
// tenth byte after the "&".
constexpr int kMaxNameLength = 9;

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsConversionSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The number that strtoul(digits, 0, 16) gives, modulo 2 to the 32: leading
// white space, an optional sign, an optional 0x prefix, then hex digits.
unsigned int HexValue(const char* digits) {
    while (IsConversionSpace(*digits)) ++digits;
    bool negative = *digits == '-';
    if (*digits == '-' || *digits == '+') ++digits;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X') && HexDigitValue(digits[2]) >= 0) digits += 2;
    unsigned int value = 0;
    for (int digit; (digit = HexDigitValue(*digits)) >= 0; ++digits) value = value * 16 + static_cast<unsigned int>(digit);
    return negative ? 0u - value : value;
}

}  // namespace

// The character is the low 8 bits, as "%c" would print them.
int references::DecodeHex(const char* after, int room, int at, int& last) {
    char digits[kMaxNameLength + 1];
    int length = 0;
    for (int offset = 2; offset <= kMaxNameLength && offset < room; ++offset) {
        char c = after[offset];
        if (c == '\0') return kNotAReference;
        if (c == ';') {
            digits[length] = '\0';
            last = at + 1 + offset;
            return static_cast<int>(HexValue(digits) & 0xFFu);
        }
        digits[length++] = c;
    }
    return kNotAReference;
}

int DecodeReference(const char* text, int at, int limit, int& last) {
    return ReadReference(text, at, limit, last);
}

}  // namespace qjxml
