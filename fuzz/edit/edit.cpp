// Random sequences of edits on a parsed or a hand-built tree, with the
// tree's invariants checked after every step (tree_checks.h).
//
// Input: byte 0 picks the tree: a parsed document (byte 1 its length, then
// the document), an empty root, a root with an empty tag, or a parsed
// document padded with spaces to a text long enough that its tree keeps
// its pages on a chain and may go back to the heap whole. Every further
// step is one byte naming the edit, then the bytes it takes. Names and
// values are short strings, null, or pointers the tree itself hands out:
// the edited object's own name, value or text among them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "edit/tree_checks.h"
#include "qjxmlpsr.h"

namespace {

// Copies of the tree's ancestors double it; past this size no more copies.
constexpr std::size_t kMaxElements = 400;

// Padding past what the smallest parse that keeps a chain needs, in both
// widths.
constexpr std::size_t kChainedTextBytes = 512;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool Empty() const { return at_ >= size_; }
    int Index() { return static_cast<int>(Byte() % 8) - 2; }  // -2 to 5: out of range on both sides

    std::string Bytes(std::size_t count) {
        std::string text;
        while (count-- > 0 && !Empty()) text += static_cast<char>(Byte());
        return text;
    }

    // Letters that names share, and the bytes the writer escapes.
    std::string Short() {
        static const char kAlphabet[] = "abAB&<>'\" x";
        std::string text;
        for (int length = Byte() % 6; length > 0 && !Empty(); --length) text += kAlphabet[Byte() % 11];
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

struct Edit {
    Input& in;
    QJXMLElement* root;
    std::vector<QJXMLElement*> elements;  // document order, fresh after every step
    std::string held[2];                  // the strings a step passes when not the tree's own
    int turn = 0;

    QJXMLElement* AnyElement() { return elements[in.Byte() % elements.size()]; }

    QJXMLAttribute* AnyAttribute(const QJXMLElement* element) {
        if (!element->tag || !element->tag->attributes) return nullptr;
        QJXMLAttribute* attribute = element->tag->attributes;
        for (int steps = in.Byte() % 4; steps > 0 && attribute->next; --steps) attribute = attribute->next;
        return attribute;
    }

    // A name or value for a setter on element: null, a new string, or a
    // pointer into the tree, often into the element itself.
    const char* Text(const QJXMLElement* element) {
        const QJXMLElement* owner = (in.Byte() & 1) ? element : AnyElement();
        int index = in.Index();
        switch (in.Byte() % 7) {
            case 0: return nullptr;
            case 1: return owner->GetName();
            case 2: return owner->GetAttributeNameAt(index);
            case 3: return owner->GetAttributeValueAt(index);
            case 4: return owner->text;
            case 5: return owner->GetChildCount() ? owner->GetChild(in.Byte() % owner->GetChildCount())->GetName() : nullptr;
            default: {
                std::string& text = held[turn++ & 1];
                text = in.Short();
                return text.c_str();
            }
        }
    }

    // Null, an element of the tree (the target and its ancestors included),
    // or a new element outside it.
    const QJXMLElement* Source(QJXMLElement*& outside) {
        switch (in.Byte() % 4) {
            case 0: return nullptr;
            case 1: outside = CreateQJXMLElement(nullptr); return outside;
            default: return elements.size() < kMaxElements ? AnyElement() : nullptr;
        }
    }

    // An element no parent holds, with a tag or without, or a copy of part
    // of the tree (an ancestor of where it goes included).
    QJXMLElement* NewElement() {
        std::uint8_t kind = in.Byte() % 3;
        if (kind == 0 || elements.size() >= kMaxElements) return CreateQJXMLElement(nullptr);
        if (kind == 1) return CreateQJXMLElement(AnyElement());
        QJXMLElement* empty = CreateQJXMLElement(nullptr);
        QJXMLElement* tagged = CreateQJXMLElement(empty);
        DeleteQJXMLElement(empty);
        return tagged;
    }

    // A lone attribute or a short chain, built through the chain's own
    // operations, for AddAttribute to adopt.
    QJXMLAttribute* NewChain() {
        QJXMLAttribute* first = CreateQJXMLAttribute();
        if (!first) return nullptr;
        for (int links = in.Byte() % 4; links > 0; --links) {
            std::string name = in.Short();
            std::uint8_t how = in.Byte() % 3;
            if (how == 0) {
                first->Set(name.c_str(), in.Short().c_str());
            } else if (how == 1) {
                if (QJXMLAttribute* next = first->AppendNew()) next->SetValue(name.c_str());
            } else if (QJXMLAttribute* next = CreateQJXMLAttribute()) {
                next->SetName(name.c_str());
                first->Append(next);
            }
        }
        return first;
    }

    void EditAttribute(QJXMLElement* element) {
        QJXMLAttribute* attribute = AnyAttribute(element);
        if (!attribute) return;
        switch (in.Byte() % 4) {
            case 0: attribute->SetName(Text(element)); break;
            case 1: attribute->SetValue(Text(element)); break;
            case 2: { const char* name = Text(element); attribute->Set(name, Text(element)); break; }
            default: attribute->SetValue(attribute->GetValue()); attribute->SetName(attribute->GetName());
        }
    }

    void EditTag(QJXMLTag* tag, QJXMLElement* element) {
        switch (in.Byte() % 6) {
            case 0: tag->SetName(Text(element)); break;
            case 1: { const char* name = Text(element); tag->SetAttribute(name, Text(element)); break; }
            case 2: tag->RemoveAttribute(Text(element)); break;
            case 3: {
                QJXMLAttribute* added = tag->NewAttribute();
                if (added && (in.Byte() & 1)) added->SetName(Text(element));
                break;
            }
            case 4: tag->AddAttribute((in.Byte() & 3) ? NewChain() : nullptr); break;
            default: tag->SetSelfClosing(in.Index());
        }
    }

    void EditChildren(QJXMLElement* element) {
        QJXMLElement* outside = nullptr;
        switch (in.Byte() % 6) {
            case 0: element->AppendChild(Source(outside)); break;
            case 1: { int index = in.Index(); element->InsertChild(index, Source(outside)); break; }
            case 2: {
                QJXMLElement* child = (in.Byte() & 7) ? NewElement() : nullptr;
                if (!element->AddChild(child)) DeleteQJXMLElement(child);
                break;
            }
            case 3: element->RemoveChild(in.Index()); break;
            case 4: element->RemoveChildren(Text(element)); break;
            default: {
                std::string text = in.Bytes(in.Byte() % 32);
                int position = 0;
                element->Parse(text.c_str(), &position, -1);
            }
        }
        DeleteQJXMLElement(outside);
    }

    void Step() {
        QJXMLElement* element = AnyElement();
        switch (in.Byte() % 4) {
            case 0: element->SetText(Text(element)); break;
            case 1: EditAttribute(element); break;
            case 2: if (element->tag) EditTag(element->tag, element); break;
            default: EditChildren(element);
        }
    }
};

QJXMLElement* NewRoot(Input& in) {
    std::uint8_t kind = in.Byte() % 4;
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    if (kind == 0 || kind == 3) {
        std::string document = in.Bytes(in.Byte());
        if (kind == 3) document.append(kChainedTextBytes, ' ');
        int position = 0;
        root->Parse(document.c_str(), &position, -1);
    } else if (kind == 2) {
        QJXMLElement* tagged = CreateQJXMLElement(root);
        DeleteQJXMLElement(root);
        root = tagged;
    }
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    Edit edit{in, NewRoot(in), {}, {}, 0};
    if (!edit.root) return 0;
    edit.elements = edit::CheckTree(edit.root);
    while (!in.Empty()) {
        edit.Step();
        edit.elements = edit::CheckTree(edit.root);
        edit::CheckMeasure(*edit.root);
        edit::CheckMeasure(*edit.AnyElement());
    }
    DeleteQJXMLElement(edit.root);
    return 0;
}
