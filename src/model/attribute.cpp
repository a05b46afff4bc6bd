#include "model/attribute.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "model/inline_text.h"
#include "model/own_class.h"
#include "model/text_block.h"
#include "model/tree_chain.h"
#include "platform/codepage.h"
#include "platform/memory.h"

// Chain operations walk the chain in a loop rather than handing the call on
// from one attribute to the next: a start tag may carry any number of
// attributes, and one stack frame per attribute would not survive that. An
// attribute of a host's class holds the rest of the chain: a walk that
// reaches one hands what is left of the work to its own operation.
//
// An attribute of the library's own classes is one block (or, fused, lies
// in its element's block, laid out the same from the object on): the object, then
// the bytes of the name it was made with and their NUL, then those of its
// value and their NUL (a lone NUL for each that was null). Such an inline
// text goes with the object's block: replacing or removing it only stops
// the field pointing at it. The bytes of a name the field let go of are
// never written again, so their length still finds the value behind them.

namespace qjxml {

namespace {

// Every attribute of the library's own classes is an Attribute.
char* InlineArea(const QJXMLAttribute& attribute) { return BytesBehind(static_cast<const Attribute&>(attribute)); }

bool NameIsInline(const QJXMLAttribute& attribute) { return attribute.name == InlineArea(attribute); }

// Where the value the attribute was made with stands.
const char* InlineValueSlot(const QJXMLAttribute& attribute) {
    const char* area = InlineArea(attribute);
    std::size_t nameBytes = NameIsInline(attribute) ? static_cast<std::size_t>(attribute.nameLen) : std::strlen(area);
    return area + nameBytes + 1;
}

bool ValueIsInline(const QJXMLAttribute& attribute) {
    return attribute.value && attribute.value == InlineValueSlot(attribute);
}

// One block for the object and both texts; a null text keeps a lone NUL.
Attribute* MakeAttribute(std::size_t nameRoom, std::size_t valueRoom, PageSource* pages) {
    if (nameRoom >= INT_MAX || valueRoom >= INT_MAX || nameRoom + valueRoom > SIZE_MAX - sizeof(Attribute) - 2)
        return nullptr;
    void* block = Allocate(sizeof(Attribute) + nameRoom + valueRoom + 2, pages);
    if (!block) return nullptr;
    auto* attribute = new (block) Attribute();
    char* area = InlineArea(*attribute);
    area[nameRoom] = '\0';
    area[nameRoom + 1 + valueRoom] = '\0';
    return attribute;
}

std::size_t LengthOf(const char* s) { return s ? std::strlen(s) : 0; }

// Points the field at an inline slot holding a copy of s; nothing for null s.
void FillSlot(char*& field, int& length, char* slot, const char* s, std::size_t count) {
    if (!s) return;
    std::memcpy(slot, s, count);
    field = slot;
    length = static_cast<int>(count);
}

// A name about to leave its inline bytes must leave them reading as its
// length, or an inline value behind it could no longer be found. Only a
// host that wrote a NUL into the name in place breaks that; the value then
// moves into a block of its own. False when memory ran out for it.
bool KeepValueFindable(QJXMLAttribute& attribute) {
    if (!NameIsInline(attribute) || !ValueIsInline(attribute)) return true;
    const char* area = InlineArea(attribute);
    std::size_t nameBytes = static_cast<std::size_t>(attribute.nameLen);
    if (std::memchr(area, '\0', nameBytes + 1) == area + nameBytes) return true;
    return GiveValueItsOwnBlock(attribute, nullptr);
}

bool AssignName(QJXMLAttribute& attribute, const char* s) {
    if (!KeepValueFindable(attribute)) return false;
    return ReplaceText(attribute.name, attribute.nameLen, NameIsInline(attribute),
                       [&](char*& block, int& length) { return AssignText(block, length, s); });
}

bool AssignValue(QJXMLAttribute& attribute, const char* s) {
    return ReplaceText(attribute.value, attribute.valueLen, ValueIsInline(attribute),
                       [&](char*& block, int& length) { return AssignText(block, length, s); });
}

}  // namespace

QJXMLAttribute* NewAttribute(PageSource* pages) { return MakeAttribute(0, 0, pages); }

QJXMLAttribute* NewAttribute(const char* name, const char* value, PageSource* pages) {
    std::size_t nameLength = LengthOf(name);
    std::size_t valueLength = LengthOf(value);
    Attribute* attribute = MakeAttribute(nameLength, valueLength, pages);
    if (!attribute) return nullptr;
    char* area = InlineArea(*attribute);
    FillSlot(attribute->name, attribute->nameLen, area, name, nameLength);
    FillSlot(attribute->value, attribute->valueLen, area + nameLength + 1, value, valueLength);
    return attribute;
}

const char* ResizableName(const QJXMLAttribute& attribute) {
    return NameIsInline(attribute) ? nullptr : attribute.name;
}

const char* ResizableValue(const QJXMLAttribute& attribute) {
    return ValueIsInline(attribute) ? nullptr : attribute.value;
}

bool ReplaceName(QJXMLAttribute& attribute, const char* bytes, int count, PageSource* pages) {
    if (!KeepValueFindable(attribute)) return false;
    return ReplaceText(attribute.name, attribute.nameLen, NameIsInline(attribute),
                       [&](char*& block, int& length) { return AssignBytes(block, length, bytes, count, pages); });
}

bool GiveValueItsOwnBlock(QJXMLAttribute& attribute, PageSource* pages) {
    if (!ValueIsInline(attribute)) return true;
    return ReplaceText(attribute.value, attribute.valueLen, true, [&](char*& block, int& length) {
        return AssignBytes(block, length, attribute.value, attribute.valueLen, pages);
    });
}

QJXMLAttribute* CopyChain(const QJXMLAttribute* source, PageSource* pages) {
    QJXMLAttribute* first = nullptr;
    QJXMLAttribute** link = &first;
    while (source) {
        bool own = IsOwn(*source);
        QJXMLAttribute* copy = own ? NewAttribute(source->name, source->value, pages)
                                   : NewAttribute(source->GetName(), source->GetValue(), pages);
        if (!copy) {
            DestroyChain(first);
            return nullptr;
        }
        *link = copy;
        link = &copy->next;
        source = own ? source->next : source->GetNext();
    }
    return first;
}

namespace {

// The blocks of the name and value that are not inline; the fields as they
// were.
void ReleaseTextBlocks(QJXMLAttribute& attribute) {
    if (!NameIsInline(attribute)) Release(attribute.name);
    if (!ValueIsInline(attribute)) Release(attribute.value);
}

void ReleaseNameAndValue(QJXMLAttribute& attribute) {
    ReleaseTextBlocks(attribute);
    attribute.name = nullptr;
    attribute.nameLen = 0;
    attribute.value = nullptr;
    attribute.valueLen = 0;
}

}  // namespace

// An attribute of a host's class is left the rest of the chain, as the
// library's own would destroy it too.
void DestroyChain(QJXMLAttribute* first) {
    while (first && IsOwn(*first)) {
        QJXMLAttribute* rest = first->next;
        // The attribute goes with its fields: nothing is cleared, so the
        // teardown reads its memory and never writes it back.
        ReleaseTextBlocks(*first);
        if (!IsFused(*first)) Release(first);
        first = rest;
    }
    if (first) first->Destroy(1);
}

QJXMLAttribute* LastInChain(QJXMLAttribute* first) {
    while (IsOwn(*first) && first->next) first = first->next;
    return first;
}

bool LinkAfter(QJXMLAttribute& last, QJXMLAttribute* attribute) {
    if (!IsOwn(last)) return last.Append(attribute) != 0;
    last.next = attribute;
    return true;
}

QJXMLAttribute* NextOf(const QJXMLAttribute& attribute) {
    return IsOwn(attribute) ? attribute.next : attribute.GetNext();
}

const char* NameOf(const QJXMLAttribute& attribute) { return IsOwn(attribute) ? attribute.name : attribute.GetName(); }

const char* ValueOf(const QJXMLAttribute& attribute) {
    return IsOwn(attribute) ? attribute.value : attribute.GetValue();
}

bool NameEquals(const QJXMLAttribute& attribute, const char* name) {
    const char* own = NameOf(attribute);
    return own && name && codepage::Compare(own, name) == 0;
}

QJXMLAttribute* FindNamed(const QJXMLAttribute* from, const char* name) {
    if (!name) return nullptr;
    for (; from; from = from->next) {
        if (!IsOwn(*from) || NameEquals(*from, name)) return const_cast<QJXMLAttribute*>(from);
    }
    return nullptr;
}

const char* FindValueInChain(const QJXMLAttribute* from, const char* name) {
    const QJXMLAttribute* found = FindNamed(from, name);
    if (!found) return nullptr;
    return IsOwn(*found) ? found->value : found->FindValue(name);
}

bool ChainContains(const QJXMLAttribute* from, const char* name) {
    const QJXMLAttribute* found = FindNamed(from, name);
    return found && (IsOwn(*found) || found->Contains(name));
}

// Without bit 0 the attribute is left empty: its memory stays a block of
// the library, which only the library releases.
void* Attribute::Destroy(unsigned int flags) {
    DestroyChain(next);
    next = nullptr;
    ReleaseNameAndValue(*this);
    if (flags & 1) qjxml::Release(this);
    return this;
}

// A fused attribute goes with the element's block it lies in.
void* FusedAttribute::Destroy(unsigned int) { return Attribute::Destroy(0); }

// An attribute already in the chain is refused: linking it again would
// close a loop.
unsigned char Attribute::Append(QJXMLAttribute* attribute) {
    MarkEdited(*this);
    MarkAdopted(attribute);
    QJXMLAttribute* last = this;
    for (; last != attribute; last = last->next) {
        if (!IsOwn(*last) || !last->next) return LinkAfter(*last, attribute);
    }
    return 0;
}

QJXMLAttribute* Attribute::AppendNew() {
    MarkEdited(*this);
    QJXMLAttribute* added = NewAttribute();
    if (added && !LinkAfter(*LastInChain(this), added)) {
        added->Destroy(1);
        return nullptr;
    }
    return added;
}

const char* Attribute::GetName() const { return name; }

QJXMLAttribute* Attribute::GetNext() const { return next; }

const char* Attribute::GetValue() const { return value; }

const char* Attribute::FindValue(const char* wanted) const { return FindValueInChain(this, wanted); }

unsigned char Attribute::Contains(const char* wanted) const { return ChainContains(this, wanted); }

void Attribute::Reserved() {}

// Without memory for the copy the old name stays: there is no result to
// report it through.
void Attribute::SetName(const char* newName) {
    MarkEdited(*this);
    AssignName(*this, newName);
}

void Attribute::SetValue(const char* newValue) {
    MarkEdited(*this);
    AssignValue(*this, newValue);
}

namespace {

// Gives a nameless attribute the pair; without memory for either copy it
// stays nameless with its old value.
bool GivePair(QJXMLAttribute& attribute, const char* name, const char* value) {
    if (!AssignName(attribute, name)) return false;
    if (AssignValue(attribute, value)) return true;
    AssignName(attribute, nullptr);
    return false;
}

}  // namespace

// The pair lands on the first nameless attribute, or on the first whose name
// equals name ignoring case, or on a new attribute at the end. 0 when the
// pair could not be stored for lack of memory.
unsigned char Attribute::Set(const char* newName, const char* newValue) {
    MarkEdited(*this);
    if (!newName) return 0;
    QJXMLAttribute* at = this;
    for (;; at = at->next) {
        if (!IsOwn(*at)) return at->Set(newName, newValue);
        if (!at->name) return GivePair(*at, newName, newValue);
        if (codepage::CompareNoCase(at->name, newName) == 0) return AssignValue(*at, newValue);
        if (!at->next) break;
    }
    at->next = NewAttribute(newName, newValue);
    return at->next != nullptr;
}

}  // namespace qjxml
