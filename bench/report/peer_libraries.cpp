// The peers with a runtime library, each in its usual way of building a tree
// from a buffer in memory and releasing it. pugixml copies the buffer
// (load_buffer), as QJXMLPsr keeps none of the host's; expat builds no tree
// and only tokenizes.
#include <expat.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <tinyxml2.h>

#include <pugixml.hpp>

#include "report/libraries.h"

namespace qjxml::bench {
namespace {

std::string XPath(const std::string& element) { return "//" + element + "[@c='c3']"; }

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// Raw output into a string kept between writes; the compiled XPath query
// evaluated from the document.
class PugixmlLibrary : public Library {
public:
    std::string Name() const override { return "pugixml"; }
    bool Writes() const override { return true; }
    bool Selects() const override { return true; }
    void PrepareSelect(const std::string& element) override {
        query = std::make_unique<pugi::xpath_query>(XPath(element).c_str());
    }
    bool Parse() override {
        tree = std::make_unique<pugi::xml_document>();
        return tree->load_buffer(document->data(), document->size());
    }
    void Free() override { tree.reset(); }
    std::size_t Write() override {
        writer.text.clear();
        tree->save(writer, "", pugi::format_raw | pugi::format_no_declaration);
        return writer.text.size();
    }
    std::size_t Select() override { return query->evaluate_node_set(*tree).size(); }

private:
    std::unique_ptr<pugi::xml_document> tree;
    std::unique_ptr<pugi::xpath_query> query;
    StringWriter writer;
};

// Compact printing into a printer kept between writes; no query language.
class Tinyxml2Library : public Library {
public:
    std::string Name() const override { return "tinyxml2"; }
    bool Writes() const override { return true; }
    bool Parse() override {
        tree = std::make_unique<tinyxml2::XMLDocument>();
        return tree->Parse(document->data(), document->size()) == tinyxml2::XML_SUCCESS;
    }
    void Free() override { tree.reset(); }
    std::size_t Write() override {
        printer.ClearBuffer();
        tree->Print(&printer);
        return static_cast<std::size_t>(printer.CStrSize() - 1);
    }

private:
    std::unique_ptr<tinyxml2::XMLDocument> tree;
    tinyxml2::XMLPrinter printer{nullptr, true};
};

void XMLCALL IgnoreStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL IgnoreEnd(void*, const XML_Char*) {}
void XMLCALL IgnoreText(void*, const XML_Char*, int) {}

class ExpatLibrary : public Library {
public:
    std::string Name() const override { return "expat"; }
    bool BuildsTree() const override { return false; }
    bool Parse() override {
        parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, IgnoreStart, IgnoreEnd);
        XML_SetCharacterDataHandler(parser, IgnoreText);
        return XML_Parse(parser, document->data(), static_cast<int>(document->size()), 1) == XML_STATUS_OK;
    }
    void Free() override {
        XML_ParserFree(parser);
        parser = nullptr;
    }

private:
    XML_Parser parser = nullptr;
};

// xmlDocDumpMemory allocates its output on every write (libxml2 has no
// writer into a caller's buffer) and writes an XML declaration too. Its
// XPath is not timed: the select comparison is against pugixml's.
class Libxml2Library : public Library {
public:
    ~Libxml2Library() override { Free(); }
    std::string Name() const override { return "libxml2"; }
    bool Writes() const override { return true; }
    bool Parse() override {
        tree = xmlReadMemory(document->data(), static_cast<int>(document->size()), "bench.xml", nullptr,
                             XML_PARSE_NONET | XML_PARSE_HUGE);
        return tree != nullptr;
    }
    void Free() override {
        if (tree) xmlFreeDoc(tree);
        tree = nullptr;
    }
    std::size_t Write() override {
        xmlChar* text = nullptr;
        int size = 0;
        xmlDocDumpMemory(tree, &text, &size);
        xmlFree(text);
        return static_cast<std::size_t>(size);
    }

private:
    xmlDocPtr tree = nullptr;
};

}  // namespace

std::unique_ptr<Library> Pugixml() { return std::make_unique<PugixmlLibrary>(); }

std::vector<std::unique_ptr<Library>> AllLibraries() {
    std::vector<std::unique_ptr<Library>> libraries;
    libraries.push_back(Qjxmlpsr(false));
    libraries.push_back(Pugixml());
    libraries.push_back(std::make_unique<Tinyxml2Library>());
    libraries.push_back(Rapidxml());
    libraries.push_back(std::make_unique<ExpatLibrary>());
    libraries.push_back(std::make_unique<Libxml2Library>());
    return libraries;
}

}  // namespace qjxml::bench
