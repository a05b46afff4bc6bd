// Time against size: each generated shape at 1, 2, 4 ... 64 MB, QJXMLPsr
// with the ordinary heap and with the heap that moves every reallocated
// block, pugixml beside them; the three take turns in rotating order and
// the median of the rounds is reported. Runs of a second or more vary
// little, so the two largest sizes are timed in one round.
#include "report/libraries.h"
#include "report/measure.h"
#include "report/sections.h"
#include "report/shapes.h"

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
            std::vector<std::vector<double>> parse(libraries.size()), free(libraries.size()),
                write(libraries.size()), select(libraries.size());
            for (auto& library : libraries) {
                library->Prepare(doc);
                library->PrepareSelect(shape.element);
            }
            for (int round = 0; round < rounds; ++round)
                for (std::size_t turn = 0; turn < libraries.size(); ++turn) {
                    std::size_t i = (turn + static_cast<std::size_t>(round)) % libraries.size();
                    Library& library = *libraries[i];
                    parse[i].push_back(Seconds([&] { library.Parse(); }));
                    write[i].push_back(Seconds([&] { library.Write(); }));
                    select[i].push_back(Seconds([&] { library.Select(); }));
                    free[i].push_back(Seconds([&] { library.Free(); }));
                }
            for (std::size_t i = 0; i < libraries.size(); ++i)
                out.Line({"scaling", shape.name, libraries[i]->Name(), std::to_string(doc.size()),
                          Number(Median(parse[i])), Number(Median(free[i])), Number(Median(write[i])),
                          Number(Median(select[i]))});
        }
    }
}

}  // namespace qjxml::bench
