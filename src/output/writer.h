// The two passes over a subtree, shared by the three classes' GetLength and
// Write. Lengths are summed in 64 bits. The writing pass keeps its cursor in
// a local pointer, which the stores into the buffer cannot alias, and stops
// before any piece that would carry the write position past INT_MAX.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/own_class.h"
#include "output/escape.h"
#include "platform/inlining.h"
#include "qjxmlpsr.h"

namespace qjxml {

// A length that an int cannot hold is reported as INT_MAX, which no buffer
// can satisfy anyway.
inline int ClampLength(long long length) { return length > INT_MAX ? INT_MAX : static_cast<int>(length); }

// The length of a string from a host's operation, INT_MAX for one that an
// int cannot hold; 0 for null.
inline int HostStringLength(const char* text) {
    if (!text) return 0;
    std::size_t length = std::strlen(text);
    return length >= INT_MAX ? INT_MAX : static_cast<int>(length);
}


// Lengths below this, and a name with six bytes for each byte of a value,
// add up in a size_t of either width without overflow; a negative one is
// not short.
constexpr unsigned kShortPiece = 1u << 28;

inline bool IsShortPiece(int length) { return static_cast<unsigned>(length) < kShortPiece; }

// Stores pieces at out while room lasts. The first piece that does not fit
// is not stored, and no piece after it. The room is kept as the address where
// it ends, so that a piece costs one subtraction and one comparison in the
// processor's own width; a cursor that stopped has no room and no output.
class OutputCursor {
public:
    OutputCursor(char* out, long long room) : out_(out), limit_(LimitOf(out, room)) {}

    bool Fits() const { return out_ != nullptr; }
    char* Out() const { return out_; }

    // Whether count more bytes fit.
    bool HasRoom(std::size_t count) const { return count <= Room(); }

    void Put(const char* bytes, int count) {
        if (count <= 0) return;
        if (!HasRoom(static_cast<std::size_t>(count))) return Stop();
        Store(bytes, count);
    }

    void Put(char byte) {
        if (!HasRoom(1)) return Stop();
        Store(byte);
    }

    // A string a host's operation gave, whose length is not known; one too
    // long for an int makes any output too long.
    void PutString(const char* text) {
        int length = HostStringLength(text);
        if (length == INT_MAX) return Stop();
        Put(text, length);
    }

    void PutEscapedString(const char* text) {
        int length = HostStringLength(text);
        if (length == INT_MAX) return Stop();
        PutEscaped(text, length);
    }

    // What a host's object stores through its own Write, which is told to
    // store at most what its GetLength reports. The object writes straight
    // into the output; a report that does not fit, or a Write that moves
    // the position back or past that length, ends the output there.
    template <class HostObject>
    void PutWrittenBy(const HostObject& object) {
        int length = object.GetLength();
        if (length <= 0) return;
        if (length == INT_MAX || !HasRoom(static_cast<std::size_t>(length))) return Stop();
        int written = 0;
        object.Write(out_, &written);
        if (written < 0 || written > length) return Stop();
        out_ += written;
    }

    // A reference is at most 6 bytes, so most texts are known to fit without
    // being counted.
    void PutEscaped(const char* source, int length) {
        if (length <= 0) return;
        if (!(IsShortPiece(length) && HasRoom(6u * static_cast<unsigned>(length))) &&
            EscapedLength(source, length) > static_cast<long long>(Room()))
            return Stop();
        StoreEscaped(source, length);
    }

    // The unchecked forms, for pieces whose room was checked together.
    void Store(char byte) { *out_++ = byte; }

    // Of a count that is not negative.
    QJXML_ALWAYS_INLINE void Store(const char* bytes, int count) {
        CopyBytes(out_, bytes, static_cast<unsigned>(count));
        out_ += count;
    }

    void StorePair(const char* pair) {
        std::memcpy(out_, pair, 2);
        out_ += 2;
    }

    void StoreEscaped(const char* source, int length) { out_ = qjxml::PutEscaped(out_, source, length); }

private:
    // Where the room from out ends, as an address the processor's width
    // holds: it cannot pass the top of the address space.
    static std::uintptr_t LimitOf(char* out, long long room) {
        const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(out);
        const std::uintptr_t most = UINTPTR_MAX - start;
        return room < 0 ? start : start + (static_cast<unsigned long long>(room) > most ? most : static_cast<std::uintptr_t>(room));
    }

