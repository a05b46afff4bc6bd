#include "model/attribute.h"
#include "model/text_block.h"
#include "parse/char_classes.h"
#include "parse/parsing.h"
#include "parse/scanning.h"

namespace qjxml {

namespace {

// Reads the quoted value whose opening quote stands at position, decoding
// references, up to its closing quote.
Outcome ParseQuotedValue(QJXMLAttribute& attribute, ParseRange& range, int& position) {
    const char* text = range.text;
    char quote = text[position];
    unsigned char valueEnd = quote == '\'' ? chars::kApostropheValueEnd : chars::kQuoteValueEnd;
    int at = position + 1;
    int segment = at;
    for (;;) {
        at = chars::SkipUntil(text, at, range.end, valueEnd);
        if (range.EndsAt(at)) {
            position = at;
            return Outcome::kFailed;
        }
        if (text[at] == quote) break;
        char decoded[10] = {};
        int reference = at;
        DecodeReference(text, &reference, range.end, decoded);
        if (!AppendDecoded(attribute.value, attribute.valueLen, text + segment, at - segment, decoded)) {
            return Outcome::kOutOfMemory;
        }
        at = reference + 1;
        segment = at;
    }
    if (!AppendText(attribute.value, attribute.valueLen, text + segment, at - segment)) return Outcome::kOutOfMemory;
    attribute.valueLen = TrimTrailingWhiteSpace(attribute.value, attribute.valueLen);
    position = at;
    return Outcome::kComplete;
}

}  // namespace

Outcome ParseAttribute(QJXMLAttribute& attribute, ParseRange& range, int& position) {
    const char* text = range.text;
    int nameStart = position;
    int at = chars::SkipUntil(text, nameStart, range.end, chars::kNameEnd);
    position = at;
    if (range.EndsAt(at)) return Outcome::kFailed;
    if (!AssignBytes(attribute.name, attribute.nameLen, text + nameStart, at - nameStart)) {
        return Outcome::kOutOfMemory;
    }
    if (at == nameStart) return Outcome::kFailed;
    // Whatever stands before the opening quote is passed over, "=" included.
    at = chars::SkipUntil(text, at, range.end, chars::kQuoteOrNul);
    if (range.EndsAt(at)) {
        position = at;
        return Outcome::kFailed;
    }
    position = at;
    return ParseQuotedValue(attribute, range, position);
}

unsigned char Attribute::Parse(const char* text, int* position, int end) {
    if (!text || !position || *position < 0) return 0;
    ParseRange range{text, end};
    return ParseAttribute(*this, range, *position) == Outcome::kComplete;
}

}  // namespace qjxml
