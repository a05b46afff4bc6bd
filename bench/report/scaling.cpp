// Time against size: each generated shape at 1, 2, 4 ... 64 MB, QJXMLPsr
// with the ordinary heap and with the heap that moves every reallocated
// block, pugixml beside them, in rotating order. Runs of a second or more
// vary little, so the two largest sizes are timed in one round.
#include "report/libraries.h"
#include "report/sections.h"
#include "report/shapes.h"
#include "report/tree_lives.h"

namespace qjxml::bench {

void RunScaling(ReportOutput& out, const Options& options) {
    std::vector<std::unique_ptr<Library>> libraries;
    libraries.push_back(Qjxmlpsr(false));
    libraries.push_back(Qjxmlpsr(true));
    if (auto pugixml = Pugixml()) libraries.push_back(std::move(pugixml));
    const std::size_t largest = options.quick ? (2u << 20) : (64u << 20);
    for (const Shape& shape : Shapes()) {
        if (shape.fixedBytes) continue;
        for (std::size_t bytes = 1u << 20; bytes <= largest; bytes *= 2) {
            std::string doc = shape.generate(bytes);
            const int rounds = options.quick || bytes > (16u << 20) ? 1 : 3;
            for (auto& library : libraries) {
                library->Prepare(doc);
                library->PrepareSelect(shape.element);
            }
            std::vector<Lives> lives = TimeLives(libraries, rounds, true);
            for (std::size_t i = 0; i < libraries.size(); ++i) {
                const Times& t = lives[i].median;
                out.Line({"scaling", shape.name, libraries[i]->Name(), std::to_string(doc.size()), Number(t.parse),
                          Number(t.free), Number(t.write), Number(t.select)});
            }
        }
    }
}

}  // namespace qjxml::bench
