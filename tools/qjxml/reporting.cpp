/*
 * Filters the reporting options out of the arguments and prints located messages to standard
 * error. Warnings go through the same function as notes and errors, so the line format and the
 * escaping are kept in one place.
 */
#include "reporting.h"

#include <cstdio>
#include <cstring>

namespace qjxml_tool {
namespace {

// Names in a message come from the document: control bytes are shown as
// \xNN so that a binary file cannot steer the terminal.
std::string printable(const std::string& message) {
    std::string shown;
    // The unsigned type matters: as a signed char, a UTF-8 byte such as 0xC3 would be negative and
    // get escaped.
    for (unsigned char c : message) {
        if (c >= 0x20 && c != 0x7f) {
            shown += static_cast<char>(c);
        } else {
            // Four characters and the NUL, as in \x1b.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        }
    }
    return shown;
}

}  // namespace

// Kept arguments retain their order. Slots past the returned count hold leftovers, so callers must
// go by the count.
int take_reporting_options(int argc, char** argv, Reporting& reporting) {
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--strict")) reporting.strict = true;
        else if (!std::strcmp(argv[i], "--quiet")) reporting.quiet = true;
        else argv[kept++] = argv[i];
    }
    return kept;
}

void report(const DocumentFile& file, qjxmlpsr::Place place, const char* kind, const std::string& message) {
    std::fprintf(stderr, "%s:%d:%d: %s: %s\n", file.label.c_str(), place.line, place.column, kind,
                 printable(message).c_str());
}

void print_warnings(const DocumentFile& file, const std::vector<qjxmlpsr::Warning>& warnings,
                    const Reporting& reporting) {
    if (reporting.quiet) return;
    for (const qjxmlpsr::Warning& warning : warnings) {
        std::string message = warning.message;
        // Three of a kind print one line ending in "(and 2 more like it)".
        if (warning.others > 0)
            message += " (and " + std::to_string(warning.others) + " more like it)";
        report(file, warning.place, "warning", message);
    }
}

}  // namespace qjxml_tool
