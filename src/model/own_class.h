// Whether an object is of one of the library's own classes or of a class of
// the host's that it adopted. The library reads its own objects' fields
// directly and frees them as its blocks; a host's object it reaches only
// through the object's virtual operations.
//
// The first word of an object with virtual operations is its class's table,
// so the same word means the same final class, whatever compiler built the
// host. RTTI would not do: a host built by Microsoft's compiler lays it out
// differently.
#pragma once

#include <cstdint>
#include <cstring>

#include "model/attribute.h"
#include "model/element.h"
#include "model/tag.h"
#include "qjxmlpsr.h"

namespace qjxml {

namespace own_class {

inline std::uintptr_t TableOf(const void* object) {
    std::uintptr_t table;
    std::memcpy(&table, object, sizeof table);
    return table;
}

// One object of each class, constructed when the library is loaded, before
// any call can reach it, and never changed: only their first word is read.
extern const Element kElementProbe;
extern const Attribute kAttributeProbe;
extern const FusedAttribute kFusedAttributeProbe;
extern const FusedTag kFusedTagProbe;

// The class words of the library's two attribute classes, for a walk
// that reads them once for many chains.
struct AttributeTables {
    std::uintptr_t fused = TableOf(&kFusedAttributeProbe);
    std::uintptr_t plain = TableOf(&kAttributeProbe);
};

}  // namespace own_class

inline bool IsOwn(const QJXMLElement& element) {
    return own_class::TableOf(&element) == own_class::TableOf(&own_class::kElementProbe);
}

// A parsed element's first attribute is the most common one: its class is
// asked first.
inline bool IsFused(const QJXMLAttribute& attribute) {
    return own_class::TableOf(&attribute) == own_class::TableOf(&own_class::kFusedAttributeProbe);
}

inline bool IsOwn(const QJXMLAttribute& attribute) {
    return IsFused(attribute) || own_class::TableOf(&attribute) == own_class::TableOf(&own_class::kAttributeProbe);
}

// For an attribute that follows another in its chain: only a chain's first
// is fused (a parsed element's), so one compare tells the library's own. A
// fused one further on counts as a host's, read through its operations,
// which answer alike.
inline bool IsOwnFollower(const QJXMLAttribute& attribute) {
    return own_class::TableOf(&attribute) == own_class::TableOf(&own_class::kAttributeProbe);
}

// Every tag is the library's: a plain one in a block of its own, or one
// made in its element's block.
inline bool IsFused(const QJXMLTag& tag) {
    return own_class::TableOf(&tag) == own_class::TableOf(&own_class::kFusedTagProbe);
}

// The element whose block a fused tag lies in.
inline const QJXMLElement& OwnerOf(const QJXMLTag& fused) {
    return *reinterpret_cast<const Element*>(reinterpret_cast<const char*>(&fused) - sizeof(Element));
}

// The element whose block a fused attribute lies in, behind its tag.
inline const QJXMLElement& OwnerOf(const QJXMLAttribute& fused) {
    return OwnerOf(*reinterpret_cast<const FusedTag*>(reinterpret_cast<const char*>(&fused) - sizeof(FusedTag)));
}

}  // namespace qjxml
