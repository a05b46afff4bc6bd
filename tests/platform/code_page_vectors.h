// Recorded results of the Windows C runtime's comparisons and searches in
// one code page, one vector a line: the operation, two hexadecimal byte
// strings ("-" for an empty one) and the result.
//   C a b r   exact comparison, r in -1, 0, 1
//   I a b r   case-insensitive comparison, r in -1, 0, 1
//   F s c r   first character c (one byte) in s: its offset, or -1
//   B s n r   first occurrence of n in s on a character boundary, or -1
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/codepage.h"

namespace qjxml::test {

struct CodePageVector {
    char operation;
    std::string first;
    std::string second;
    int result;
};

inline std::string ToHex(const std::string& bytes) {
    if (bytes.empty()) return "-";
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char b : bytes) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

inline std::string FromHex(const std::string& hex) {
    std::string bytes;
    if (hex == "-") return bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

inline std::string FormatVector(const CodePageVector& v) {
    return std::string(1, v.operation) + ' ' + ToHex(v.first) + ' ' + ToHex(v.second) + ' ' + std::to_string(v.result);
}

// The vectors of a file; lines starting with "#" are comments.
inline std::vector<CodePageVector> ReadVectors(const std::string& path) {
    std::vector<CodePageVector> vectors;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return vectors;
    char line[512];
    while (std::fgets(line, sizeof line, file)) {
        char operation = 0;
        char first[200];
        char second[200];
        int result = 0;
        if (line[0] == '#' || std::sscanf(line, "%c %199s %199s %d", &operation, first, second, &result) != 4) continue;
        vectors.push_back(CodePageVector{operation, FromHex(first), FromHex(second), result});
    }
    std::fclose(file);
    return vectors;
}

// A heap copy of exactly the string and its NUL (or of the bytes alone, for
// a needle), so that the sanitizers see any read past either.
inline std::unique_ptr<char[]> ExactCopy(const std::string& s, bool terminated) {
    std::unique_ptr<char[]> copy(new char[s.size() + (terminated ? 1 : 0)]);
    std::memcpy(copy.get(), s.data(), s.size());
    if (terminated) copy[s.size()] = 0;
    return copy;
}

// What the library answers to the vector's question.
inline int LibraryResult(const CodePageVector& v) {
    const std::unique_ptr<char[]> first = ExactCopy(v.first, true);
    const std::unique_ptr<char[]> second = ExactCopy(v.second, v.operation != 'B');
    auto offset = [&first](const char* found) { return found ? static_cast<int>(found - first.get()) : -1; };
    switch (v.operation) {
        case 'C': return codepage::Compare(first.get(), second.get());
        case 'I': return codepage::CompareNoCase(first.get(), second.get());
        case 'F': return offset(codepage::FindChar(first.get(), second[0]));
        default: return offset(codepage::FindBytes(first.get(), second.get(), v.second.size()));
    }
}

inline std::string VectorFileName(int windowsCodePage) { return "cp" + std::to_string(windowsCodePage) + ".txt"; }

}  // namespace qjxml::test
