// The ordering of a value against an escaped pattern, byte by byte with the
// bytes taken as signed numbers.
#include "query/patterns.h"

namespace qjxml {

int CompareEscaped(const char* pattern, const char* value) {
    if (!pattern || !value) return 2;
    bool escaped = false;
    while (*pattern != '\0' || *value != '\0') {
        signed char p = static_cast<signed char>(*pattern);
        if (*pattern != '\0') ++pattern;
        if (!escaped && p == '\\') {
            escaped = true;
            continue;
        }
        signed char v = static_cast<signed char>(*value);
        if (p > v) return -1;
        if (p < v) return 1;
        ++value;  // equal bytes here are never both NUL
        escaped = false;
    }
    return 0;
}

}  // namespace qjxml
