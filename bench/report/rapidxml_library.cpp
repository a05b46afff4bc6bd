// RapidXML parses in place, so Refresh gives it a fresh copy, untimed, before
// every parse. It has no query language: its select is the walk a host would
// write over its tree, every element of the name whose attribute c is "c3",
// in document order, into one vector kept between selects.
#include <cstring>
#include <rapidxml/rapidxml.hpp>

#include "report/libraries.h"

namespace qjxml::bench {
namespace {

using Node = rapidxml::xml_node<>;

bool Named(const char* name, std::size_t size, const std::string& wanted) {
    return size == wanted.size() && std::memcmp(name, wanted.data(), size) == 0;
}

class RapidxmlLibrary : public Library {
public:
    std::string Name() const override { return "RapidXML"; }
    bool Selects() const override { return true; }
    void Refresh() override { buffer.assign(document->c_str(), document->c_str() + document->size() + 1); }
    bool Parse() override {
        tree = std::make_unique<rapidxml::xml_document<>>();
        try {
            tree->parse<0>(buffer.data());
        } catch (const rapidxml::parse_error&) {
            return false;
        }
        return true;
    }
    void Free() override { tree.reset(); }
    std::size_t Select() override {
        found.clear();
        Collect(*tree);
        return found.size();
    }

private:
    void Collect(const Node& parent) {
        for (Node* child = parent.first_node(); child; child = child->next_sibling()) {
            if (Named(child->name(), child->name_size(), selected)) {
                rapidxml::xml_attribute<>* c = child->first_attribute("c", 1);
                if (c && Named(c->value(), c->value_size(), "c3")) found.push_back(child);
            }
            Collect(*child);
        }
    }

    std::vector<char> buffer;
    std::unique_ptr<rapidxml::xml_document<>> tree;
    std::vector<const Node*> found;
};

}  // namespace

std::unique_ptr<Library> Rapidxml() { return std::make_unique<RapidxmlLibrary>(); }

}  // namespace qjxml::bench
