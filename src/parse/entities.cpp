#include "model/text_block.h"
#include "parse/parsing.h"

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

// Whether the bytes after the "&" are `name` (its ";" included), all before
// limit. A mismatch stops the comparison, so nothing past a NUL is read.
bool Spells(const char* after, int room, const char* name, int length) {
    if (room < length) return false;
    for (int i = 0; i < length; ++i) {
        if (after[i] != name[i]) return false;
    }
    return true;
}

// "&#x" and digits up to a ";": the character is the low 8 bits, as "%c"
// would print them.
int DecodeHex(const char* after, int room, int at, int& last) {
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

}  // namespace

// The first byte after the "&" picks the one or two names it can start, so a
// reference costs a few comparisons of constant bytes: the text shape's
// parse ran 7% fewer instructions than with a loop over the five names.
int DecodeReference(const char* text, int at, int limit, int& last) {
    if (at < 0 || at >= limit - 1) return kNotAReference;
    const char* after = text + at + 1;
    int room = limit - at - 1;
    auto named = [&](const char* spelling, int length, char character) {
        if (!Spells(after, room, spelling, length)) return kNotAReference;
        last = at + length;
        return static_cast<int>(static_cast<unsigned char>(character));
    };
    switch (after[0]) {
        case '#':
            return room > 1 && after[1] == 'x' ? DecodeHex(after, room, at, last) : kNotAReference;
        case 'a': {
            int amp = named("amp;", 4, '&');
            return amp != kNotAReference ? amp : named("apos;", 5, '\'');
        }
        case 'l':
            return named("lt;", 3, '<');
        case 'g':
            return named("gt;", 3, '>');
        case 'q':
            return named("quot;", 5, '"');
        default:
            return kNotAReference;
    }
}

int ReferenceByte(const char* text, int at, int limit, int& last) {
    int decoded = DecodeReference(text, at, limit, last);
    if (decoded == kNotAReference) return '&';
    return decoded == 0 ? kNoByte : decoded;
}

}  // namespace qjxml
