// The output of a host's objects inside a tree of the library's: what their
// operations answer, never their fields.
#include "output/writer.h"

namespace qjxml {

namespace {

long long MeasurePair(const char* name, const char* value) {
    return static_cast<long long>(HostStringLength(name)) + 4 + EscapedLength(value, HostStringLength(value));
}

void PutPair(OutputCursor& out, const char* name, const char* value) {
    out.Put(' ');
    out.PutString(name);
    out.Put("='", 2);
    out.PutEscapedString(value);
    out.Put('\'');
}

// What an object reports it will store: nothing for a negative report.
long long ReportedLength(int length) { return length > 0 ? length : 0; }

}  // namespace

long long MeasureMixedAttributes(const QJXMLAttribute* attribute) {
    long long length = 0;
    while (attribute) {
        if (IsOwn(*attribute)) {
            length += MeasureOwnAttribute(*attribute);
            attribute = attribute->next;
        } else {
            length += MeasurePair(attribute->GetName(), attribute->GetValue());
            attribute = attribute->GetNext();
        }
    }
    return length;
}

OutputCursor PutMixedAttributes(OutputCursor out, const QJXMLAttribute* attribute) {
    while (attribute && out.Fits()) {
        if (IsOwn(*attribute)) {
            PutOwnAttribute(out, *attribute);
            attribute = attribute->next;
        } else {
            PutPair(out, attribute->GetName(), attribute->GetValue());
            attribute = attribute->GetNext();
        }
    }
    return out;
}

long long MeasureHostElement(const QJXMLElement& element) { return ReportedLength(element.GetLength()); }

OutputCursor PutHostElement(OutputCursor out, const QJXMLElement& element) {
    out.PutWrittenBy(element);
    return out;
}

}  // namespace qjxml
