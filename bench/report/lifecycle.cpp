// Every library on the same documents in one process: the median and the
// fastest lives of their trees, and the heap that a tree holds.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "report/libraries.h"
#include "report/sections.h"
#include "report/shapes.h"
#include "report/tree_lives.h"
#include "support/process_heap.h"

namespace qjxml::bench {
namespace {

constexpr int kRounds = 7;

Footprint Measure(Library& library, bool selects) {
    Footprint f;
    library.Refresh();
    process_heap::Start();
    library.Parse();
    f.held = process_heap::Held();
    f.peak = process_heap::Peak();
    f.calls = process_heap::Calls();
    process_heap::Stop();
    if (library.Writes()) f.written = library.Write();
    if (library.Selects() && selects) f.listed = library.Select();
    process_heap::Start();
    library.Free();
    f.calls += process_heap::Calls();
    process_heap::Stop();
    return f;
}

// Compares every library on one document; `element` empty means no select.
void Compare(ReportOutput& out, const std::string& label, const std::string& doc, const std::string& element,
             int rounds) {
    std::vector<std::unique_ptr<Library>> libraries = AllLibraries();
    const bool selects = !element.empty();
    std::vector<Footprint> footprints;
    for (auto& library : libraries) {
        library->Prepare(doc);
        if (selects) library->PrepareSelect(element);
        footprints.push_back(Measure(*library, selects));
    }
    std::vector<Lives> lives = TimeLives(libraries, rounds, selects);
    for (std::size_t i = 0; i < libraries.size(); ++i)
        out.Line(LifecycleLine(label, *libraries[i], lives[i], footprints[i]));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every library parses it, QJXMLPsr to the root's end, and it holds 8-bit
// text (no NUL, no UTF-16).
bool EveryLibraryParses(const std::string& doc) {
    if (doc.find('\0') != std::string::npos) return false;
    for (auto& library : AllLibraries()) {
        library->Prepare(doc);
        library->Refresh();
        bool parsed = library->Parse();
        library->Free();
        if (!parsed) return false;
    }
    return true;
}

// *.xml files of 10 KB to 1 MB under /usr/share, ordered by size then path;
// of those that every library parses, `count` evenly spread over the sizes.
std::vector<std::filesystem::path> DebianFiles(std::size_t count) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::uintmax_t, fs::path>> candidates;
    std::error_code error;
    for (fs::recursive_directory_iterator it("/usr/share", fs::directory_options::skip_permission_denied, error), end;
         it != end; it.increment(error)) {
        if (error) break;
        if (!it->is_regular_file(error) || it->path().extension() != ".xml") continue;
        std::uintmax_t size = it->file_size(error);
        if (!error && size >= 10 * 1024 && size <= 1024 * 1024) candidates.emplace_back(size, it->path());
    }
    std::sort(candidates.begin(), candidates.end());
    std::vector<fs::path> usable;
    for (auto& candidate : candidates)
        if (EveryLibraryParses(ReadFile(candidate.second))) usable.push_back(candidate.second);
    std::vector<fs::path> chosen;
    for (std::size_t i = 0; i < count && i < usable.size(); ++i)
        chosen.push_back(usable[count >= usable.size() ? i : i * (usable.size() - 1) / (count - 1)]);
    return chosen;
}

}  // namespace

void RunLifecycle(ReportOutput& out, const Options& options) {
    const std::size_t bytes = options.quick ? (1u << 20) : (16u << 20);
    for (const Shape& shape : Shapes()) {
        std::string doc = shape.generate(shape.fixedBytes ? shape.fixedBytes : bytes);
        Compare(out, shape.name, doc, shape.element, options.quick ? 1 : kRounds);
    }
}

void RunDebianFiles(ReportOutput& out, const Options& options) {
    for (const auto& path : DebianFiles(options.quick ? 2 : 8))
        Compare(out, "file:" + path.string(), ReadFile(path), "", options.quick ? 1 : kRounds);
}

}  // namespace qjxml::bench
