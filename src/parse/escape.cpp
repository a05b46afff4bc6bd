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

// Indexed by byte: its slot in kReferences.
struct SlotTable {
    unsigned char slots[256];

    constexpr SlotTable() : slots() {
        slots[static_cast<unsigned char>('&')] = 1;
        slots[static_cast<unsigned char>('<')] = 2;
        slots[static_cast<unsigned char>('>')] = 3;
        slots[static_cast<unsigned char>('"')] = 4;
        slots[static_cast<unsigned char>('\'')] = 5;
    }

    unsigned char operator[](char c) const { return slots[static_cast<unsigned char>(c)]; }
};

constexpr SlotTable kSlots;

// Summed in 64 bits: six times INT_MAX still fits. A length that an int
// cannot hold is reported as INT_MAX, which no buffer can satisfy anyway.
int CountEscaped(const char* source, int length) {
    long long total = 0;
    for (int i = 0; i < length; ++i) total += kReferences[kSlots[source[i]]].length;
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

// Copies each run of plain bytes at once and each special byte as its
// reference.
int WriteEscaped(const char* source, int length, char* destination, int* writePosition) {
    const int start = *writePosition;
    int runStart = 0;
    for (int i = 0; i < length; ++i) {
        unsigned char slot = kSlots[source[i]];
        if (!slot) continue;
        AppendBytes(destination, writePosition, source + runStart, i - runStart);
        AppendBytes(destination, writePosition, kReferences[slot].text, kReferences[slot].length);
        runStart = i + 1;
    }
    AppendBytes(destination, writePosition, source + runStart, length - runStart);
    return *writePosition - start;
}

}  // namespace

int EscapeText(const char* source, int length, char* destination, int* writePosition) {
    if (length <= 0) return length;
    return destination ? WriteEscaped(source, length, destination, writePosition) : CountEscaped(source, length);
}

void AppendBytes(char* buffer, int* writePosition, const char* source, int count) {
    if (count <= 0) return;
    std::memcpy(buffer + *writePosition, source, static_cast<std::size_t>(count));
    *writePosition += count;
}

}  // namespace qjxml
