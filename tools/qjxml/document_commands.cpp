// check, write and outline: one parse, then the library's own output.
#include "commands.h"
#include "parsed_document.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace qjxml_tool {
namespace {

// Returns the exit code, so a command can print its usage and leave in one statement.
int usage(const char* line) {
    std::fprintf(stderr, "usage: %s\n", line);
    return kUsage;
}

// Writes by length and adds the line feed that the compact XML lacks.
void print_line(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

int run_check(int argc, char** argv, const Reporting& reporting) {
    if (argc < 1) return usage("qjxml check FILE... [--strict] [--quiet]");
    // The exit codes rise with severity, so the maximum is the result of the run: 0, 2 and 1 give
    // 2. A refused file does not stop the ones after it.
    int worst = kSuccess;
    for (int i = 0; i < argc; ++i) {
        // A fresh object per file keeps text, tree and warning count from carrying over.
        ParsedDocument parsed;
        int code = parse_document(argv[i], parsed, reporting);
        if (code == kSuccess) std::printf("%s: ok\n", parsed.file.label.c_str());
        worst = std::max(worst, code);
    }
    return worst;
}

int run_write(int argc, char** argv, const Reporting& reporting) {
    if (argc != 1) return usage("qjxml write FILE [--strict] [--quiet]");
    ParsedDocument parsed;
    int code = parse_document(argv[0], parsed, reporting);
    if (code == kSuccess) print_line(parsed.document.root().to_string());
    return code;
}

int run_outline(int argc, char** argv, const Reporting& reporting) {
    if (argc != 1) return usage("qjxml outline FILE [--strict] [--quiet]");
    ParsedDocument parsed;
    int code = parse_document(argv[0], parsed, reporting);
    // No line feed is added, since outline lines already end in one.
    if (code == kSuccess) std::fputs(parsed.document.root().outline().c_str(), stdout);
    return code;
}

}  // namespace qjxml_tool
