#include <climits>

#include "parse/parsing.h"
#include "parse/scanning.h"
#include "platform/codepage.h"

namespace qjxml {

namespace {

// A reference's name holds at most nine characters; its ";" is at most the
// tenth byte after the "&".
constexpr int kMaxNameLength = 9;

struct NamedEntity {
    const char* name;
    char character;
};

constexpr NamedEntity kNamedEntities[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
};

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

// The character the name stands for; false when it stands for none.
bool Resolve(const char* name, char* output) {
    for (const NamedEntity& entity : kNamedEntities) {
        if (name[0] == entity.name[0] && codepage::Compare(name, entity.name) == 0) {
            output[0] = entity.character;
            output[1] = '\0';
            return true;
        }
    }
    if (name[0] != '#' || name[1] != 'x') return false;
    // As "%c" would print it: the low 8 bits, nothing when they are 0.
    output[0] = static_cast<char>(static_cast<unsigned char>(HexValue(name + 2) & 0xFFu));
    output[1] = '\0';
    return true;
}

}  // namespace

void DecodeReference(const char* text, int* position, int limit, char* output) {
    int start = *position;
    char name[kMaxNameLength + 1];
    int length = 0;
    for (int offset = 1; start >= 0 && offset <= kMaxNameLength + 1 && offset < limit - start; ++offset) {
        char c = text[start + offset];
        if (c == '\0') break;
        if (c == ';') {
            name[length] = '\0';
            if (length > 0 && Resolve(name, output)) {
                *position = start + offset;
                return;
            }
            break;
        }
        if (length == kMaxNameLength) break;
        name[length++] = c;
    }
    output[0] = '&';
    output[1] = '\0';
}

unsigned char DecodeEntity(const char* text, int* position, char* output) {
    DecodeReference(text, position, INT_MAX, output);
    return 1;
}

}  // namespace qjxml
