#include "model/element.h"
#include "output/subtree_walk.h"
#include "output/writer.h"

namespace qjxml {

namespace {

bool HasEndTag(const QJXMLElement& element) { return element.tag && element.tag->selfClosing == 0; }

// Three bytes for "</" and ">" are counted for every element, also for one
// that gets no end tag, so the length is an upper bound; it is exact for an
// element with a tag whose selfClosing is 0.
//
// The measure takes children first to last, as the write does, though a sum
// could go either way: last to first would leave the start of a large tree
// in the cache for the write that follows, but it left the processor's
// prefetch behind, and measuring 16 MB of records took 31 ms against 4.
struct Measure {
    static constexpr bool kWalksHostChildren = false;
    static constexpr int kFetchAhead = 0;
    long long length = 0;

    int Enter(const QJXMLElement& element, const QJXMLElement*, int) {
        length += 3 + EscapedLength(element.text, element.textLen);
        if (element.tag) {
            if (HasEndTag(element)) length += element.tag->nameLen;
            length += MeasureOwnStartTag(*element.tag);
        }
        return 0;
    }
    // A host's element is measured whole by its own GetLength.
    int EnterHost(const QJXMLElement& element, const QJXMLElement*, int) {
        length += MeasureHostElement(element);
        return kSkipSubtree;
    }
    bool Leave(const QJXMLElement&, int) { return true; }
};

// All of the element's text comes right after its start tag, ahead of the
// children. The cursor is held by value, so that the walk's copy of it
// stays in registers. A childless element written whole in Enter, its room
// checked once for both tags and its text, did not pay: 3 % more
// instructions for tiny elements, 8 % for attribute lists.
struct Put {
    static constexpr bool kWalksHostChildren = false;
    // In a 32-bit build the blocks take half the room, and the hints cost:
    // 16 MB of tiny elements wrote in 12.7 ms without them, 13.8 with.
    static constexpr int kFetchAhead = sizeof(void*) == 8 ? 8 : 0;

    OutputCursor out;

    QJXML_ALWAYS_INLINE int Enter(const QJXMLElement& element, const QJXMLElement*, int) {
        const QJXMLTag* const tag = element.tag;
        const char* const text = element.text;
        const int textLen = element.textLen;
        if (tag) PutOwnStartTag(out, *tag);
        out.PutEscaped(text, textLen);
        return out.Fits() ? 0 : kStopWalk;
    }
    // A host's element writes itself whole, text and children with it,
    // through its own Write.
    int EnterHost(const QJXMLElement& element, const QJXMLElement*, int) {
        out = PutHostElement(out, element);
        return out.Fits() ? kSkipSubtree : kStopWalk;
    }
    QJXML_ALWAYS_INLINE bool Leave(const QJXMLElement& element, int) {
        if (HasEndTag(element)) PutEndTag(out, *element.tag);
        return out.Fits();
    }
};

}  // namespace

// A tree too deep for the walk's path to be had from the heap cannot be
// measured: it reports INT_MAX, as one too long for an int does.
int Element::GetLength() const {
    Measure measure;
    return WalkSubtree(*this, measure) ? ClampLength(measure.length) : INT_MAX;
}

// When the whole output does not fit from the position up to INT_MAX, or the
// walk's path cannot be had, the position stays where it was.
void Element::Write(char* buffer, int* position) const {
    WriteAt(buffer, position, [](OutputCursor& out, const QJXMLElement& element) {
        Put put{out};
        bool complete = WalkSubtree(element, put);
        out = put.out;
        return complete;
    }, *this);
}

// Nothing written gives an empty string: then the result is 0.
int Element::ToString(char* buffer) const {
    int position = 0;
    Write(buffer, &position);
    buffer[position] = '\0';
    return position;
}

}  // namespace qjxml
