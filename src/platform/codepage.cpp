#include "platform/codepage.h"

#include <cstring>

namespace qjxml::codepage {

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

unsigned char FoldCase(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

}  // namespace

int Compare(const char* a, const char* b) { return Sign(std::strcmp(a, b)); }

int CompareBytes(const char* a, const char* b, std::size_t count) {
    return Sign(std::strncmp(a, b, count));
}

int CompareNoCase(const char* a, const char* b) {
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
    while (*x && FoldCase(*x) == FoldCase(*y)) {
        ++x;
        ++y;
    }
    return Sign(FoldCase(*x) - FoldCase(*y));
}

const char* FindChar(const char* s, char c) { return std::strchr(s, c); }

const char* FindBytes(const char* s, const char* needle, std::size_t needleLength) {
    if (needleLength == 0) return s;
    for (const char* p = std::strchr(s, needle[0]); p; p = std::strchr(p + 1, needle[0])) {
        if (std::strncmp(p, needle, needleLength) == 0) return p;
    }
    return nullptr;
}

}  // namespace qjxml::codepage
