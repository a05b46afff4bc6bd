#include "parse/character_data.h"

#include <cstring>

#include "model/text_block.h"
#include "parse/parsing.h"

// A run that adds to a text is read in one pass: each stretch up to the next
// "&" or "<" is copied as soon as its end is found, each reference decoded
// into the text where it stands. The text grows geometrically while the
// element is parsed and is cut to its exact size when the element's parse
// ends.

namespace qjxml {

namespace {

// A run of white space alone, on a text that exists and does not end in
// white space, leaves the text exactly as it is: the trim would take it off
// again. The index of the run's last byte then, else -1.
int SkipsBlankRun(const QJXMLElement& element, const char* text, int at, int limit) {
    if (!element.text || (element.textLen > 0 && chars::Is(element.text[element.textLen - 1], chars::kWhiteSpace))) {
        return -1;
    }
    int end = chars::SkipSpace(text, at, limit);
    return end >= limit || text[end] == '<' ? end - 1 : -1;
}

// Appends the run from `at` stretch by stretch, then cuts the trailing white
// space of the whole text.
int AppendRun(QJXMLElement& element, const char* text, int at, int limit, PageSource& pages) {
    int length = element.textLen;
    bool stored = true;
    for (;;) {
        int stretch = at;
        at = SkipTextRun(text, at, limit);
        bool runEnds = at >= limit || text[at] == '<';
        int last = at;
        int byte = runEnds ? kNoByte : ReferenceByte(text, at, limit, last);
        stored = AppendTextAndByte(element.text, length, text + stretch, at - stretch, byte, &pages);
        if (!stored || runEnds) break;
        at = last + 1;
    }
    if (!stored) {
        if (element.text) element.text[element.textLen] = '\0';
        return kNoRoomForText;
    }
    element.textLen = chars::TrimTrailingWhiteSpace(element.text, length);
    return at - 1;
}

}  // namespace

// The two runs that take more work stay calls: inlined into the element
// loop they crowd its registers (32-bit wide 3%, deep 2% more instructions).
QJXML_KEPT_CALL int AppendCharacterData(QJXMLElement& element, const char* text, int at, int limit,
                                          PageSource& pages) {
    int blank = SkipsBlankRun(element, text, at, limit);
    if (blank >= 0) return blank;
    return AppendRun(element, text, at, limit, pages);
}

// The run ends at the first "<" unless a reference takes that "<" in: its
// raw bytes are room enough for what they decode to, so the text is decoded
// straight into one block, which is then cut to what it holds.
QJXML_KEPT_CALL int DecodeNewText(QJXMLElement& element, const char* text, int at, int stop, int limit,
                                    PageSource& pages) {
    int end = SkipToMarkup(text, stop, limit);
    char* made = static_cast<char*>(AllocateText(static_cast<std::size_t>(end - at) + 1, &pages));
    if (!made) return kNoRoomForText;
    int length = 0;
    for (;;) {
        std::memcpy(made + length, text + at, static_cast<std::size_t>(stop - at));
        length += stop - at;
        if (stop >= end) break;
        int last = stop;
        int byte = ReferenceByte(text, stop, limit, last);
        if (byte != kNoByte) made[length++] = static_cast<char>(byte);
        at = last + 1;
        if (at > end) {
            // The rest of the run is appended as a later run's would be.
            made[length] = '\0';
            element.text = made;
            element.textLen = length;
            return AppendRun(element, text, at, limit, pages);
        }
        stop = SkipTextRun(text, at, end);
    }
    length = chars::TrimTrailingWhiteSpace(made, length);
    FitText(made, length);
    element.text = made;
    element.textLen = length;
    return end - 1;
}

}  // namespace qjxml
