// The rules of one double-byte code page: which bytes lead a double-byte
// character, and which double-byte letters pair by case.
#pragma once

namespace qjxml::codepage {

struct CasePair {
    unsigned short upper;
    unsigned short lower;
};

struct CodePageTable {
    int number;
    unsigned char lead[256];  // 1 for a lead byte
    const CasePair* pairs;    // sorted by upper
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
