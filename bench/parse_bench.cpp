// Parse throughput of QJXMLPsr beside the peer libraries on generated
// documents of a few shapes, with the allocations QJXMLPsr makes per
// document; and the cost of one start tag with n and 2n attributes, whose
// ratio shows whether attribute parsing is linear.
//
// Every library builds and releases its full tree per iteration, except
// expat, which only tokenizes (no tree); rapidxml parses in place, so it
// gets a fresh copy of the document each time, outside the timing.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <libxml/parser.h>
#include <pugixml.hpp>
#include <rapidxml/rapidxml.hpp>
#include <tinyxml2.h>

#include <chrono>
#include <string>
#include <vector>

#include "qjxmlpsr.h"
#include "support/counting_heap.h"

namespace {

// The values index the array in Document, so both must keep the same order.
enum Shape { kAttributes, kText, kDeep, kSmallElements };

std::string AttributeHeavy() {
    std::string doc = "<root>";
    for (int i = 0; i < 8000; ++i) {
        doc += "<item";
        // Each value is the product of the two indices: item 3 has attr2='value 6'. The largest,
        // 7999 * 9 = 71991, stays well inside an int.
        for (int a = 0; a < 10; ++a) doc += " attr" + std::to_string(a) + "='value " + std::to_string(i * a) + "'";
        doc += "/>\n";
    }
    return doc + "</root>";
}

std::string TextHeavy() {
    // The one reference in each sentence makes a parser decode while it reads text: 800 paragraphs
    // of 18 sentences hold 14400 of them.
    const std::string sentence = "The quick brown fox jumps over the lazy dog &amp; runs far away again. ";
    std::string doc = "<root>";
    for (int i = 0; i < 800; ++i) {
        doc += "<p>";
        for (int s = 0; s < 18; ++s) doc += sentence;
        doc += "</p>\n";
    }
    return doc + "</root>";
}

// Chains 90 deep: within every peer's own nesting limit (tinyxml2 stops at
// 100), so that each of them parses the whole document.
std::string Deep() {
    std::string doc = "<root>";
    // Gives 450 * 90 = 40500 elements; the root adds a level, so the innermost d is 91 deep. The x
    // comes before the child, so every d but the innermost holds both text and an element.
    for (int chain = 0; chain < 450; ++chain) {
        for (int level = 0; level < 90; ++level) doc += "<d k='1'>x";
        for (int level = 0; level < 90; ++level) doc += "</d>";
    }
    return doc + "</root>";
}

std::string SmallElements() {
    std::string doc = "<root>";
    for (int i = 0; i < 100000; ++i) doc += (i % 2) ? "<i>1</i>" : "<e/>";
    return doc + "</root>";
}

const std::string& Document(Shape shape) {
    // All four documents are built on the first call, whichever shape is asked for, and last until
    // exit. The benchmarks call Document before their loops, so that work is never timed.
    static const std::string documents[] = {AttributeHeavy(), TextHeavy(), Deep(), SmallElements()};
    return documents[shape];
}

// Call it after the loop, when iterations() covers the whole run. The casts keep the product in 64
// bits, since iterations times document size can exceed an int.
void CountBytes(benchmark::State& state, const std::string& doc) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(doc.size()));
}

void Qjxml(benchmark::State& state, Shape shape) {
    const std::string& doc = Document(shape);
    long requests = 0;
    for (auto _ : state) {
        // The difference spans create, parse and delete. It is overwritten in each iteration, so
        // the counter shows the last document's requests, not a sum.
        long before = qjxml::bench::AllocationRequests();
        QJXMLElement* root = CreateQJXMLElement(nullptr);
        int position = 0;
        // SkipWithError does not leave the function, so the tree is still deleted below after a
        // failed parse.
        if (!root->Parse(doc.c_str(), &position, static_cast<int>(doc.size()))) state.SkipWithError("parse failed");
        DeleteQJXMLElement(root);
        requests = qjxml::bench::AllocationRequests() - before;
    }
    state.counters["allocs_per_doc"] = static_cast<double>(requests);
    CountBytes(state, doc);
}

void Pugixml(benchmark::State& state, Shape shape) {
    const std::string& doc = Document(shape);
    for (auto _ : state) {
        // Declared inside the loop so that its destructor, which frees the tree, falls within the
        // timed iteration.
        pugi::xml_document tree;
        if (!tree.load_buffer(doc.data(), doc.size())) state.SkipWithError("parse failed");
    }
    CountBytes(state, doc);
}

void Tinyxml2(benchmark::State& state, Shape shape) {
    const std::string& doc = Document(shape);
    for (auto _ : state) {
        tinyxml2::XMLDocument tree;
        if (tree.Parse(doc.data(), doc.size()) != tinyxml2::XML_SUCCESS) state.SkipWithError("parse failed");
    }
    CountBytes(state, doc);
}

