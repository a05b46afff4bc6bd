// The parsers' shared internals: the range being parsed and the entry points
// that the virtual Parse operations and the recursion share.
#pragma once

#include "qjxmlpsr.h"

namespace qjxml {

class Element;

// The text and its exclusive end. A NUL met before end is the text's end, and
// end is lowered to it, so every later check sees the true end.
struct ParseRange {
    const char* text;
    int end;

    bool EndsAt(int position) {
        if (position >= end) return true;
        if (text[position] != '\0') return false;
        end = position;
        return true;
    }
};

enum class Outcome { kFailed, kComplete, kOutOfMemory };

// Decodes the reference at *position like DecodeEntity, reading nothing at or
// past limit: a reference cut off by limit is not recognised.
void DecodeReference(const char* text, int* position, int limit, char* output);

Outcome ParseAttribute(QJXMLAttribute& attribute, ParseRange& range, int& position);
Outcome ParseStartTag(QJXMLTag& tag, ParseRange& range, int& position);

// The child array during a parse: spare room made on entry, a new empty
// element attached as the last child (null when memory ran out), and the
// array cut back to its exact size before the parse returns.
bool MakeRoomForChildren(QJXMLElement& element);
Element* AttachNewChild(Element& element);
void FitChildren(QJXMLElement& element);

// level: how deep the element stands in its tree, the root being 1.
bool ParseElement(Element& element, ParseRange& range, int& position, int level);

// A run of character data from position: appended to the element's text,
// the position left on its last byte. False when memory ran out.
bool ReadCharacterData(QJXMLElement& element, ParseRange& range, int& position);

// The CDATA section whose "<" stands at position, read into the element or
// into a new child of it. Always ends the element's parse.
void ReadCdataSection(Element& element, ParseRange& range, int& position, int level);

// Appends count bytes of run, then the NUL-terminated decoded character
// (possibly empty), with one reallocation. False when memory ran out or the
// text would grow past the largest length; nothing changed then.
bool AppendDecoded(char*& block, int& length, const char* run, int count, const char* decoded);

}  // namespace qjxml
