// The rules of one double-byte code page: which bytes lead a double-byte
// character, and which double-byte letters pair by case.
#pragma once

namespace qjxml::codepage {

struct CasePair {
    unsigned short upper;
    unsigned short lower;
};

struct LeadBytes {
    unsigned char is[256];  // 1 for a lead byte
};

struct ByteRange {
    unsigned first;
    unsigned last;
};

// The lead bytes of the ranges given (first to last, both included).
template <int n>
constexpr LeadBytes LeadBytesIn(const ByteRange (&ranges)[n]) {
    LeadBytes lead{};
    for (const ByteRange& range : ranges) {
        for (unsigned b = range.first; b <= range.last; ++b) lead.is[b] = 1;
    }
    return lead;
}

struct CodePageTable {
    int number;
    LeadBytes lead;
    const CasePair* pairs;  // sorted by upper
    int pairCount;
};

// The built-in rules of code page 932, 936, 949 or 950; null for any other.
const CodePageTable* BuiltInTable(int number);

// The Windows code page of a Linux locale codeset (SHIFT_JIS gives 932);
// 0 for a codeset without built-in double-byte rules.
int CodePageOfCodeset(const char* codeset);

// The process's code page as the platform set it up for this library: null
// for a single-byte code page. Called once, when the library is loaded.
const CodePageTable* PlatformTable();

}  // namespace qjxml::codepage
