#include <climits>
#include <cstring>

#include "parse/scanning.h"

namespace qjxml {

namespace {

struct Reference {
    const char* text;
    int length;
};

// Slot 0 stands for every byte that is written as it is.
constexpr Reference kReferences[] = {
    {"", 1}, {"&amp;", 5}, {"&lt;", 4}, {"&gt;", 4}, {"&quot;", 6}, {"&apos;", 6},
};

// Indexed by byte: its slot in kReferences, and how many bytes its
// reference adds.
struct ByteTables {
    unsigned char slot[256];
    unsigned char growth[256];

    constexpr ByteTables() : slot(), growth() {
        const unsigned char special[] = {'&', '<', '>', '"', '\''};
        for (int i = 0; i < 5; ++i) {
            slot[special[i]] = static_cast<unsigned char>(i + 1);
            growth[special[i]] = static_cast<unsigned char>(kReferences[i + 1].length - 1);
        }
    }
};

constexpr ByteTables kTables;

// Summed in 64 bits: six times INT_MAX still fits. A length that an int
// cannot hold is reported as INT_MAX, which no buffer can satisfy anyway.
int CountEscaped(const unsigned char* source, int length) {
    const unsigned char* const end = source + length;
    unsigned long long total = static_cast<unsigned long long>(length);
    for (; end - source >= 4; source += 4) {
        total += kTables.growth[source[0]] + kTables.growth[source[1]] + kTables.growth[source[2]] +
                 kTables.growth[source[3]];
    }
    for (; source < end; ++source) total += kTables.growth[*source];
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

// The end of the run of plain bytes that starts at from.
const unsigned char* PlainRunEnd(const unsigned char* from, const unsigned char* end) {
    while (end - from >= 4 && !(kTables.slot[from[0]] | kTables.slot[from[1]] | kTables.slot[from[2]] |
                                kTables.slot[from[3]])) {
        from += 4;
    }
    while (from < end && !kTables.slot[*from]) ++from;
    return from;
}

// Copies each run of plain bytes at once and each special byte as its
// reference, through a local cursor that no store into the destination can
// alias.
int WriteEscaped(const unsigned char* source, int length, char* destination) {
    char* out = destination;
    const unsigned char* const end = source + length;
    while (source < end) {
        const unsigned char* runEnd = PlainRunEnd(source, end);
        std::memcpy(out, source, static_cast<std::size_t>(runEnd - source));
        out += runEnd - source;
        if (runEnd == end) break;
        const Reference& reference = kReferences[kTables.slot[*runEnd]];
        std::memcpy(out, reference.text, static_cast<std::size_t>(reference.length));
        out += reference.length;
        source = runEnd + 1;
    }
    return static_cast<int>(out - destination);
}

}  // namespace

int EscapeText(const char* source, int length, char* destination, int* writePosition) {
    if (length <= 0) return length;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(source);
    if (!destination) return CountEscaped(bytes, length);
    int written = WriteEscaped(bytes, length, destination + *writePosition);
    *writePosition += written;
    return written;
}

void AppendBytes(char* buffer, int* writePosition, const char* source, int count) {
    if (count <= 0) return;
    std::memcpy(buffer + *writePosition, source, static_cast<std::size_t>(count));
    *writePosition += count;
}

}  // namespace qjxml
