// Writes a small XML document from the input bytes, parses it, and runs
// Select and Filter on the tree with patterns, conditions and sort keys from
// the same bytes, long ones and ones full of "*", "\", "'" and bytes above
// 127 included. Checks that every
// listed element belongs to the tree, that a list filled under one key is in
// order of that key's value among the elements that have it, and that a
// filtered list holds each element once, all taken from its source, and
// that Select and Filter list exactly what successive Add calls list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "../../tests/query/one_by_one.h"
#include "platform/codepage.h"
#include "qjxmlpsr.h"
#include "query/patterns.h"
#include "query/sort_keys.h"
#include "condition_check_agreement.h"

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool Empty() const { return at_ >= size_; }

    // Bytes below 0x60 pick from the alphabet; the rest stand for
    // themselves. A length byte from 0xF0 up makes a long string of a
    // repeated unit.
    std::string String(const char* alphabet = kQueryAlphabet) {
        std::uint8_t length = Byte();
        if (length >= 0xF0) {
            std::string unit = Chars(1 + Byte() % 4, alphabet);
            if (unit.empty()) unit = "*";
            std::size_t repeats = (std::size_t(length - 0xEF) * 40 + unit.size() - 1) / unit.size();
            std::string text;
            for (std::size_t i = 0; i < repeats; ++i) text.append(unit);
            return text;
        }
        return Chars(length % 12, alphabet);
    }

    // Names the parser reads whole: no white space, = ; > ' / or ".
    std::string Name() { return std::string(1, "abk"[Byte() % 3]) + String(kNameAlphabet); }

private:
    static constexpr const char* kQueryAlphabet = "ab*\\'.=<>AB";
    static constexpr const char* kNameAlphabet = "ab*\\.<AB";

    std::string Chars(std::size_t count, const char* alphabet) {
        std::size_t letters = std::strlen(alphabet);
        std::string text;
        for (std::size_t i = 0; i < count && !Empty(); ++i) {
            std::uint8_t c = Byte();
            text += c < 0x60 ? alphabet[c % letters] : static_cast<char>(c);
        }
        return text;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr const char* kValueAlphabet = "ab*\\.=<>AB&;";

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

// Null, a one-letter name as attribute names begin, or anything, each
// optionally descending.
const char* SortKey(Input& in, std::string& key) {
    std::uint8_t choice = in.Byte();
    if (choice % 3 == 0) return nullptr;
    key = choice % 3 == 1 ? std::string(1, "abk"[choice / 3 % 3]) : in.String();
    if (choice & 0x80) key += " DESC";
    return key.c_str();
}

// Start tags with attributes, end tags, character data, the odd comment and
// CDATA section, under one outermost element.
std::string Document(Input& in) {
    std::string text = "<r>";
    std::vector<std::string> open;
    for (int count = in.Byte() % 40; count > 0 && !in.Empty(); --count) {
        std::uint8_t step = in.Byte();
        switch (step % 8) {
            case 0:
            case 1:
            case 2: {
                std::string name = in.Name();
                text += "<" + name;
                for (int i = step / 64; i > 0; --i) text += " " + in.Name() + "='" + in.String(kValueAlphabet) + "'";
                if (step & 0x20) {
                    text += "/>";
                } else {
                    text += ">";
                    open.push_back(name);
                }
                break;
            }
            case 3:
            case 4:
                if (!open.empty()) {
                    text += "</" + open.back() + ">";
                    open.pop_back();
                }
                break;
            case 5:
                text += in.String(kValueAlphabet);
                break;
            case 6:
                text += "<!-- " + in.String(kValueAlphabet) + " -->";
                break;
            default:
                text += (step & 0x80) ? "<![CDATA[" + in.String() + "]]>" : "&amp;";
                break;
        }
    }
    for (; !open.empty(); open.pop_back()) text += "</" + open.back() + ">";
    return text + "</r>";
}

void Collect(QJXMLElement* element, std::vector<QJXMLElement*>& nodes) {
    nodes.push_back(element);
    for (int i = 0; i < element->GetChildCount(); ++i) Collect(element->GetChild(i), nodes);
}

// What the parser does not make: children without a tag, attributes without
// a name or a value.
void AddOddities(Input& in, std::vector<QJXMLElement*>& nodes) {
    for (int count = in.Byte() % 4; count > 0; --count) {
        QJXMLElement* node = nodes[in.Byte() % nodes.size()];
        std::uint8_t what = in.Byte();
        if (what & 1 || !node->tag) {
            if (QJXMLElement* child = node->AppendChild(nullptr)) nodes.push_back(child);
        } else if (QJXMLAttribute* attribute = node->tag->NewAttribute()) {
            if (what & 2) attribute->SetName("k");
            if (what & 4) attribute->SetValue(in.String().c_str());
        }
    }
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

// Select, and Filter into a list that already holds some of the offered
// elements, against the same additions made one by one through Add.
void CheckOneByOne(QJXMLElement* root, const std::string& pattern, unsigned char recursive,
                   const std::string& condition, const char* sortKey, const QJXMLListElement& selected) {
    QJXMLListElement* expected = CreateQJXMLListElement();
    unsigned char flag = query_test::SelectOneByOne(*expected, pattern.c_str(), root, recursive, condition.c_str(), sortKey);
    QJXMLListElement* again = CreateQJXMLListElement();
    Check(again->Select(pattern.c_str(), root, recursive, condition.c_str(), sortKey) == flag);
    Check(query_test::SameList(*again, *expected) && query_test::SameList(*again, selected));
    for (int i = 0; i < selected.GetCount(); i += 2) {
        expected->Add(selected.GetAt(i), sortKey, 0);
        again->Add(selected.GetAt(i), sortKey, 0);
    }
    flag = query_test::FilterOneByOne(*expected, &selected, "attrib.*", sortKey);
    Check(again->Filter(&selected, "attrib.*", sortKey) == flag && query_test::SameList(*again, *expected));
    DeleteQJXMLListElement(again);
    DeleteQJXMLListElement(expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    std::string document = Document(in);
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    root->Parse(document.c_str(), &position, -1);  // a partial tree is queried too
    std::vector<QJXMLElement*> nodes;
    Collect(root, nodes);
    AddOddities(in, nodes);
    std::set<const QJXMLElement*> tree(nodes.begin(), nodes.end());

    std::string pattern = in.String();
    std::string condition = Condition(in);
    query_fuzz::CheckConditionVerdicts(condition);
    std::string key;
    const char* sortKey = SortKey(in, key);
    QJXMLListElement* selected = CreateQJXMLListElement();
    unsigned char recursive = in.Byte() & 1;
    selected->Select(pattern.c_str(), root, recursive, condition.c_str(), sortKey);
    CheckOneByOne(root, pattern, recursive, condition, sortKey, *selected);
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
