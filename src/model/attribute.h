// The attribute chain: one name/value pair and the rest of the chain it owns.
#pragma once

#include <cstddef>
#include <new>

#include "model/inline_text.h"
#include "platform/memory.h"
#include "qjxmlpsr.h"

namespace qjxml {

class PageSource;

// Operations by file: construction, copy, destruction and the chain, name
// and setter operations in model/attribute.cpp; Parse in
// parse/attribute_parser.cpp; GetLength and Write in
// output/attribute_writer.cpp.
class Attribute : public QJXMLAttribute {
public:
    void* Destroy(unsigned int flags) override;
    unsigned char Append(QJXMLAttribute* attribute) override;
    QJXMLAttribute* AppendNew() override;
    const char* GetName() const override;
    QJXMLAttribute* GetNext() const override;
    const char* GetValue() const override;
    unsigned char Parse(const char* text, int* position, int end) override;
    const char* FindValue(const char* name) const override;
    unsigned char Contains(const char* name) const override;
    void Reserved() override;
    void SetName(const char* name) override;
    void SetValue(const char* value) override;
    unsigned char Set(const char* name, const char* value) override;
    int GetLength() const override;
    void Write(char* buffer, int* position) const override;
};

// The first attribute of an element that a parse made for a child: it lies
// in the element's block, right behind the element's tag, with its texts
// behind it as in a block of its own (model/fused_element.h). It has no
// block of its own: its Destroy never releases its memory, which goes with
// the element's.
class FusedAttribute final : public Attribute {
public:
    void* Destroy(unsigned int flags) override;
};

static_assert(sizeof(FusedAttribute) == sizeof(Attribute), "a fused attribute's texts stand where an attribute's do");

// A new empty attribute; null when memory runs out. Its blocks come from
// pages when a source is given, as everywhere in the model.
QJXMLAttribute* NewAttribute(PageSource* pages = nullptr);

// A new attribute holding copies of name and value (either may be null);
// null when memory runs out. Both are stored behind it in its own block.
QJXMLAttribute* NewAttribute(const char* name, const char* value, PageSource* pages = nullptr);

// Points a new attribute's name and value at the room behind it, which
// holds nameLen bytes of name, a NUL, valueLen bytes of value and a NUL;
// the caller fills the bytes.
QJXML_ALWAYS_INLINE void PlaceTextsInTheRoomBehind(Attribute& attribute, int nameLen, int valueLen) {
    attribute.name = BytesBehind(attribute);
    attribute.name[nameLen] = '\0';
    attribute.nameLen = nameLen;
    attribute.value = attribute.name + nameLen + 1;
    attribute.value[valueLen] = '\0';
    attribute.valueLen = valueLen;
}

// A new attribute with room behind it, in its own block, for a name of
// nameLen bytes and a value of valueLen bytes, each NUL-terminated there:
// one request for all three. The lengths measure parts of one text, so
// their sum cannot overflow. The caller fills the bytes, and may shorten
// the value by storing a NUL earlier and lowering valueLen. Null when
// memory runs out. Inlined whole: the parse makes one per attribute, and a
// call costs about as much as the request.
QJXML_ALWAYS_INLINE QJXMLAttribute* NewAttributeWithRoom(int nameLen, int valueLen, PageSource* pages) {
    auto nameRoom = static_cast<std::size_t>(nameLen);
    auto valueRoom = static_cast<std::size_t>(valueLen);
    void* block = BlockRequests::NewBlock(sizeof(Attribute) + nameRoom + valueRoom + 2, pages, kObjectAlignment);
    if (!block) return nullptr;
    auto* attribute = new (block) Attribute();
    PlaceTextsInTheRoomBehind(*attribute, nameLen, valueLen);
    return attribute;
}

// What a parse into an existing attribute of the library's own class needs
// of its texts. A text stored in the attribute's own block is never resized
// or released: a parse may read it where it stands.
// The name's block as a parse may resize it; null for an inline name.
const char* ResizableName(const QJXMLAttribute& attribute);
const char* ResizableValue(const QJXMLAttribute& attribute);
// Replaces the name with count bytes and a NUL; false when memory ran out,
// nothing changed then.
bool ReplaceName(QJXMLAttribute& attribute, const char* bytes, int count, PageSource* pages);
// Moves an inline value into a block of its own, so that it may grow;
// false when memory ran out, nothing changed then.
bool GiveValueItsOwnBlock(QJXMLAttribute& attribute, PageSource* pages);

// A deep copy of the chain that starts at source; null for a null source or
// when memory runs out (nothing is left allocated then).
QJXMLAttribute* CopyChain(const QJXMLAttribute* source, PageSource* pages = nullptr);

// An attribute of a host's class holds the rest of the chain after it: the
// chain functions read it through its operations and hand it what is left
// of their work.

// Destroys the chain that starts at first, one attribute after another; one
// of a host's class goes through its slot 0, with the rest of the chain.
void DestroyChain(QJXMLAttribute* first);

// The last attribute of the chain that starts at first (not null), or the
// first of a host's class on the way.
QJXMLAttribute* LastInChain(QJXMLAttribute* first);

// Links attribute after last, an attribute of a host's class through its
// Append; false when that refuses it.
bool LinkAfter(QJXMLAttribute& last, QJXMLAttribute* attribute);

// The link, name and value of any attribute.
QJXMLAttribute* NextOf(const QJXMLAttribute& attribute);
const char* NameOf(const QJXMLAttribute& attribute);
const char* ValueOf(const QJXMLAttribute& attribute);

// True when the attribute has a name and it equals name exactly.
bool NameEquals(const QJXMLAttribute& attribute, const char* name);

// The first attribute from `from` on whose name equals name exactly, or the
// first of a host's class on the way; null when there is neither or name is
// null.
QJXMLAttribute* FindNamed(const QJXMLAttribute* from, const char* name);

// The value of the first attribute from `from` on named name, and whether
// there is one; null and false for a null name.
const char* FindValueInChain(const QJXMLAttribute* from, const char* name);
bool ChainContains(const QJXMLAttribute* from, const char* name);

}  // namespace qjxml
