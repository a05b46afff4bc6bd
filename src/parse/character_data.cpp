#include "parse/character_data.h"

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

}  // namespace

int AppendCharacterData(QJXMLElement& element, const char* text, int at, int stop, int limit, PageSource& pages) {
    int blank = SkipsBlankRun(element, text, at, limit);
    if (blank >= 0) return blank;
    int length = element.textLen;
    bool stored = true;
    for (;;) {
        int stretch = at;
        at = stop > at ? stop : SkipTextRun(text, at, limit);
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

}  // namespace qjxml
