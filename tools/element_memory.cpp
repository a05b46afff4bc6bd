// Resident memory per element of a tree a host builds by hand: each element
// made by CreateQJXMLElement, filled by a parse of a small fragment and
// adopted by the root with AddChild. Prints the bytes per element that the
// process's resident set grew by.
//   qjxml_element_memory [count]     (10^6 by default)
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "qjxmlpsr.h"

namespace {

long ResidentBytes() {
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(statm);
    return resident < 0 ? -1 : resident * sysconf(_SC_PAGESIZE);
}

}  // namespace

int main(int argc, char** argv) {
    long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    if (count <= 0) return 2;
    const char fragment[] = "<e a='1'>x</e>";
    QJXMLElement* root = CreateQJXMLElement(0);
    if (!root) return 1;
    long before = ResidentBytes();
    for (long i = 0; i < count; ++i) {
        QJXMLElement* element = CreateQJXMLElement(0);
        int position = 0;
        if (!element || element->Parse(fragment, &position, -1) != 1 || root->AddChild(element) != 1) {
            std::fprintf(stderr, "element %ld could not be made\n", i);
            return 1;
        }
    }
    long after = ResidentBytes();
    std::printf("%ld elements: %.1f resident bytes per element (%d-bit)\n", count,
                static_cast<double>(after - before) / static_cast<double>(count), static_cast<int>(sizeof(void*) * 8));
    DeleteQJXMLElement(root);
    return 0;
}
