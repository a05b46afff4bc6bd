#include "model/element.h"
#include "model/tag.h"
#include "model/text_block.h"
#include "platform/memory.h"

namespace qjxml {

// One stack frame per level of the source tree, which the parser keeps
// within its nesting limit.
QJXMLElement* CopyElement(const QJXMLElement* source) {
    QJXMLElement* copy = NewElement();
    if (!copy || !source) return copy;
    bool complete = true;
    copy->tag = source->tag ? CopyTag(*source->tag) : NewTag();
    complete = copy->tag != nullptr;
    if (complete && source->childCount > 0) {
        std::size_t size = sizeof(QJXMLElement*) * static_cast<std::size_t>(source->childCount);
        copy->children = static_cast<QJXMLElement**>(Allocate(size));
        complete = copy->children != nullptr;
        for (int i = 0; complete && i < source->childCount; ++i) {
            QJXMLElement* child = CopyElement(source->children[i]);
            complete = child != nullptr;
            if (complete) {
                child->parent = copy;
                copy->children[copy->childCount++] = child;
            }
        }
    }
    if (complete && source->text && source->text[0]) complete = AssignText(copy->text, copy->textLen, source->text);
    if (!complete) {
        copy->Destroy(1);
        return nullptr;
    }
    return copy;
}

}  // namespace qjxml
