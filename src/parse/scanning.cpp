/*
 * Trims a buffer from its back; it needs room for length + 1 bytes.
 */
#include "parse/scanning.h"

namespace qjxml {

int TrimTrailingWhiteSpace(char* s, int length) {
    while (length > 0 && IsWhiteSpace(static_cast<unsigned char>(s[length - 1]))) --length;
    if (length < 0) length = 0;
    s[length] = '\0';
    return length;
}

}  // namespace qjxml
