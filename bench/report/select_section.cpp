// The select operation alone, QJXMLPsr against pugixml's compiled XPath and
// a hand-written walk over RapidXML's tree, on trees parsed once: the median
// over rounds of the mean time of one select, and after each peer's its time
// over ours (above 1: QJXMLPsr is faster).
#include <algorithm>
#include <cmath>

#include "report/libraries.h"
#include "report/measure.h"
#include "report/sections.h"
#include "report/shapes.h"

namespace qjxml::bench {
namespace {

constexpr int kRounds = 9;
constexpr double kSampleSeconds = 0.05;

double MeanSelect(Library& library, int repeats) {
    return Seconds([&] {
               for (int i = 0; i < repeats; ++i) library.Select();
           }) /
           repeats;
}

int Repeats(Library& library) {
    double once = MeanSelect(library, 1);
    return static_cast<int>(std::clamp(std::ceil(kSampleSeconds / std::max(once, 1e-7)), 1.0, 100000.0));
}

}  // namespace

void RunSelect(ReportOutput& out, const Options& options) {
    const std::size_t bytes = options.quick ? (1u << 20) : (16u << 20);
    const int rounds = options.quick ? 3 : kRounds;
    for (const Shape& shape : Shapes()) {
        std::string doc = shape.generate(shape.fixedBytes ? shape.fixedBytes : bytes);
        std::vector<std::unique_ptr<Library>> libraries;
        libraries.push_back(Qjxmlpsr(false));
        std::unique_ptr<Library> peers[] = {Pugixml(), Rapidxml()};
        for (auto& peer : peers)
            if (peer) libraries.push_back(std::move(peer));
        std::vector<std::vector<double>> times(libraries.size());
        std::vector<int> repeats;
        for (auto& library : libraries) {
            library->Prepare(doc);
            library->PrepareSelect(shape.element);
            library->Refresh();
            library->Parse();
            repeats.push_back(Repeats(*library));
        }
        for (int round = 0; round < rounds; ++round)
            for (std::size_t i = 0; i < libraries.size(); ++i) times[i].push_back(MeanSelect(*libraries[i], repeats[i]));
        std::vector<std::string> line = {"select", shape.name};
        for (std::size_t i = 0; i < libraries.size(); ++i) {
            line.push_back(libraries[i]->Name());
            line.push_back(Number(Median(times[i])));
            if (i > 0) line.push_back(Number(Median(times[i]) / Median(times[0])));
        }
        out.Line(line);
        for (auto& library : libraries) library->Free();
    }
}

}  // namespace qjxml::bench
