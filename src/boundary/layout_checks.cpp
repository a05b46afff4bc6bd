// Hosts are compiled against the objects' layout: the fields directly follow
// the virtual-table pointer in their declared order, each 4 bytes wide on a
// 32-bit build, and the library's classes add none of their own.
#include <cstddef>

#include "model/attribute.h"
#include "model/element.h"
#include "model/tag.h"
#include "query/selection_list.h"

namespace {

constexpr std::size_t kVtable = sizeof(void*);
constexpr std::size_t kPointer = sizeof(void*);
constexpr bool k32Bit = kPointer == 4;

static_assert(sizeof(int) == 4, "counts, lengths and flags are 32-bit");
static_assert(k32Bit || kPointer == 8, "only 32- and 64-bit builds are laid out here");

// offsetof is conditionally supported on classes with virtual functions; both
// compilers support it and give the offsets the hosts rely on.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif

static_assert(offsetof(QJXMLAttribute, name) == kVtable, "");
static_assert(offsetof(QJXMLAttribute, nameLen) == (k32Bit ? 8 : 16), "");
static_assert(offsetof(QJXMLAttribute, value) == (k32Bit ? 12 : 24), "");
static_assert(offsetof(QJXMLAttribute, valueLen) == (k32Bit ? 16 : 32), "");
static_assert(offsetof(QJXMLAttribute, next) == (k32Bit ? 20 : 40), "");
static_assert(sizeof(QJXMLAttribute) == (k32Bit ? 24 : 48), "");

static_assert(offsetof(QJXMLTag, name) == kVtable, "");
static_assert(offsetof(QJXMLTag, nameLen) == (k32Bit ? 8 : 16), "");
static_assert(offsetof(QJXMLTag, attributes) == (k32Bit ? 12 : 24), "");
static_assert(offsetof(QJXMLTag, selfClosing) == (k32Bit ? 16 : 32), "");
static_assert(sizeof(QJXMLTag) == (k32Bit ? 20 : 40), "");

static_assert(offsetof(QJXMLElement, children) == kVtable, "");
static_assert(offsetof(QJXMLElement, parent) == (k32Bit ? 8 : 16), "");
static_assert(offsetof(QJXMLElement, tag) == (k32Bit ? 12 : 24), "");
static_assert(offsetof(QJXMLElement, text) == (k32Bit ? 16 : 32), "");
static_assert(offsetof(QJXMLElement, textLen) == (k32Bit ? 20 : 40), "");
static_assert(offsetof(QJXMLElement, childCount) == (k32Bit ? 24 : 44), "");
static_assert(sizeof(QJXMLElement) == (k32Bit ? 28 : 48), "");

static_assert(offsetof(QJXMLListElement, count) == kVtable, "");
static_assert(offsetof(QJXMLListElement, capacity) == (k32Bit ? 8 : 12), "");
static_assert(offsetof(QJXMLListElement, items) == (k32Bit ? 12 : 16), "");
static_assert(sizeof(QJXMLListElement) == (k32Bit ? 16 : 24), "");

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

static_assert(sizeof(qjxml::Attribute) == sizeof(QJXMLAttribute), "");
static_assert(sizeof(qjxml::Tag) == sizeof(QJXMLTag), "");
static_assert(sizeof(qjxml::Element) == sizeof(QJXMLElement), "");
static_assert(sizeof(qjxml::SelectionList) == sizeof(QJXMLListElement), "");

}  // namespace
