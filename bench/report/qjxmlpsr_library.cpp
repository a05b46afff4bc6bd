/*
 * Adapts QJXMLPsr's root element and result list to the interface the report times. Parse creates
 * the root that Write and Select then read, and Free deletes it, while the list lasts as long as
 * the object. The heap's moving mode is set through a call that names no instance, so each timed
 * operation sets its own again: the scaling section runs a moving and an ordinary instance in
 * turn.
 */
#include <vector>

#include "qjxmlpsr.h"
#include "report/libraries.h"
#include "support/counting_heap.h"

namespace qjxml::bench {
namespace {

// The host's way: one root per document, GetLength + ToString into a buffer
// kept between writes, a recursive Select with one attribute condition into
// one list.
class QjxmlLibrary : public Library {
public:
    explicit QjxmlLibrary(bool moving) : moving(moving), list(CreateQJXMLListElement()) {}
    ~QjxmlLibrary() override {
        Free();
        DeleteQJXMLListElement(list);
    }
    std::string Name() const override { return moving ? "QJXMLPsr (moving realloc)" : "QJXMLPsr"; }
    bool Writes() const override { return true; }
    bool Selects() const override { return true; }

    void PrepareSelect(const std::string& element) override {
        selected = element;
        condition = "attrib.c.value='c3'";
    }

    bool Parse() override {
        SetMovingReallocation(moving);
        root = CreateQJXMLElement(nullptr);
        int position = 0;
        return root && root->Parse(document->c_str(), &position, static_cast<int>(document->size())) == 1;
    }

    void Free() override {
        SetMovingReallocation(moving);
        DeleteQJXMLElement(root);
        // Cleared so that the destructor's Free does not delete the same tree twice.
        root = nullptr;
    }

    std::size_t Write() override {
        SetMovingReallocation(moving);
        std::size_t length = static_cast<std::size_t>(root->GetLength());
        // Only ever grows, so later writes of the same document allocate nothing here; a length of
        // 100 needs 101 bytes.
        if (buffer.size() < length + 1) buffer.resize(length + 1);
        return static_cast<std::size_t>(root->ToString(buffer.data()));
    }

    std::size_t Select() override {
        SetMovingReallocation(moving);
        list->Select(selected.c_str(), root, 1, condition.c_str(), nullptr);
        return static_cast<std::size_t>(list->GetCount());
    }

private:
    bool moving;
    QJXMLListElement* list;
    QJXMLElement* root = nullptr;
    std::vector<char> buffer;
    std::string condition;
};

}  // namespace

std::unique_ptr<Library> Qjxmlpsr(bool movingReallocation) {
    return std::make_unique<QjxmlLibrary>(movingReallocation);
}

}  // namespace qjxml::bench
