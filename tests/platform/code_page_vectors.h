// Recorded results of the Windows C runtime's comparisons and searches in
// one code page, one vector a line: the operation, two hexadecimal byte
// strings ("-" for an empty one) and the result.
//   C a b r   exact comparison, r in -1, 0, 1
//   I a b r   case-insensitive comparison, r in -1, 0, 1
//   F s c r   first character c (one byte) in s: its offset, or -1
//   B s n r   first occurrence of n in s on a character boundary, or -1
#pragma once

#include <cstdio>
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

// What the library answers to the vector's question.
inline int LibraryResult(const CodePageVector& v) {
    auto offset = [](const char* found, const std::string& in) {
        return found ? static_cast<int>(found - in.c_str()) : -1;
    };
    switch (v.operation) {
        case 'C': return codepage::Compare(v.first.c_str(), v.second.c_str());
        case 'I': return codepage::CompareNoCase(v.first.c_str(), v.second.c_str());
        case 'F': return offset(codepage::FindChar(v.first.c_str(), v.second[0]), v.first);
        default: return offset(codepage::FindBytes(v.first.c_str(), v.second.data(), v.second.size()), v.first);
    }
}

inline std::string VectorFileName(int windowsCodePage) { return "cp" + std::to_string(windowsCodePage) + ".txt"; }

}  // namespace qjxml::test
