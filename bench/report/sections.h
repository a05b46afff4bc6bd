// The report's sections and the tab-separated lines they write (a section
// name first), which render.py reads.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace qjxml::bench {

class ReportOutput {
public:
    explicit ReportOutput(std::FILE* file) : file(file) {}
    void Line(const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) std::fprintf(file, "%s%s", i ? "\t" : "", fields[i].c_str());
        std::fputc('\n', file);
        std::fflush(file);
    }

private:
    std::FILE* file;
};

inline std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

struct Options {
    bool quick = false;
};

// The lines that open every results file: the build and the run mode.
inline void Meta(ReportOutput& out, const Options& options) {
    out.Line({"meta", "pointer_bits", std::to_string(8 * sizeof(void*))});
    out.Line({"meta", "mode", options.quick ? "quick" : "full"});
    out.Line({"meta", "compiler", QJXML_REPORT_COMPILER});
    out.Line({"meta", "flags", QJXML_REPORT_FLAGS});
}

void RunElementMemory(ReportOutput& out, const Options& options);
void RunLifecycle(ReportOutput& out, const Options& options);
void RunDebianFiles(ReportOutput& out, const Options& options);
void RunScaling(ReportOutput& out, const Options& options);
void RunHostile(ReportOutput& out, const Options& options);
// Not among the default sections: the select operation alone.
void RunSelect(ReportOutput& out, const Options& options);

}  // namespace qjxml::bench
