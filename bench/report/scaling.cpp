// Time against size: each generated shape at 1, 2, 4 ... 64 MB, QJXMLPsr
// with the ordinary heap and with the heap that moves every reallocated
// block, pugixml beside them, in rotating order. The rounds go over all the
// sizes of a shape in turn, so that a stretch of the machine's slow mode
// reaches every size alike, and each size keeps its fastest round.
#include "report/libraries.h"
#include "report/sections.h"
#include "report/shapes.h"
#include "report/tree_lives.h"

namespace qjxml::bench {
namespace {

constexpr int kRounds = 3;

void PrepareAll(const Libraries& libraries, const std::string& doc, const Shape& shape) {
    for (auto& library : libraries) {
        library->Prepare(doc);
        library->PrepareSelect(shape.element);
    }
}

void Report(ReportOutput& out, const Shape& shape, const Libraries& libraries, const std::string& doc,
            const LifeRounds& rounds) {
    std::vector<Lives> lives = rounds.Results();
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        const Times& t = lives[i].median;
        const Times& fastest = lives[i].fastest;
        out.Line({"scaling", shape.name, libraries[i]->Name(), std::to_string(doc.size()), Number(t.parse),
                  Number(t.free), Number(t.write), Number(t.select), Number(fastest.parse), Number(fastest.free),
                  Number(fastest.write), Number(fastest.select)});
    }
}

}  // namespace

void RunScaling(ReportOutput& out, const Options& options) {
    Libraries libraries;
    libraries.push_back(Qjxmlpsr(false));
    libraries.push_back(Qjxmlpsr(true));
    if (auto pugixml = Pugixml()) libraries.push_back(std::move(pugixml));
    const std::size_t largest = options.quick ? (2u << 20) : (64u << 20);
    const int rounds = options.quick ? 1 : kRounds;
    for (const Shape& shape : Shapes()) {
        if (shape.fixedBytes) continue;
        std::vector<std::string> docs;
        for (std::size_t bytes = 1u << 20; bytes <= largest; bytes *= 2) docs.push_back(shape.generate(bytes));
        std::vector<LifeRounds> sizes;
        for (int round = 0; round < rounds; ++round)
            for (std::size_t i = 0; i < docs.size(); ++i) {
                PrepareAll(libraries, docs[i], shape);
                if (round == 0) sizes.emplace_back(libraries, true);
                Rehearse(libraries, true);
                sizes[i].Round(libraries);
            }
        for (std::size_t i = 0; i < docs.size(); ++i) Report(out, shape, libraries, docs[i], sizes[i]);
    }
}

}  // namespace qjxml::bench
