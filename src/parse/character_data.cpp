#include "model/text_block.h"
#include "parse/char_classes.h"
#include "parse/parsing.h"
#include "parse/text_run_scan.h"

// A run of character data is read in one pass: each stretch up to the next
// "&" or "<" is copied as soon as its end is found, each reference decoded
// into the text where it stands. The text grows geometrically while the
// element is parsed and is cut to its exact size when the element's parse
// ends.

namespace qjxml {

namespace {

// A run of white space alone, on a text that exists and does not end in
// white space, leaves the text exactly as it is: the trim would take it off
// again. The position is then left on the run's last byte.
bool SkipsBlankRun(const QJXMLElement& element, ParseRange& range, int& position) {
    if (!element.text || (element.textLen > 0 && chars::Is(element.text[element.textLen - 1], chars::kWhiteSpace))) {
        return false;
    }
    int at = chars::SkipSpace(range.text, position, range.end);
    if (!range.StopsAt(at) && range.text[at] != '<') return false;
    position = at - 1;
    return true;
}

}  // namespace

bool ReadCharacterData(QJXMLElement& element, ParseRange& range, int& position, PageSource& pages) {
    if (SkipsBlankRun(element, range, position)) return true;
    const char* text = range.text;
    int length = element.textLen;
    int at = position;
    bool stored = true;
    for (;;) {
        int stretch = at;
        at = SkipTextRun(range, at);
        bool runEnds = range.StopsAt(at) || text[at] == '<';
        int last = at;
        int byte = runEnds ? kNoByte : ReferenceByte(text, at, range.end, last);
        stored = AppendTextAndByte(element.text, length, text + stretch, at - stretch, byte, &pages);
        if (!stored || runEnds) break;
        at = last + 1;
    }
    if (!stored) {
        // The text stays as it was before the run.
        if (element.text) element.text[element.textLen] = '\0';
        return false;
    }
    element.textLen = chars::TrimTrailingWhiteSpace(element.text, length);
    position = at - 1;
    return true;
}

}  // namespace qjxml