    std::uintptr_t Room() const { return limit_ - reinterpret_cast<std::uintptr_t>(out_); }

    // Names are mostly short: copies of fixed size that overlap cover them
    // without a call, reading no byte outside the count. The shortest are
    // tested for first, so that a name of one letter takes two branches, and
    // an empty one, which is rare, is found among the longer ones.
    // This is platform/short_runs.h's CopyRun without its loop: with CopyRun
    // inlined here, Store stayed a call and a write of tiny elements ran 13%
    // more instructions.
    QJXML_ALWAYS_INLINE static void CopyBytes(char* out, const char* bytes, unsigned count) {
        if (count - 1 < 3) {
            if (count >= 2) std::memcpy(out + count - 2, bytes + count - 2, 2);
            out[0] = bytes[0];
        } else if (count < 8) {
            if (count == 0) return;
            std::memcpy(out, bytes, 4);
            std::memcpy(out + count - 4, bytes + count - 4, 4);
        } else if (count <= 16) {
            std::memcpy(out, bytes, 8);
            std::memcpy(out + count - 8, bytes + count - 8, 8);
        } else {
            std::memcpy(out, bytes, static_cast<std::size_t>(count));
        }
    }

    void Stop() {
        out_ = nullptr;
        limit_ = 0;
    }

    char* out_;
    std::uintptr_t limit_;
};

// A start tag may hold any number of attributes, so the chain is walked in a
// loop rather than one call deep per attribute. The fields of the library's
// own attributes and tags are read here directly, inline in the element's
// walk; a tag is always the library's own. A host's attribute, which a chain
// may have adopted, is read through its getters out of line (host_writer.cpp,
// kept so from the whole-library optimisation too), so that the own path
// stays small enough to be inlined; the cursor goes there by value and stays
// in registers.

inline long long MeasureOwnAttribute(const QJXMLAttribute& attribute) {
    return attribute.nameLen + 4 + EscapedLength(attribute.value, attribute.valueLen);  // " ", "='", "'"
}

inline void PutOwnAttribute(OutputCursor& out, const QJXMLAttribute& attribute) {
    out.Put(' ');
    out.Put(attribute.name, attribute.nameLen);
    out.Put("='", 2);
    out.PutEscaped(attribute.value, attribute.valueLen);
    out.Put('\'');
}

// The chain from a host's attribute on, following each attribute's GetNext
// or next, whichever class it is of.
QJXML_RARE_PATH long long MeasureMixedAttributes(const QJXMLAttribute* attribute);
QJXML_RARE_PATH OutputCursor PutMixedAttributes(OutputCursor out, const QJXMLAttribute* attribute);

// A host's element with its subtree, through its own GetLength and Write.
QJXML_RARE_PATH long long MeasureHostElement(const QJXMLElement& element);
QJXML_RARE_PATH OutputCursor PutHostElement(OutputCursor out, const QJXMLElement& element);

// A start tag from attribute on (null for none left), and an end tag, a
// piece at a time: where the room may end inside them, or where the chain
// reaches a host's attribute (tight_room_writer.cpp).
QJXML_RARE_PATH OutputCursor PutRestOfStartTag(OutputCursor out, const QJXMLTag& tag, const QJXMLAttribute* attribute);
QJXML_RARE_PATH OutputCursor PutWholeStartTag(OutputCursor out, const QJXMLTag& tag);
QJXML_RARE_PATH OutputCursor PutEndTagPieces(OutputCursor out, const QJXMLTag& tag);

inline long long MeasureAttributes(const QJXMLAttribute* attribute) {
    if (!attribute) return 0;
    if (!IsOwn(*attribute)) return MeasureMixedAttributes(attribute);
    long long length = MeasureOwnAttribute(*attribute);
    for (attribute = attribute->next; attribute; attribute = attribute->next) {
        if (!IsOwnFollower(*attribute)) return length + MeasureMixedAttributes(attribute);
        length += MeasureOwnAttribute(*attribute);
    }
    return length;
}

inline void PutAttributes(OutputCursor& out, const QJXMLAttribute* attribute) {
    for (; attribute && out.Fits(); attribute = attribute->next) {
        if (!IsOwn(*attribute)) {
            out = PutMixedAttributes(out, attribute);
            return;
        }
        PutOwnAttribute(out, *attribute);
    }
}

inline long long MeasureOwnStartTag(const QJXMLTag& tag) {
    return tag.nameLen + (tag.selfClosing == 1 ? 3 : 2) + MeasureAttributes(tag.attributes);  // "<", "/>" or ">"
}

inline void StoreTagEnd(OutputCursor& out, int selfClosing) {
    if (selfClosing == 1)
        out.StorePair("/>");
    else
        out.Store('>');
}

// An attribute's fields, read before any of its bytes are stored: a store
// through the cursor may alias any object, and the compiler would read each
// field again after it.
struct AttributeFields {
    const char* name;
    const char* value;
    const QJXMLAttribute* next;
    int nameLen;
    int valueLen;

