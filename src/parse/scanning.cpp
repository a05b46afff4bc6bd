#include "parse/scanning.h"

#include "parse/char_classes.h"

namespace qjxml {

unsigned char ScanName(const char* text, int* position, int end) {
    if (*position < 0) return 0;
    int at = chars::SkipUntil(text, *position, end, chars::kNameEnd);
    *position = at;
    return at < end && text[at] != '\0';
}

void SkipWhiteSpace(const char* text, int* position, int end) {
    if (*position >= 0) *position = chars::SkipSpace(text, *position, end);
}

int TrimTrailingWhiteSpace(char* s, int length) {
    while (length > 0 && IsWhiteSpace(static_cast<unsigned char>(s[length - 1]))) --length;
    if (length < 0) length = 0;
    s[length] = '\0';
    return length;
}

}  // namespace qjxml
