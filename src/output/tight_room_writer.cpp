// Tags written a piece at a time, each checked against the room before it
// is stored: near the end of the room, where a tag may not fit whole, and
// in a chain that holds a host's attribute.
#include "output/writer.h"

namespace qjxml {

OutputCursor PutRestOfStartTag(OutputCursor out, const QJXMLTag& tag, const QJXMLAttribute* attribute) {
    PutAttributes(out, attribute);
    if (tag.selfClosing == 1) out.Put('/');
    out.Put('>');
    return out;
}

OutputCursor PutWholeStartTag(OutputCursor out, const QJXMLTag& tag) {
    out.Put('<');
    out.Put(tag.name, tag.nameLen);
    return PutRestOfStartTag(out, tag, tag.attributes);
}

OutputCursor PutEndTagPieces(OutputCursor out, const QJXMLTag& tag) {
    out.Put("</", 2);
    out.Put(tag.name, tag.nameLen);
    out.Put('>');
    return out;
}

}  // namespace qjxml
