// The two passes over a subtree, shared by the three classes' GetLength and
// Write. Lengths are summed in 64 bits. The writing pass keeps its cursor in
// a local pointer, which the stores into the buffer cannot alias, and stops
// before any piece that would carry the write position past INT_MAX.
#pragma once

#include <climits>
#include <cstring>

#include "output/escape.h"
#include "qjxmlpsr.h"

namespace qjxml {

// A length that an int cannot hold is reported as INT_MAX, which no buffer
// can satisfy anyway.
inline int ClampLength(long long length) { return length > INT_MAX ? INT_MAX : static_cast<int>(length); }

// Stores pieces at out while room lasts. The first piece that does not fit
// is not stored, and no piece after it.
class OutputCursor {
public:
    OutputCursor(char* out, long long room) : out_(out), room_(room) {}

    bool Fits() const { return room_ >= 0; }
    char* Out() const { return out_; }

    void Put(const char* bytes, int count) {
        if (count <= 0) return;
        if (count > room_) return Stop();
        std::memcpy(out_, bytes, static_cast<std::size_t>(count));
        Advance(count);
    }

    void Put(char byte) {
        if (room_ < 1) return Stop();
        *out_ = byte;
        Advance(1);
    }

    // A reference is at most 6 bytes, so most texts are known to fit without
    // being counted.
    void PutEscaped(const char* source, int length) {
        if (length <= 0) return;
        if (6LL * length > room_ && EscapedLength(source, length) > room_) return Stop();
        char* end = qjxml::PutEscaped(out_, source, length);
        Advance(end - out_);
    }

private:
    void Advance(long long count) {
        out_ += count;
        room_ -= count;
    }
    void Stop() { room_ = -1; }

    char* out_;
    long long room_;
};

long long MeasureAttributes(const QJXMLAttribute* first);
void PutAttributes(OutputCursor& out, const QJXMLAttribute* first);

long long MeasureStartTag(const QJXMLTag& tag);
void PutStartTag(OutputCursor& out, const QJXMLTag& tag);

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
