#include "model/attribute.h"
#include "model/text_block.h"
#include "parse/char_classes.h"
#include "parse/markup_text.h"
#include "parse/parse_source.h"
#include "parse/parsing.h"

namespace qjxml {

namespace {

// Reads the quoted value whose opening quote stands at position, decoding
// references, up to its closing quote. Each stretch between references is
// copied as soon as its end is found, into a value that grows geometrically;
// the stretch that the end of the range cuts off is not stored. A new value
// that holds no reference, as most do, is copied once at its exact size.
Outcome ParseQuotedValue(QJXMLAttribute& attribute, ParseRange& range, int& position, PageSource* pages) {
    const char* text = range.text;
    char quote = text[position];
    unsigned char valueEnd = quote == '\'' ? chars::kApostropheValueEnd : chars::kQuoteValueEnd;
    int at = chars::SkipUntil(text, position + 1, range.end, valueEnd);
    if (!attribute.value && at < range.end && text[at] == quote) {
        int start = position + 1;
        int kept = chars::TrimmedLength(text + start, at - start);
        if (!StoreMarkupText(attribute.value, attribute.valueLen, text + start, kept, pages)) return Outcome::kOutOfMemory;
        position = at;
        return Outcome::kComplete;
    }
    int stretch = position + 1;
    for (;;) {
        if (range.StopsAt(at)) {
            position = at;
            FitText(attribute.value, attribute.valueLen);
            return Outcome::kFailed;
        }
        bool valueEnds = text[at] == quote;
        int last = at;
        int byte = valueEnds ? kNoByte : ReferenceByte(text, at, range.end, last);
        if (!AppendTextAndByte(attribute.value, attribute.valueLen, text + stretch, at - stretch, byte, pages)) {
            return Outcome::kOutOfMemory;
        }
        if (valueEnds) break;
        stretch = last + 1;
        at = chars::SkipUntil(text, stretch, range.end, valueEnd);
    }
    attribute.valueLen = chars::TrimTrailingWhiteSpace(attribute.value, attribute.valueLen);
    FitText(attribute.value, attribute.valueLen);
    position = at;
    return Outcome::kComplete;
}

}  // namespace

Outcome ParseAttribute(QJXMLAttribute& attribute, ParseRange& range, int& position, PageSource* pages) {
    const char* text = range.text;
    int nameStart = position;
    int at = chars::SkipUntil(text, nameStart, range.end, chars::kNameEnd);
    position = at;
    if (range.StopsAt(at)) return Outcome::kFailed;
    if (!StoreMarkupText(attribute.name, attribute.nameLen, text + nameStart, at - nameStart, pages)) {
        return Outcome::kOutOfMemory;
    }
    if (at == nameStart) return Outcome::kFailed;
    // Whatever stands before the opening quote is passed over, "=" included.
    at = chars::SkipUntil(text, at, range.end, chars::kQuoteOrNul);
    position = at;
    if (range.StopsAt(at)) return Outcome::kFailed;
    return ParseQuotedValue(attribute, range, position, pages);
}

unsigned char Attribute::Parse(const char* text, int* position, int end) {
    if (!text || !position || *position < 0) return 0;
    ParseSource source(text, end, {name, value});
    if (!source.Text()) return 0;
    ParseRange range{source.Text(), source.End()};
    return ParseAttribute(*this, range, *position, nullptr) == Outcome::kComplete;
}

}  // namespace qjxml
