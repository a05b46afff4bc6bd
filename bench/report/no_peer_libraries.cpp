// The build without peers: QJXMLPsr alone.
#include "report/libraries.h"

namespace qjxml::bench {

std::unique_ptr<Library> Pugixml() { return nullptr; }
std::unique_ptr<Library> Rapidxml() { return nullptr; }

std::vector<std::unique_ptr<Library>> AllLibraries() {
    std::vector<std::unique_ptr<Library>> libraries;
    libraries.push_back(Qjxmlpsr(false));
    return libraries;
}

}  // namespace qjxml::bench
