// The Windows DLL itself, run under wine: QJXMLPsr.dll through its exports
// and RapidXML, compiled into this program, on the report's generated shapes,
// in one process, so that the C runtime's heap serves both. Writes the same
// "lifecycle" lines as xml_report, without the heap figures (the counting
// heap is glibc's). Usage: dll_report [--quick] [--out FILE].
#include <cstring>

#include "report/libraries.h"
#include "report/sections.h"
#include "report/shapes.h"
#include "report/tree_lives.h"

namespace qjxml::bench {
namespace {

constexpr int kRounds = 7;

// What a life shows besides its times: the bytes written and elements listed.
Footprint Outputs(Library& library) {
    Footprint f;
    library.Refresh();
    library.Parse();
    if (library.Writes()) f.written = library.Write();
    if (library.Selects()) f.listed = library.Select();
    library.Free();
    return f;
}

void RunShapes(ReportOutput& out, const Options& options) {
    const std::size_t bytes = options.quick ? (1u << 20) : (16u << 20);
    std::vector<std::unique_ptr<Library>> libraries;
    libraries.push_back(Qjxmlpsr(false));
    libraries.push_back(Rapidxml());
    for (const Shape& shape : Shapes()) {
        std::string doc = shape.generate(shape.fixedBytes ? shape.fixedBytes : bytes);
        std::vector<Footprint> footprints;
        for (auto& library : libraries) {
            library->Prepare(doc);
            library->PrepareSelect(shape.element);
            footprints.push_back(Outputs(*library));
        }
        std::vector<Lives> lives = TimeLives(libraries, options.quick ? 1 : kRounds, true);
        for (std::size_t i = 0; i < libraries.size(); ++i)
            out.Line(LifecycleLine(shape.name, *libraries[i], lives[i], footprints[i]));
    }
}

}  // namespace
}  // namespace qjxml::bench

int main(int argc, char** argv) {
    qjxml::bench::Options options;
    std::FILE* file = stdout;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--quick")) options.quick = true;
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) file = std::fopen(argv[++i], "w");
    }
    if (!file) return 1;
    qjxml::bench::ReportOutput out(file);
    qjxml::bench::Meta(out, options);
    qjxml::bench::RunShapes(out, options);
    if (file != stdout) std::fclose(file);
    return 0;
}
