#include <climits>
#include <cstring>

#include "parse/char_classes.h"
#include "parse/parsing.h"
#include "parse/scanning.h"
#include "platform/memory.h"

// A run of character data is walked twice, once to measure it and once to
// copy it, so that the text grows once per run however many references the
// run holds. The references the first walk decoded are remembered (the first
// few of them), so the second walk rarely decodes again.

namespace qjxml {

namespace {

struct Reference {
    int resume;      // the index after the reference
    char character;  // what it decoded to; NUL for nothing
};

constexpr int kRememberedReferences = 32;

struct RunLayout {
    int end = 0;
    int references = 0;
    long long decodedLength = 0;
    Reference remembered[kRememberedReferences];
};

Reference Decode(const ParseRange& range, int at) {
    char decoded[10] = {};
    DecodeReference(range.text, &at, range.end, decoded);
    return {at + 1, decoded[0]};
}

// Where the run from `at` ends (a "<" outside any reference, or the end of
// the range), how long it is decoded, and its references.
void Measure(ParseRange& range, int at, RunLayout& layout) {
    const char* text = range.text;
    for (;;) {
        int stretch = at;
        at = chars::SkipUntil(text, at, range.end, chars::kTextEnd);
        layout.decodedLength += at - stretch;
        if (range.EndsAt(at) || text[at] == '<') break;
        Reference reference = Decode(range, at);
        if (reference.character) ++layout.decodedLength;
        if (layout.references < kRememberedReferences) layout.remembered[layout.references] = reference;
        ++layout.references;
        at = reference.resume;
    }
    layout.end = at;
}

// Copies the measured run from `at` to out, decoded.
void Copy(const ParseRange& range, int at, const RunLayout& layout, char* out) {
    const char* text = range.text;
    for (int i = 0;; ++i) {
        int stretch = at;
        at = chars::SkipUntil(text, at, range.end, chars::kTextEnd);
        std::memcpy(out, text + stretch, static_cast<std::size_t>(at - stretch));
        out += at - stretch;
        if (i == layout.references) return;
        Reference reference = i < kRememberedReferences ? layout.remembered[i] : Decode(range, at);
        if (reference.character) *out++ = reference.character;
        at = reference.resume;
    }
}

}  // namespace

bool ReadCharacterData(QJXMLElement& element, ParseRange& range, int& position) {
    RunLayout layout;
    Measure(range, position, layout);
    if (layout.decodedLength > INT_MAX - 1 - static_cast<long long>(element.textLen)) return false;
    int length = element.textLen + static_cast<int>(layout.decodedLength);
    char* block = static_cast<char*>(Reallocate(element.text, static_cast<std::size_t>(length) + 1));
    if (!block) return false;
    element.text = block;
    Copy(range, position, layout, block + element.textLen);
    block[length] = '\0';
    element.textLen = TrimTrailingWhiteSpace(block, length);
    position = layout.end - 1;
    return true;
}

}  // namespace qjxml
