/*
 * Makes the chain for a parse into an empty element, and lets it go afterwards if no tag came of
 * it.
 */
#include "model/tree_chain.h"

#include "platform/inlining.h"

namespace qjxml {

QJXML_KEPT_CALL PageChain* ChainForParse(const QJXMLElement& element, std::size_t textBytes) {
    bool empty = !element.tag && !element.text && !element.children;
    if (!empty || !PageSource::FillsFirstPage(textBytes)) {
        MarkEdited(element);
        return nullptr;
    }
    // Without a tag the element roots no chain yet, so marking its block suffices.
    MarkBlockEdited(&element);
    return NewPageChain(&element);
}

QJXML_KEPT_CALL void SettleChain(const QJXMLElement& element, PageChain* chain) {
    if (chain && !element.tag) LetGo(chain);
}

}  // namespace qjxml
