// The measurements behind bench/README.md, as tab-separated lines (see
// render.py). Usage: xml_report [--quick] [--out FILE] [SECTION...], where
// the sections are elements, lifecycle, files, scaling and hostile (all by
// default, elements first while the heap is fresh), and select (the select
// operation alone, only when asked for).
// The work runs on a thread with a large stack, so that the deep hostile
// shapes measure time, not the main thread's stack.
#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "report/sections.h"

namespace qjxml::bench {
namespace {

struct Run {
    Options options;
    std::vector<std::string> sections;
    std::FILE* file = stdout;
};

void* RunSections(void* argument) {
    Run& run = *static_cast<Run*>(argument);
    ReportOutput out(run.file);
    Meta(out, run.options);
    for (const std::string& section : run.sections) {
        std::fprintf(stderr, "xml_report: %s\n", section.c_str());
        if (section == "elements") RunElementMemory(out, run.options);
        else if (section == "lifecycle") RunLifecycle(out, run.options);
        else if (section == "files") RunDebianFiles(out, run.options);
        else if (section == "scaling") RunScaling(out, run.options);
        else if (section == "hostile") RunHostile(out, run.options);
        else if (section == "select") RunSelect(out, run.options);
        else std::fprintf(stderr, "xml_report: no section %s\n", section.c_str());
    }
    return nullptr;
}

}  // namespace
}  // namespace qjxml::bench

int main(int argc, char** argv) {
    qjxml::bench::Run run;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--quick")) run.options.quick = true;
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) run.file = std::fopen(argv[++i], "w");
        else run.sections.push_back(argv[i]);
    }
    if (!run.file) return 1;
    if (run.sections.empty()) run.sections = {"elements", "lifecycle", "files", "scaling", "hostile"};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, sizeof(void*) == 8 ? (std::size_t{1} << 30) : (std::size_t{64} << 20));
    pthread_t worker;
    if (pthread_create(&worker, &attributes, qjxml::bench::RunSections, &run)) return 1;
    pthread_join(worker, nullptr);
    if (run.file != stdout) std::fclose(run.file);
    return 0;
}
