// qjxml: a command-line host of the QJXMLPsr library.
#include "commands.h"
#include "help.h"
#include "parsed_document.h"

#include "qjxmlpsr.hpp"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// The bare word "help" counts only in the command's place. Among later arguments just --help and
// -h are looked for, so a file may be named help.
bool asks_for_help(const char* arg) {
    return !std::strcmp(arg, "--help") || !std::strcmp(arg, "-h") || !std::strcmp(arg, "help");
}

// The tool's and the library's release, and the interface this tool asks for.
int print_version() {
    // One version macro fills both release fields; whether the interface is served is asked at run
    // time.
    std::printf("qjxml %s: QJXMLPsr %s, interface %s (%s by the loaded library)\n", QJXML_TOOL_VERSION,
                QJXML_TOOL_VERSION, QJXMLPSR_VERSION, qjxmlpsr::version_supported() ? "served" : "not served");
    return qjxml_tool::kSuccess;
}

int run(int argc, char** argv) {
    using namespace qjxml_tool;
    if (argc < 2) {
        std::fputs(help_text(nullptr), stderr);
        return kUsage;
    }
    const char* command = argv[1];
    if (!std::strcmp(command, "--version")) return print_version();
    if (asks_for_help(command)) {
        // "qjxml help write" prints the help of write. An unknown name prints the general help but
        // still exits with 2.
        const char* text = help_text(argc > 2 ? argv[2] : nullptr);
        std::fputs(text ? text : help_text(nullptr), stdout);
        return text ? kSuccess : kUsage;
    }
    if (!help_text(command)) {
        std::fprintf(stderr, "qjxml: unknown command %s (see qjxml --help)\n", command);
        return kUsage;
    }
    // Runs before the version check, so help is available even with a library that does not serve
    // the interface.
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(help_text(command), stdout);
            return kSuccess;
        }
    }
    if (!qjxmlpsr::version_supported()) {
        std::fprintf(stderr, "qjxml: the loaded library does not serve interface %s\n", QJXMLPSR_VERSION);
        return kRefused;
    }
    Reporting reporting;
    char** args = argv + 2;
    // The remaining arguments move to the front: "--strict a.xml" leaves a count of 1 with a.xml
    // first.
    int count = take_reporting_options(argc - 2, args, reporting);
    if (!std::strcmp(command, "check")) return run_check(count, args, reporting);
    if (!std::strcmp(command, "write")) return run_write(count, args, reporting);
    if (!std::strcmp(command, "outline")) return run_outline(count, args, reporting);
    // Unknown names were turned away above, so only select is left here.
    return run_select(count, args, reporting);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Standard strings and vectors report exhausted memory by throwing; caught here, it
        // becomes exit code 1.
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("qjxml: out of memory\n", stderr);
        return qjxml_tool::kRefused;
    }
}
