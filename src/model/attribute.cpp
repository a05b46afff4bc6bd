#include "model/attribute.h"

#include "model/own_class.h"
#include "model/text_block.h"
#include "platform/codepage.h"
#include "platform/memory.h"

// Chain operations walk the chain in a loop rather than handing the call on
// from one attribute to the next: a start tag may carry any number of
// attributes, and one stack frame per attribute would not survive that. An
// attribute of a host's class holds the rest of the chain: a walk that
// reaches one hands what is left of the work to its own operation.

namespace qjxml {

QJXMLAttribute* NewAttribute(PageSource* pages) { return New<Attribute>(pages); }

QJXMLAttribute* NewAttribute(const char* name, const char* value, PageSource* pages) {
    QJXMLAttribute* attribute = NewAttribute(pages);
    if (!attribute) return nullptr;
    if (!AssignText(attribute->name, attribute->nameLen, name, pages) ||
        !AssignText(attribute->value, attribute->valueLen, value, pages)) {
        attribute->Destroy(1);
        return nullptr;
    }
    return attribute;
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

void ReleaseNameAndValue(QJXMLAttribute& attribute) {
    ReleaseText(attribute.name, attribute.nameLen);
    ReleaseText(attribute.value, attribute.valueLen);
}

}  // namespace

// An attribute of a host's class is left the rest of the chain, as the
// library's own would destroy it too.
void DestroyChain(QJXMLAttribute* first) {
    while (first && IsOwn(*first)) {
        QJXMLAttribute* rest = first->next;
        // The attribute goes with its fields: nothing is cleared, so the
        // teardown reads its memory and never writes it back.
        Release(first->name);
        Release(first->value);
        Release(first);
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

// An attribute already in the chain is refused: linking it again would
// close a loop.
unsigned char Attribute::Append(QJXMLAttribute* attribute) {
    QJXMLAttribute* last = this;
    for (; last != attribute; last = last->next) {
        if (!IsOwn(*last) || !last->next) return LinkAfter(*last, attribute);
    }
    return 0;
}

QJXMLAttribute* Attribute::AppendNew() {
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
void Attribute::SetName(const char* newName) { AssignText(name, nameLen, newName); }

void Attribute::SetValue(const char* newValue) { AssignText(value, valueLen, newValue); }

namespace {

// Gives a nameless attribute the pair; without memory for either copy it
// stays nameless with its old value.
bool GivePair(QJXMLAttribute& attribute, const char* name, const char* value) {
    if (!AssignText(attribute.name, attribute.nameLen, name)) return false;
    if (AssignText(attribute.value, attribute.valueLen, value)) return true;
    ReleaseText(attribute.name, attribute.nameLen);
    return false;
}

}  // namespace

// The pair lands on the first nameless attribute, or on the first whose name
// equals name ignoring case, or on a new attribute at the end. 0 when the
// pair could not be stored for lack of memory.
unsigned char Attribute::Set(const char* newName, const char* newValue) {
    if (!newName) return 0;
    QJXMLAttribute* at = this;
    for (;; at = at->next) {
        if (!IsOwn(*at)) return at->Set(newName, newValue);
        if (!at->name) return GivePair(*at, newName, newValue);
        if (codepage::CompareNoCase(at->name, newName) == 0) return AssignText(at->value, at->valueLen, newValue);
        if (!at->next) break;
    }
    at->next = NewAttribute(newName, newValue);
    return at->next != nullptr;
}

}  // namespace qjxml
