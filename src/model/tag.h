// The start tag of one element: its name, its attribute chain and whether it
// closed itself.
#pragma once

#include <cstddef>
#include <new>

#include "model/inline_text.h"
#include "platform/memory.h"
#include "qjxmlpsr.h"

namespace qjxml {

class PageSource;

// Operations by file: construction, copy, destruction and the attribute,
// name and setter operations in model/tag.cpp; Parse in
// parse/tag_parser.cpp; GetLength and Write in output/tag_writer.cpp.
class Tag : public QJXMLTag {
public:
    void* Destroy(unsigned int flags) override;
    unsigned char AddAttribute(QJXMLAttribute* attribute) override;
    QJXMLAttribute* NewAttribute() override;
    unsigned char RemoveAttribute(const char* wanted) override;
    const char* GetAttributeNameAt(int index) const override;
    const char* GetAttributeValueAt(int index) const override;
    const char* GetAttributeValue(const char* wanted) const override;
    const char* GetName() const override;
    int IsSelfClosing() const override;
    int GetAttributeCount() const override;
    unsigned char Parse(const char* text, int* position, int end) override;
    unsigned char Reserved() override;
    unsigned char HasAttribute(const char* wanted) const override;
    void SetName(const char* newName) override;
    void SetSelfClosing(int newSelfClosing) override;
    unsigned char SetAttribute(const char* newName, const char* newValue) override;
    int GetLength() const override;
    void Write(char* buffer, int* position) const override;

private:
    QJXMLAttribute* AttributeAt(int index) const;
};

// The tag of an element that a parse made for a child: it lies in the
// element's block, right behind the element, with its name in that block
// (model/fused_element.h). It has no block of its own: its Destroy never
// releases its memory, which goes with the element's.
class FusedTag final : public Tag {
public:
    void* Destroy(unsigned int flags) override;
};

static_assert(sizeof(FusedTag) == sizeof(Tag), "a fused tag takes the room of a tag");

// Points a new tag's name at the room behind it, which holds nameLen bytes
// for the caller to fill and their NUL.
QJXML_ALWAYS_INLINE void NameTheRoomBehind(Tag& tag, int nameLen) {
    tag.name = BytesBehind(tag);
    tag.name[nameLen] = '\0';
    tag.nameLen = nameLen;
}

// A new empty tag; null when memory runs out.
QJXMLTag* NewTag(PageSource* pages = nullptr);

// A new tag with room behind it, in its own block, for a name of nameLen
// bytes (a part of a text, so the size cannot overflow) and their NUL: one
// request for both. The caller fills the bytes. Null when memory runs out.
// Inlined whole: the parse makes one per element, and a call costs about
// as much as the request.
QJXML_ALWAYS_INLINE QJXMLTag* NewTagWithRoom(int nameLen, PageSource* pages) {
    void* block = BlockRequests::NewBlock(sizeof(Tag) + static_cast<std::size_t>(nameLen) + 1, pages, kObjectAlignment);
    if (!block) return nullptr;
    auto* tag = new (block) Tag();
    NameTheRoomBehind(*tag, nameLen);
    return tag;
}

// What a parse into an existing tag needs of its name, which a parse may
// read where it stands when it is inline: the name's block as a parse may
// resize it (null for an inline name), and its replacement by count bytes
// and a NUL (false when memory ran out; nothing changed then).
const char* ResizableName(const QJXMLTag& tag);
bool ReplaceName(QJXMLTag& tag, const char* bytes, int count, PageSource* pages);

// A deep copy of source; null when memory runs out (nothing is left
// allocated then).
QJXMLTag* CopyTag(const QJXMLTag& source, PageSource* pages = nullptr);

}  // namespace qjxml
