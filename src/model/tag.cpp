#include "model/tag.h"

#include <climits>
#include <cstring>

#include "model/attribute.h"
#include "model/inline_text.h"
#include "model/own_class.h"
#include "model/text_block.h"
#include "model/tree_chain.h"
#include "platform/memory.h"

// A tag is one block: the object, then the bytes of the name it was made
// with and their NUL (a lone NUL when it had none); a fused one lies in its
// element's block with its name (model/fused_element.h). That inline name goes
// with the object's block: replacing or removing it only stops the field
// pointing at it.

namespace qjxml {

namespace {

// Every tag is the library's own Tag.
char* InlineName(const QJXMLTag& tag) { return BytesBehind(static_cast<const Tag&>(tag)); }

// A fused tag's name was made in its element's block, behind the block's
// attribute when it has one.
bool NameIsInline(const QJXMLTag& tag) {
    if (IsFused(tag)) return LiesInBlock(tag.name, &OwnerOf(tag));
    return tag.name == InlineName(tag);
}

Tag* MakeTag(std::size_t nameRoom, PageSource* pages) {
    if (nameRoom >= INT_MAX) return nullptr;
    void* block = Allocate(sizeof(Tag) + nameRoom + 1, pages);
    if (!block) return nullptr;
    auto* tag = new (block) Tag();
    InlineName(*tag)[nameRoom] = '\0';
    return tag;
}

template <class Assign>
bool ReplaceTagName(QJXMLTag& tag, Assign assign) {
    return ReplaceText(tag.name, tag.nameLen, NameIsInline(tag), assign);
}

}  // namespace

QJXMLTag* NewTag(PageSource* pages) { return MakeTag(0, pages); }

const char* ResizableName(const QJXMLTag& tag) { return NameIsInline(tag) ? nullptr : tag.name; }

bool ReplaceName(QJXMLTag& tag, const char* bytes, int count, PageSource* pages) {
    return ReplaceTagName(
        tag, [&](char*& block, int& length) { return AssignBytes(block, length, bytes, count, pages); });
}

// An element's tag is always the library's own: the parser and the copies
// make it, and no operation sets it.
QJXMLTag* CopyTag(const QJXMLTag& source, PageSource* pages) {
    std::size_t nameLength = source.name ? std::strlen(source.name) : 0;
    Tag* copy = MakeTag(nameLength, pages);
    if (!copy) return nullptr;
    copy->selfClosing = source.selfClosing;
    if (source.name) {
        copy->name = InlineName(*copy);
        std::memcpy(copy->name, source.name, nameLength);
        copy->nameLen = static_cast<int>(nameLength);
    }
    if (source.attributes) {
        copy->attributes = CopyChain(source.attributes, pages);
        if (!copy->attributes) {
            copy->Destroy(1);
            return nullptr;
        }
    }
    return copy;
}

// Without bit 0 the tag is left empty: its memory stays a block of the
// library, which only the library releases.
void* Tag::Destroy(unsigned int flags) {
    if (!NameIsInline(*this)) Release(name);
    name = nullptr;
    nameLen = 0;
    if (attributes) DestroyChain(attributes);
    attributes = nullptr;
    if (flags & 1) qjxml::Release(this);
    return this;
}

void* FusedTag::Destroy(unsigned int) { return Tag::Destroy(0); }

unsigned char Tag::AddAttribute(QJXMLAttribute* attribute) {
    MarkEdited(*this);
    MarkAdopted(attribute);
    if (!attributes) {
        attributes = attribute;
        return 1;
    }
    return attributes->Append(attribute);
}

QJXMLAttribute* Tag::NewAttribute() {
    MarkEdited(*this);
    if (attributes) return attributes->AppendNew();
    attributes = qjxml::NewAttribute();
    return attributes;
}

// The first attribute of that name leaves the chain. Its followers are
// replaced by copies, because destroying an attribute destroys the rest of
// its chain; without memory for the copies they stay as they are. The
// search ends at an attribute of a host's class: what follows it is its own.
unsigned char Tag::RemoveAttribute(const char* wanted) {
    MarkEdited(*this);
    if (!wanted) {
        DestroyChain(attributes);
        attributes = nullptr;
        return 1;
    }
    QJXMLAttribute** link = &attributes;
    while (*link && IsOwn(**link) && !NameEquals(**link, wanted)) link = &(*link)->next;
    QJXMLAttribute* removed = *link;
    if (!removed || !NameEquals(*removed, wanted)) return 1;
    QJXMLAttribute* followers = NextOf(*removed);
    PageSource pages(kSmallOperationBytes);
    QJXMLAttribute* copies = CopyChain(followers, &pages);
    if (followers && !copies) {
        if (!IsOwn(*removed)) return 1;
        *link = followers;
        removed->next = nullptr;
    } else {
        *link = copies;
    }
    DestroyChain(removed);
    return 1;
}

QJXMLAttribute* Tag::AttributeAt(int index) const {
    QJXMLAttribute* at = attributes;
    for (; at && index > 0; --index) at = NextOf(*at);
    return at;
}

const char* Tag::GetAttributeNameAt(int index) const {
    QJXMLAttribute* at = AttributeAt(index);
    return at ? at->GetName() : nullptr;
}

const char* Tag::GetAttributeValueAt(int index) const {
    QJXMLAttribute* at = AttributeAt(index);
    return at ? at->GetValue() : nullptr;
}

const char* Tag::GetAttributeValue(const char* wanted) const { return FindValueInChain(attributes, wanted); }

const char* Tag::GetName() const { return name; }

int Tag::IsSelfClosing() const { return selfClosing; }

int Tag::GetAttributeCount() const {
    int count = 0;
    for (QJXMLAttribute* at = attributes; at; at = NextOf(*at)) ++count;
    return count;
}

unsigned char Tag::Reserved() { return 1; }

unsigned char Tag::HasAttribute(const char* wanted) const { return ChainContains(attributes, wanted); }

void Tag::SetName(const char* newName) {
    MarkEdited(*this);
    ReplaceTagName(*this, [&](char*& block, int& length) { return AssignText(block, length, newName); });
}

void Tag::SetSelfClosing(int newSelfClosing) { selfClosing = newSelfClosing; }

// 0 when the pair could not be stored for lack of memory.
unsigned char Tag::SetAttribute(const char* newName, const char* newValue) {
    MarkEdited(*this);
    if (attributes) return attributes->Set(newName, newValue);
    attributes = qjxml::NewAttribute(newName, newValue);
    return attributes != nullptr;
}

}  // namespace qjxml
