#include "parse/character_data.h"

#include <cstring>

#include "model/text_block.h"
#include "parse/references.h"

// A run that adds to a text is read in one pass: each stretch up to the next
// "&" or "<" is copied as soon as its end is found, each reference decoded
// into the text where it stands. The text grows geometrically while the
// element is parsed and is cut to its exact size when the element's parse
// ends.

namespace qjxml {

namespace {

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
    if (!GiveTextItsOwnBlock(element, &pages)) return kNoRoomForText;
    return AppendRun(element, text, at, limit, pages);
}

namespace {

// A new text of the element, copied from the bytes where it was decoded;
// null when memory ran out. A call: inlined, its look for room in the
// element's block crowds the registers of the decoding loop (32-bit text
// 1.4% more instructions).
QJXML_KEPT_CALL char* CopiedText(QJXMLElement& element, const char* bytes, int length, PageSource& pages) {
    char* text = NewTextOf(element, static_cast<std::size_t>(length) + 1, pages);
    if (text) CopyRun(text, bytes, static_cast<std::size_t>(length));
    return text;
}

}  // namespace

// Where a new text with references is decoded, in one pass over its run.
// Most runs fit the stack, and their block is then made once at its exact
// size. A run that outgrows the stack is decoded on into a block that
// reaches the run's end, the next "<" (room enough for what it decodes to),
// cut when the text is complete; a reference that takes that "<" in widens
// it to the next one.
class DecodedText {
public:
    explicit DecodedText(PageSource& pages) : pages_(pages) {}

    char* Start() const { return into_; }
    char* End() const { return into_ + room_; }

    // Room for `more` bytes after the length held; the new start, or null
    // when memory ran out (nothing is held then).
    QJXML_RARE_PATH char* Widen(int length, int more) {
        int room = length + more;
        std::size_t size = static_cast<std::size_t>(room) + 1;
        bool onStack = into_ == onStack_;
        void* block = onStack ? AllocateText(size, &pages_) : ReallocateText(into_, size, &pages_);
        if (!block) {
            if (!onStack) Release(into_);
            return nullptr;
        }
        // A full stack's worth: the library call copies it in wide words.
        if (onStack) std::memcpy(block, onStack_, static_cast<std::size_t>(length));
        into_ = static_cast<char*>(block);
        room_ = room;
        return into_;
    }

    // The bytes, their trailing white space cut, as the element's text;
    // false when memory ran out.
    QJXML_ALWAYS_INLINE bool GiveTo(QJXMLElement& element, int length) {
        length = chars::TrimmedLength(into_, length);
        char* block = into_;
        if (block == onStack_) {
            block = CopiedText(element, onStack_, length, pages_);
            if (!block) return false;
        } else {
            FitText(block, length);
        }
        block[length] = '\0';
        element.text = block;
        element.textLen = length;
        return true;
    }

private:
    PageSource& pages_;
    int room_ = kDecodedOnStack;
    char onStack_[kDecodedOnStack];
    char* into_ = onStack_;
};

// Each stretch up to the next "&" or "<" is copied once its end is found,
// with room for the byte of the reference that may end it.
QJXML_KEPT_CALL int DecodeNewText(QJXMLElement& element, const char* text, int at, int stop, int limit,
                                    PageSource& pages) {
    DecodedText decoded(pages);
    char* out = decoded.Start();
    char* room = decoded.End();
    for (;;) {
        int count = stop - at;
        if (room - out <= count) {
            int length = static_cast<int>(out - decoded.Start());
            char* start = decoded.Widen(length, SkipToMarkup(text, stop, limit) - at + 1);
            if (!start) return kNoRoomForText;
            out = start + length;
            room = decoded.End();
        }
        CopyRun(out, text + at, static_cast<std::size_t>(count));
        out += count;
        if (stop >= limit || text[stop] == '<') break;
        int last = stop;
        int byte = ReadReferenceByte(text, stop, limit, last);
        if (byte != kNoByte) *out++ = static_cast<char>(byte);
        at = last + 1;
        stop = SkipTextRun(text, at, limit);
    }
    if (!decoded.GiveTo(element, static_cast<int>(out - decoded.Start()))) return kNoRoomForText;
    return stop - 1;
}

}  // namespace qjxml
