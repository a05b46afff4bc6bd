// The nine exported functions. Every object the host holds crosses the
// boundary through these; everything else is reached through virtual calls.
#include "model/attribute.h"
#include "model/element.h"
#include "model/tag.h"
#include "qjxmlpsr.h"
#include "query/selection_list.h"

namespace {

// The one routine behind the four Delete exports: it dispatches through slot
// 0 of whatever object it is given, so each of them releases any kind.
void DeleteObject(QJXMLObject* object) {
    if (object) object->Destroy(1);
}

}  // namespace

extern "C" {

QJXMLElement* CreateQJXMLElement(const QJXMLElement* source) { return qjxml::CopyElement(source); }

QJXMLTag* CreateQJXMLTag(void) { return qjxml::NewTag(); }

QJXMLAttribute* CreateQJXMLAttribute(void) { return qjxml::NewAttribute(); }

QJXMLListElement* CreateQJXMLListElement(void) { return qjxml::NewSelectionList(); }

void DeleteQJXMLElement(QJXMLObject* object) { DeleteObject(object); }

void DeleteQJXMLTag(QJXMLObject* object) { DeleteObject(object); }

void DeleteQJXMLAttribute(QJXMLObject* object) { DeleteObject(object); }

void DeleteQJXMLListElement(QJXMLObject* object) { DeleteObject(object); }

}
