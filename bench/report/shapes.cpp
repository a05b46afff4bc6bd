/*
 * Builds the benchmark documents as strings in memory. Each generator hands Grow an opening tag, a
 * closing tag and a lambda that appends one numbered unit. The unit number is the only thing that
 * varies the content, so the same size gives the same document on every run. The table in Shapes
 * ties each generator to the element name its documents can be queried by.
 */
#include "report/shapes.h"

#include <stdexcept>

namespace qjxml::bench {
namespace {

// Units 3, 10 and 17 all give c3.
std::string Cycle(int i) { return "c" + std::to_string(i % 7); }

// The size is tested before each unit and the closing tag comes after, so a document can exceed
// the request by part of a unit plus that tag. A request no longer than the opening tag yields an
// empty root.
template <class Unit>
std::string Grow(const char* open, const char* close, std::size_t bytes, Unit unit) {
    std::string doc = open;
    for (int i = 0; doc.size() < bytes; ++i) unit(doc, i);
    return doc + close;
}

std::string Records(std::size_t bytes) {
    return Grow("<catalog>", "</catalog>", bytes, [](std::string& doc, int i) {
        std::string n = std::to_string(i);
        doc += "<record id='" + n + "' c='" + Cycle(i) + "' name='record " + n + "' kind='a &amp; b'><title>Title " +
               n + " &lt;draft&gt;</title><price currency='EUR'>" + std::to_string(i % 97) +
               ".50</price><tags><tag>x</tag><tag>y</tag></tags><empty/></record>\n";
    });
}

std::string Attributes(std::size_t bytes) {
    return Grow("<root>", "</root>", bytes, [](std::string& doc, int i) {
        doc += "<item";
        for (int a = 0; a < 10; ++a) doc += " attr" + std::to_string(a) + "='value " + std::to_string(i * a) + "'";
        doc += " c='" + Cycle(i) + "'/>\n";
    });
}

std::string Wide(std::size_t bytes) {
    return Grow("<root>", "</root>", bytes, [](std::string& doc, int i) {
        // Only even units are e elements, so i / 2 numbers them alone: units 0, 2, 4 and 6 carry
        // c0 to c3.
        doc += (i % 2) ? "<i>1</i>" : "<e c='" + Cycle(i / 2) + "'/>";
    });
}

// Chains 90 deep: within every peer's own nesting limit (tinyxml2 stops at
// 100), so that each of them parses the whole document.
std::string Deep(std::size_t bytes) {
    return Grow("<root>", "</root>", bytes, [](std::string& doc, int chain) {
        // The numbering runs on across chains: chain 0 ends at 89 (c5) and chain 1 starts at 90
        // (c6).
        for (int level = 0; level < 90; ++level) doc += "<d c='" + Cycle(chain * 90 + level) + "'>x";
        for (int level = 0; level < 90; ++level) doc += "</d>";
    });
}

std::string Text(std::size_t bytes) {
    return Grow("<book>", "</book>", bytes, [](std::string& doc, int i) {
        doc += "<p c='" + Cycle(i) + "'>";
        for (int s = 0; s < 18; ++s) doc += "The quick brown fox jumps over the lazy dog &amp; runs far away again. ";
        doc += "</p>\n";
    });
}

}  // namespace

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"records", "records of 6 elements, 4 attributes, short texts with references", "record", Records, 0},
        {"attrs", "empty elements with 11 attributes each", "item", Attributes, 0},
        {"wide", "one root with many small children", "e", Wide, 0},
        {"deep", "chains of elements 90 levels deep", "d", Deep, 0},
        {"small", "a 10 KB records document", "record", Records, 10 * 1024},
        {"text", "paragraphs of prose with a reference per sentence", "p", Text, 0},
    };
    return shapes;
}

// The reference points into the static table and stays valid; an unknown name throws.
const Shape& ShapeNamed(const std::string& name) {
    for (const Shape& shape : Shapes())
        if (name == shape.name) return shape;
    throw std::invalid_argument("no shape " + name);
}

}  // namespace qjxml::bench
