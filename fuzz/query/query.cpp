// Builds a small tree from the input bytes and runs Select and Filter on it
// with patterns, conditions and sort keys from the same bytes, long ones and
// ones full of "*", "\", "'" and bytes above 127 included. Checks that every
// listed element belongs to the tree, that a list filled under one key is in
// order of that key's value among the elements that have it, and that a
// filtered list holds each element once, all taken from its source.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "qjxmlpsr.h"
#include "query/patterns.h"
#include "query/sort_keys.h"

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool Empty() const { return at_ >= size_; }

    // Bytes below 0x60 pick from the query language's own characters; the
    // rest stand for themselves. A length byte from 0xF0 up makes a long
    // string of a repeated unit.
    std::string String() {
        std::uint8_t length = Byte();
        if (length >= 0xF0) {
            std::string unit = Chars(1 + Byte() % 4);
            if (unit.empty()) unit = "*";
            std::string text;
            while (text.size() < std::size_t(length - 0xEF) * 40) text += unit;
            return text;
        }
        return Chars(length % 12);
    }

private:
    std::string Chars(std::size_t count) {
        static const char kAlphabet[] = "ab*\\'.=<>AB";
        std::string text;
        for (std::size_t i = 0; i < count && !Empty(); ++i) {
            std::uint8_t c = Byte();
            text += c < 0x60 ? kAlphabet[c % (sizeof kAlphabet - 1)] : static_cast<char>(c);
        }
        return text;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

const char* const kOperators[] = {"=", ">", "<", ">=", "<=", "<>", "==", ""};

std::string Condition(Input& in) {
    switch (in.Byte() % 5) {
        case 0:
            return in.String();
        case 1:
            return "attrib." + in.String();
        case 2: {
            std::string name = in.String();
            std::string op = kOperators[in.Byte() % 8];
            return "attrib." + name + ".value" + op + "'" + in.String() + "'";
        }
        case 3: {
            std::string op = kOperators[in.Byte() % 8];
            return "body.text" + op + "'" + in.String() + "'";
        }
        default:
            return "value='" + in.String() + "'";
    }
}

// Null, a short name from the attributes' alphabet, or anything, each
// optionally descending.
const char* SortKey(Input& in, std::string& key) {
    std::uint8_t choice = in.Byte();
    if (choice % 3 == 0) return nullptr;
    key = choice % 3 == 1 ? std::string(1, "abk"[choice % 3]) : in.String();
    if (choice & 0x80) key += " DESC";
    return key.c_str();
}

QJXMLElement* NewNode(Input& in, QJXMLElement* parent) {
    std::uint8_t shape = in.Byte();
    if (shape % 16 == 0) return parent->AppendChild(nullptr);  // no tag at all
    QJXMLElement* blank = CreateQJXMLElement(nullptr);
    QJXMLElement* node = parent->AppendChild(blank);
    DeleteQJXMLElement(blank);
    if (!node) return nullptr;
    if (shape % 16 != 1) node->tag->SetName(in.String().c_str());
    for (int i = shape / 64; i > 0; --i) {
        QJXMLAttribute* attribute = node->tag->NewAttribute();
        std::uint8_t parts = in.Byte();
        if (parts & 1) attribute->SetName(std::string(1, "abk"[parts % 3]).c_str());
        if (parts & 2) attribute->SetName(in.String().c_str());
        if (parts & 4) attribute->SetValue(in.String().c_str());
    }
    if (shape & 0x20) node->SetText(in.String().c_str());
    return node;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

// A list filled under one sorted key stands in order of its values.
void CheckOrder(const QJXMLListElement& list, const char* key) {
    qjxml::SortDirection direction = qjxml::GetSortDirection(key);
    if (direction == qjxml::SortUnsorted) return;
    std::string name(key);
    if (direction == qjxml::SortDescending) name.resize(name.size() - 5);
    const char* previous = nullptr;
    for (int i = 0; i < list.GetCount(); ++i) {
        const char* value = list.GetAt(i)->GetAttributeValue(name.c_str());
        if (!value) continue;
        if (previous) {
            int order = qjxml::codepage::Compare(previous, value);
            Check(direction == qjxml::SortAscending ? order <= 0 : order >= 0);
        }
        previous = value;
    }
}

std::set<const QJXMLElement*> Elements(const QJXMLListElement& list) {
    std::set<const QJXMLElement*> listed;
    for (int i = 0; i < list.GetCount(); ++i) listed.insert(list.GetAt(i));
    return listed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    QJXMLElement* blank = CreateQJXMLElement(nullptr);
    QJXMLElement* root = CreateQJXMLElement(blank);
    DeleteQJXMLElement(blank);
    root->tag->SetName("r");
    std::vector<QJXMLElement*> nodes{root};
    for (int count = in.Byte() % 40; count > 0 && !in.Empty(); --count) {
        QJXMLElement* node = NewNode(in, nodes[in.Byte() % nodes.size()]);
        if (node) nodes.push_back(node);
    }
    std::set<const QJXMLElement*> tree(nodes.begin(), nodes.end());

    std::string pattern = in.String();
    std::string condition = Condition(in);
    std::string key;
    const char* sortKey = SortKey(in, key);
    QJXMLListElement* selected = CreateQJXMLListElement();
    selected->Select(pattern.c_str(), root, in.Byte() & 1, condition.c_str(), sortKey);
    for (int i = 0; i < selected->GetCount(); ++i) Check(tree.count(selected->GetAt(i)) == 1);
    CheckOrder(*selected, sortKey);

    std::string filterCondition = Condition(in);
    std::string filterKey;
    const char* filterSortKey = SortKey(in, filterKey);
    QJXMLListElement* filtered = CreateQJXMLListElement();
    filtered->Filter(selected, filterCondition.c_str(), filterSortKey);
    std::set<const QJXMLElement*> fromSource = Elements(*selected);
    std::set<const QJXMLElement*> kept = Elements(*filtered);
    Check(kept.size() == std::size_t(filtered->GetCount()));
    for (const QJXMLElement* element : kept) Check(fromSource.count(element) == 1);
    CheckOrder(*filtered, filterSortKey);

    int before = selected->GetCount();
    Check(selected->Filter(selected, filterCondition.c_str(), filterSortKey) == 0);
    Check(selected->GetCount() == before && Elements(*selected) == fromSource);

    std::string subject = in.String();
    qjxml::MatchPattern(pattern.c_str(), subject.c_str(), qjxml::ClassifyPattern(pattern.c_str()));
    qjxml::CompareEscaped(pattern.c_str(), subject.c_str());

    DeleteQJXMLListElement(filtered);
    DeleteQJXMLListElement(selected);
    DeleteQJXMLElement(root);
    return 0;
}
