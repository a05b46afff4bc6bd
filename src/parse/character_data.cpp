#include "model/text_block.h"
#include "parse/char_classes.h"
#include "parse/parsing.h"
#include "parse/scanning.h"

namespace qjxml {

bool ReadCharacterData(QJXMLElement& element, ParseRange& range, int& position) {
    const char* text = range.text;
    int at = position;
    int run = at;
    for (;;) {
        at = chars::SkipUntil(text, at, range.end, chars::kTextEnd);
        if (range.EndsAt(at) || text[at] == '<') break;
        char decoded[10] = {};
        int reference = at;
        DecodeReference(text, &reference, range.end, decoded);
        if (!AppendDecoded(element.text, element.textLen, text + run, at - run, decoded)) return false;
        at = reference + 1;
        run = at;
    }
    if (!AppendText(element.text, element.textLen, text + run, at - run)) return false;
    element.textLen = TrimTrailingWhiteSpace(element.text, element.textLen);
    position = at - 1;
    return true;
}

}  // namespace qjxml
