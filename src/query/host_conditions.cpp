// Attribute conditions on a host's element or attribute: what their
// operations answer, never their fields.
#include "query/prepared_query.h"

namespace qjxml {

// An element of a host's tells no count: its attributes are read up to the
// first index without a name, which also ends the walk of a chain.
bool PreparedCondition::AHostsElementMatches(const QJXMLElement& element) const {
    for (int i = 0;; ++i) {
        const char* attributeName = element.GetAttributeNameAt(i);
        if (!attributeName) return false;
        if (PairMatches(attributeName, element.GetAttributeValueAt(i))) return true;
    }
}

// From a host's attribute on, each attribute read as its class allows.
bool PreparedCondition::AHostsChainMatches(const QJXMLAttribute* at) const {
    while (at) {
        bool own = IsOwn(*at);
        const char* attributeName = own ? at->name : at->GetName();
        if (!attributeName) return false;
        if (PairMatches(attributeName, own ? at->value : at->GetValue())) return true;
        at = own ? at->next : at->GetNext();
    }
    return false;
}

}  // namespace qjxml
