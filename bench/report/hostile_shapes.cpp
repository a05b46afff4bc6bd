// Hostile shapes at n and 2n, with the ordinary heap and with the heap that
// moves every reallocated block: the ratio of the two times shows whether
// the work grows linearly (about 2) or faster. QJXMLPsr only.
#include <functional>

#include "qjxmlpsr.h"
#include "report/measure.h"
#include "report/sections.h"
#include "support/counting_heap.h"

namespace qjxml::bench {
namespace {

// A case above this at n is not run again at 2n, nor with the moving heap.
constexpr double kLongestSeconds = 30;

std::string Repeat(const std::string& unit, long count) {
    std::string text;
    text.reserve(unit.size() * static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) text += unit;
    return text;
}

QJXMLElement* Parsed(const std::string& doc) {
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    root->Parse(doc.c_str(), &position, static_cast<int>(doc.size()));
    return root;
}

std::string ManyAttributeNames(long n) {
    std::string doc = "<r><e";
    for (long i = 0; i < n; ++i) doc += " a" + std::to_string(i) + "='1'";
    return doc + "/></r>";
}

std::string SmallElements(long n) {
    std::string doc = "<root>\n";
    char element[64];
    for (long i = 0; i < n; ++i) {
        std::snprintf(element, sizeof element, "  <item id='%07ld'>value</item>\n", i % 10000000);
        doc += element;
    }
    return doc + "</root>";
}

// A root whose first child is a leaf and whose second child heads a chain
// `depth` deep, built with AddChild: removing the leaf replaces the chain by
// a deep copy of itself.
QJXMLElement* LeafThenChain(long depth) {
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    root->AddChild(CreateQJXMLElement(nullptr));
    QJXMLElement* link = root;
    for (long i = 0; i < depth; ++i) {
        QJXMLElement* child = CreateQJXMLElement(nullptr);
        link->AddChild(child);
        link = child;
    }
    return root;
}

struct Case {
    const char* name;
    const char* description;
    long n;
    bool heavy;  // full report only
    bool timesFree;  // the tree has a block per unit, so its free is measured too
    std::function<std::string(long)> document;  // parsed; the parse and the free are timed
    std::function<QJXMLElement*(long)> tree;    // otherwise built untimed, `operation` timed
    std::function<void(QJXMLElement*)> operation;
};

std::vector<Case> Cases() {
    auto removeFirst = [](QJXMLElement* root) { root->RemoveChild(0); };
    auto selectByWildcardName = [](QJXMLElement* root) {
        QJXMLListElement* list = CreateQJXMLListElement();
        list->Select("e", root, 1, "attrib.a*.value='x'", nullptr);
        DeleteQJXMLListElement(list);
    };
    return {
        {"children", "a root with n children `<a/>`", 1000000, false, true,
         [](long n) { return "<r>" + Repeat("<a/>", n) + "</r>"; }, nullptr, nullptr},
        {"character references", "a text of n character references (`&amp;` and `&#x41;` in turn)", 1000000,
         false, false, [](long n) { return "<r>" + Repeat("&amp;&#x41;", n / 2) + "</r>"; }, nullptr, nullptr},
        {"attributes", "one start tag with n attributes `b='1'`", 1000000, false, true,
         [](long n) { return "<a" + Repeat(" b='1'", n) + "/>"; }, nullptr, nullptr},
        {"references in a value", "one attribute value of n references `&amp;`", 100000, false, false,
         [](long n) { return "<a v='" + Repeat("&amp;", n) + "'/>"; }, nullptr, nullptr},
        {"text runs", "n text runs between children: `x<b/>`", 100000, false, true,
         [](long n) { return "<r>" + Repeat("x<b/>", n) + "</r>"; }, nullptr, nullptr},
        {"CDATA", "a CDATA section of n bytes", 500000, false, false,
         [](long n) { return "<r><![CDATA[" + std::string(static_cast<std::size_t>(n), 'x') + "]]></r>"; },
         nullptr, nullptr},
        {"small elements", "n elements of 34 bytes under one root (10^7: 340 MB); full report only", 5000000, true,
         true, SmallElements, nullptr, nullptr},
        {"select, wildcard attribute name",
         "recursive `Select(\"e\", root, 1, \"attrib.a*.value='x'\", 0)` on an element with n attributes a0, a1 ...",
         100000, false, false, nullptr, [](long n) { return Parsed(ManyAttributeNames(n)); }, selectByWildcardName},
        {"RemoveChild(0), wide", "`RemoveChild(0)` on a root with n children `<a k='1'/>`", 1000000, false, false,
         nullptr, [](long n) { return Parsed("<r>" + Repeat("<a k='1'/>", n) + "</r>"); }, removeFirst},
        {"RemoveChild(0), deep",
         "`RemoveChild(0)` on a root whose second child heads a chain n deep (built with `AddChild`)", 100000, false,
         false, nullptr, LeafThenChain, removeFirst},
    };
}

// Seconds of the parse and of the free, or of the operation, at n.
std::vector<double> Run(const Case& c, long n) {
    if (c.document) {
        std::string doc = c.document(n);
        QJXMLElement* root = CreateQJXMLElement(nullptr);
        int position = 0;
        double parse = Seconds([&] { root->Parse(doc.c_str(), &position, static_cast<int>(doc.size())); });
        double free = Seconds([&] { DeleteQJXMLElement(root); });
        return {parse, free};
    }
    QJXMLElement* root = c.tree(n);
    double seconds = Seconds([&] { c.operation(root); });
    DeleteQJXMLElement(root);
    return {seconds};
}

std::vector<double> Medians(const Case& c, long n, int rounds) {
    std::vector<std::vector<double>> samples;
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> sample = Run(c, n);
        samples.resize(sample.size());
        for (std::size_t i = 0; i < sample.size(); ++i) samples[i].push_back(sample[i]);
        if (sample[0] > 1) break;  // a long case is timed once
    }
    std::vector<double> medians;
    for (auto& s : samples) medians.push_back(Median(s));
    return medians;
}

}  // namespace

void RunHostile(ReportOutput& out, const Options& options) {
    for (const Case& c : Cases()) {
        if (c.heavy && options.quick) continue;
        const long n = options.quick ? c.n / 100 : c.n;
        bool tooLong = false;
        for (bool moving : {false, true}) {
            if (tooLong) break;
            SetMovingReallocation(moving);
            std::vector<double> once = Medians(c, n, 3);
            tooLong = once[0] > kLongestSeconds;
            std::vector<double> twice = tooLong ? std::vector<double>(once.size(), -1) : Medians(c, 2 * n, 3);
            const char* operations[] = {c.document ? "parse" : "operation", "free"};
            std::size_t timed = c.document && !c.timesFree ? 1 : once.size();
            for (std::size_t i = 0; i < timed; ++i)
                out.Line({"hostile", c.name, moving ? "moving" : "normal", operations[i], std::to_string(n),
                          Number(once[i]), Number(twice[i]), c.description});
        }
        SetMovingReallocation(false);
    }
}

}  // namespace qjxml::bench
