// The build without peers (the 32-bit one): QJXMLPsr alone.
#include "report/libraries.h"

namespace qjxml::bench {

std::unique_ptr<Library> Pugixml() { return nullptr; }

std::vector<std::unique_ptr<Library>> AllLibraries() {
    std::vector<std::unique_ptr<Library>> libraries;
    libraries.push_back(Qjxmlpsr(false));
    return libraries;
}

}  // namespace qjxml::bench