void Rapidxml(benchmark::State& state, Shape shape) {
    const std::string& doc = Document(shape);
    std::vector<char> buffer;
    for (auto _ : state) {
        state.PauseTiming();
        // The extra byte copies the terminating NUL, where rapidxml stops. Parsing writes into the
        // buffer, so an already parsed copy can't serve again; assign reuses the capacity from the
        // first iteration on.
        buffer.assign(doc.c_str(), doc.c_str() + doc.size() + 1);
        state.ResumeTiming();
        rapidxml::xml_document<> tree;
        tree.parse<0>(buffer.data());
        benchmark::DoNotOptimize(tree.first_node());
    }
    CountBytes(state, doc);
}

// Empty, but registered all the same, so that expat has to deliver every tag and text run.
void XMLCALL IgnoreStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL IgnoreEnd(void*, const XML_Char*) {}
void XMLCALL IgnoreText(void*, const XML_Char*, int) {}

void Expat(benchmark::State& state, Shape shape) {
    const std::string& doc = Document(shape);
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, IgnoreStart, IgnoreEnd);
        XML_SetCharacterDataHandler(parser, IgnoreText);
        // The final 1 marks the last chunk, so a document that ends early is an error. A finished
        // parser takes no more input, hence a new one for each iteration.
        if (XML_Parse(parser, doc.data(), static_cast<int>(doc.size()), 1) != XML_STATUS_OK) {
            state.SkipWithError("parse failed");
        }
        XML_ParserFree(parser);
    }
    CountBytes(state, doc);
}

void Libxml2(benchmark::State& state, Shape shape) {
    const std::string& doc = Document(shape);
    for (auto _ : state) {
        // The name serves only as the document's base URL; nothing is read from it. XML_PARSE_HUGE
        // lifts libxml2's built-in size and depth limits.
        xmlDocPtr tree = xmlReadMemory(doc.data(), static_cast<int>(doc.size()), "bench.xml", nullptr,
                                       XML_PARSE_NONET | XML_PARSE_HUGE);
        if (!tree) state.SkipWithError("parse failed");
        xmlFreeDoc(tree);
    }
    CountBytes(state, doc);
}

// Registers one benchmark per shape, named like Qjxml/attributes. The last line has no semicolon
// because each use supplies it.
#define QJXML_SHAPES(library)                                       \
    BENCHMARK_CAPTURE(library, attributes, kAttributes);            \
    BENCHMARK_CAPTURE(library, text, kText);                        \
    BENCHMARK_CAPTURE(library, deep, kDeep);                        \
    BENCHMARK_CAPTURE(library, small_elements, kSmallElements)

QJXML_SHAPES(Qjxml);
QJXML_SHAPES(Pugixml);
QJXML_SHAPES(Tinyxml2);
QJXML_SHAPES(Rapidxml);
QJXML_SHAPES(Expat);
QJXML_SHAPES(Libxml2);

// Every attribute has the same name, which a conforming XML parser rejects, so this document suits
// QJXMLPsr alone. A count of 2 gives <a b='1' b='1'/>.
std::string ManyAttributes(int count) {
    std::string doc = "<a";
    for (int i = 0; i < count; ++i) doc += " b='1'";
    return doc + "/>";
}

// Covers creating and deleting the tree as well as the parse, so the ratio reflects all three.
double SecondsToParse(const std::string& doc) {
    auto start = std::chrono::steady_clock::now();
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    benchmark::DoNotOptimize(root->Parse(doc.c_str(), &position, static_cast<int>(doc.size())));
    DeleteQJXMLElement(root);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One start tag with n and with 2n attributes; linear parsing gives a ratio
// near 2.
void QjxmlAttributeScaling(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string once = ManyAttributes(n);
    const std::string twice = ManyAttributes(2 * n);
    double seconds[2] = {0, 0};
    for (auto _ : state) {
        seconds[0] += SecondsToParse(once);
        seconds[1] += SecondsToParse(twice);
    }
    double runs = static_cast<double>(state.iterations());
    state.counters["n_ms"] = 1000 * seconds[0] / runs;
    state.counters["2n_ms"] = 1000 * seconds[1] / runs;
    // A ratio of sums, in which the number of runs cancels out. Totals of 0.5 s and 1.0 s give 2;
    // quadratic work would come near 4.
    state.counters["ratio_2n_n"] = seconds[1] / seconds[0];
}
// With n at 1000000 the two documents take about 6 MB and 12 MB. The count is fixed at 5 passes,
// over which the millisecond counters are averages.
BENCHMARK(QjxmlAttributeScaling)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
