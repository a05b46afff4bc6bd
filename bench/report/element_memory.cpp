// The memory a host's hand-built tree takes per element: one root, and 10^6
// elements each made by CreateQJXMLElement(0), given a fragment by Parse and
// adopted by AddChild. Measured as the growth of the process's resident
// memory, so that whatever the heap keeps beside the blocks counts too; the
// section runs first, in a fresh process, so that no freed memory of an
// earlier section is reused.
#include <unistd.h>

#include <cstdio>

#include "qjxmlpsr.h"
#include "report/sections.h"

namespace qjxml::bench {
namespace {

constexpr char kFragment[] = "<e a='1'>x</e>";

long long ResidentBytes() {
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? static_cast<long long>(resident) * sysconf(_SC_PAGESIZE) : -1;
}

bool AddParsedChildren(QJXMLElement* root, long count) {
    for (long i = 0; i < count; ++i) {
        QJXMLElement* element = CreateQJXMLElement(nullptr);
        int position = 0;
        if (!element || element->Parse(kFragment, &position, sizeof kFragment - 1) != 1 || !root->AddChild(element))
            return false;
    }
    return true;
}

}  // namespace

void RunElementMemory(ReportOutput& out, const Options& options) {
    const long count = options.quick ? 10000 : 1000000;
    long long before = ResidentBytes();
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    bool built = root && AddParsedChildren(root, count);
    long long after = ResidentBytes();
    DeleteQJXMLElement(root);
    if (!built || before < 0 || after < 0) return;
    out.Line({"elements", kFragment, std::to_string(count), Number(static_cast<double>(after - before) / count)});
}

}  // namespace qjxml::bench