    explicit AttributeFields(const QJXMLAttribute& attribute)
        : name(attribute.name), value(attribute.value), next(attribute.next),
          nameLen(attribute.nameLen), valueLen(attribute.valueLen) {}

    // Room for the attribute at its longest and for the "/>" that may follow.
    bool FitsIn(const OutputCursor& out) const {
        return IsShortPiece(nameLen | valueLen) &&
               out.HasRoom(static_cast<unsigned>(nameLen) + 6u * static_cast<unsigned>(valueLen) + 6u);
    }

    QJXML_ALWAYS_INLINE void StoreIn(OutputCursor& out) const {
        out.Store(' ');
        out.Store(name, nameLen);
        out.StorePair("='");
        out.StoreEscaped(value, valueLen);
        out.Store('\'');
    }
};

// Room for a tag's name with its three bytes of markup: "<" and "/>" of a
// start tag, "</" and ">" of an end tag.
inline bool HasRoomForName(const OutputCursor& out, int nameLen) {
    return IsShortPiece(nameLen) && out.HasRoom(static_cast<unsigned>(nameLen) + 3u);
}

// Every start tag of a write passes here: inlined, the walk keeps its cursor
// in registers. Left to the whole-library optimisation it stayed a call, and
// the 32-bit build wrote markup 1.4 times slower. The room is checked once
// for the name with "<" and "/>", and once for each attribute at its
// longest with "/>" again, so the pieces in between are stored unchecked.
QJXML_ALWAYS_INLINE void PutOwnStartTag(OutputCursor& out, const QJXMLTag& tag) {
    const char* const name = tag.name;
    const int nameLen = tag.nameLen;
    const int selfClosing = tag.selfClosing;
    const QJXMLAttribute* attribute = tag.attributes;
    if (!HasRoomForName(out, nameLen)) {
        out = PutWholeStartTag(out, tag);
        return;
    }
    out.Store('<');
    out.Store(name, nameLen);
    if (attribute && IsOwn(*attribute)) {
        do {
            const AttributeFields fields(*attribute);
            if (!fields.FitsIn(out)) break;
            fields.StoreIn(out);
            attribute = fields.next;
        } while (attribute && IsOwnFollower(*attribute));
    }
    if (attribute) {
        out = PutRestOfStartTag(out, tag, attribute);
        return;
    }
    StoreTagEnd(out, selfClosing);
}

QJXML_ALWAYS_INLINE void PutEndTag(OutputCursor& out, const QJXMLTag& tag) {
    const char* const name = tag.name;
    const int nameLen = tag.nameLen;
    if (!HasRoomForName(out, nameLen)) {
        out = PutEndTagPieces(out, tag);
        return;
    }
    out.StorePair("</");
    out.Store(name, nameLen);
    out.Store('>');
}

// Runs write on a cursor at *position whose room ends at INT_MAX, and
// advances *position only when all of it was stored. When it was not, the
// position stays and the bytes from it on are not part of any output.
template <class Writer, class Source>
void WriteAt(char* buffer, int* position, Writer write, const Source& source) {
    char* start = buffer + *position;
    OutputCursor out(start, static_cast<long long>(INT_MAX) - *position);
    if (write(out, source) && out.Fits()) *position += static_cast<int>(out.Out() - start);
}

}  // namespace qjxml
