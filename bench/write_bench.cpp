// Compact serialization of parsed documents, side by side with pugixml and
// tinyxml2 writing the same documents without indentation. Each library
// parses the document once; the loop measures writing only, into a buffer
// that is kept between iterations where the library allows it.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>
#include <tinyxml2.h>

#include "qjxmlpsr.h"

namespace {

// Many small elements with attributes, text and references.
std::string RecordsDocument() {
    std::string text = "<?xml version='1.0'?><catalog>";
    for (int i = 0; i < 20000; ++i) {
        std::string n = std::to_string(i);
        text += "<item id='" + n + "' name='item " + n + "' kind='a &amp; b'><title>Title " + n +
                " &lt;draft&gt;</title><price currency='EUR'>" + std::to_string(i % 97) +
                ".50</price><tags><tag>x</tag><tag>y</tag></tags><empty/></item>";
    }
    return text + "</catalog>";
}

// Long runs of character data with a few characters to escape.
std::string ProseDocument() {
    std::string text = "<book>";
    for (int i = 0; i < 2000; ++i) {
        text += "<p n='" + std::to_string(i) + "'>";
        for (int j = 0; j < 8; ++j)
            text += "The quick brown fox jumps over the lazy dog, then writes 3 &lt; 4 &amp; 5 &gt; 2 again. ";
        text += "Done</p>";
    }
    return text + "</book>";
}

const std::string& Document(int which) {
    static const std::string records = RecordsDocument();
    static const std::string prose = ProseDocument();
    return which == 0 ? records : prose;
}

void SetLabel(benchmark::State& state) { state.SetLabel(state.range(0) == 0 ? "records" : "prose"); }

QJXMLElement* ParsedRoot(benchmark::State& state) {
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    if (root->Parse(Document(static_cast<int>(state.range(0))).c_str(), &position, -1) != 1) {
        state.SkipWithError("parse failed");
    }
    return root;
}

// What a host does: measure, size the buffer, write.
void QJXMLPsrWrite(benchmark::State& state) {
    QJXMLElement* root = ParsedRoot(state);
    std::string buffer;
    int written = 0;
    for (auto _ : state) {
        buffer.resize(static_cast<std::size_t>(root->GetLength()) + 1);
        written = root->ToString(&buffer[0]);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * written);
    state.counters["output"] = written;
    SetLabel(state);
    DeleteQJXMLElement(root);
}

// The measuring pass alone, the part of the above that the peers, writing
// into growing buffers, do not have.
void QJXMLPsrMeasure(benchmark::State& state) {
    QJXMLElement* root = ParsedRoot(state);
    for (auto _ : state) benchmark::DoNotOptimize(root->GetLength());
    SetLabel(state);
    DeleteQJXMLElement(root);
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

void PugixmlWrite(benchmark::State& state) {
    pugi::xml_document document;
    const std::string& source = Document(static_cast<int>(state.range(0)));
    if (!document.load_buffer(source.data(), source.size())) state.SkipWithError("parse failed");
    StringWriter writer;
    for (auto _ : state) {
        writer.text.clear();
        document.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
        benchmark::DoNotOptimize(writer.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * writer.text.size()));
    state.counters["output"] = static_cast<double>(writer.text.size());
    SetLabel(state);
}

void Tinyxml2Write(benchmark::State& state) {
    tinyxml2::XMLDocument document;
    const std::string& source = Document(static_cast<int>(state.range(0)));
    if (document.Parse(source.data(), source.size()) != tinyxml2::XML_SUCCESS) state.SkipWithError("parse failed");
    if (document.FirstChild() && document.FirstChild()->ToDeclaration())
        document.DeleteChild(document.FirstChild());  // write the element only, as the others do
    tinyxml2::XMLPrinter printer(nullptr, true);
    for (auto _ : state) {
        printer.ClearBuffer();
        document.Print(&printer);
        benchmark::DoNotOptimize(printer.CStr());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (printer.CStrSize() - 1));
    state.counters["output"] = printer.CStrSize() - 1;
    SetLabel(state);
}

}  // namespace

BENCHMARK(QJXMLPsrWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(QJXMLPsrMeasure)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(PugixmlWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Tinyxml2Write)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
