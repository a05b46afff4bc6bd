#include "parse/character_data.h"

#include "model/text_block.h"
#include "parse/references.h"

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
        int byte = runEnds ? kNoByte : ReadReferenceByte(text, at, limit, last);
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

// Where a new text with references is decoded: most runs fit the stack,
// and their block is then made once at its exact size; a longer one is
// decoded straight into a block of its raw size (room enough for what it
// decodes to), which is then cut.
class DecodedText {
public:
    DecodedText(int rawLength, PageSource& pages)
        : pages_(pages), into_(rawLength < kDecodedOnStack ? onStack_ : NewBlock(rawLength, pages)) {}

    // Null when memory ran out.
    char* Bytes() const { return into_; }

    // The bytes as the element's text; false when memory ran out.
    QJXML_ALWAYS_INLINE bool GiveTo(QJXMLElement& element, int length) {
        char* block = into_;
        if (block == onStack_) {
            block = NewBlock(length, pages_);
            if (!block) return false;
            CopyRun(block, onStack_, static_cast<std::size_t>(length));
        }
        block[length] = '\0';
        FitText(block, length);
        element.text = block;
        element.textLen = length;
        return true;
    }

private:
    static char* NewBlock(int length, PageSource& pages) {
        return static_cast<char*>(AllocateText(static_cast<std::size_t>(length) + 1, &pages));
    }

    PageSource& pages_;
    char onStack_[kDecodedOnStack];
    char* into_;
};

// The run ends at the first "<" unless a reference takes that "<" in. No
// "<" stands before it, so the stretches are scanned up to limit, in blocks.
QJXML_KEPT_CALL int DecodeNewText(QJXMLElement& element, const char* text, int at, int stop, int limit,
                                    PageSource& pages) {
    int end = SkipToMarkup(text, stop, limit);
    DecodedText decoded(end - at, pages);
    char* made = decoded.Bytes();
    if (!made) return kNoRoomForText;
    int length = 0;
    for (;;) {
        CopyRun(made + length, text + at, static_cast<std::size_t>(stop - at));
        length += stop - at;
        if (stop >= end) break;
        int last = stop;
        int byte = ReadReferenceByte(text, stop, limit, last);
        if (byte != kNoByte) made[length++] = static_cast<char>(byte);
        at = last + 1;
        if (at > end) {
            // The rest of the run is appended as a later run's would be; a
            // new text leaves no spare room, as the common one.
            if (!decoded.GiveTo(element, length)) return kNoRoomForText;
            int last = AppendRun(element, text, at, limit, pages);
            FitText(element.text, element.textLen);
            return last;
        }
        stop = SkipTextRun(text, at, limit);
    }
    length = chars::TrimmedLength(made, length);
    if (!decoded.GiveTo(element, length)) return kNoRoomForText;
    return end - 1;
}

}  // namespace qjxml
