/*
 * Takes a path through reading, size check, parsing and warnings to an exit code, stopping at the
 * first step that fails. The caller's object keeps the bytes and the tree for later use. Warnings
 * are printed before the parse error, so both appear for a refused document.
 */
#include "parsed_document.h"

#include <climits>
#include <cstdio>
#include <string>

namespace qjxml_tool {

int parse_document(const char* path, ParsedDocument& parsed, const Reporting& reporting) {
    DocumentFile& file = parsed.file;
    std::string error;
    if (!read_document(path, file, error)) {
        std::fprintf(stderr, "qjxml: cannot read %s: %s\n", path, error.c_str());
        return kUsage;
    }
    if (file.has_nul())
        report(file, qjxmlpsr::place_of(file.bytes, file.end), "note", "NUL byte: the text from here on is not read");
    // The parser takes its length as an int, so this must come before the cast below.
    if (file.end > static_cast<std::size_t>(INT_MAX)) {
        std::fprintf(stderr, "%s: error: longer than %d bytes, the most the library reads\n", file.label.c_str(),
                     INT_MAX);
        return kRefused;
    }
    if (!parsed.document) {
        std::fprintf(stderr, "qjxml: out of memory\n");
        return kRefused;
    }
    std::string_view text(file.bytes.data(), file.end);
    qjxmlpsr::ParseResult result = parsed.document.parse(file.bytes.c_str(), static_cast<int>(file.end));
    std::vector<qjxmlpsr::Warning> warnings = qjxmlpsr::find_warnings(text, 0, result.ok, result.position);
    // Counted before printing, so --strict also refuses for warnings that --quiet hides.
    parsed.warnings = static_cast<int>(warnings.size());
    print_warnings(file, warnings, reporting);
    if (!result.ok) {
        report(file, qjxmlpsr::Place{result.line, result.column}, "error", result.reason);
        return kRefused;
    }
    if (!reporting.strict || parsed.warnings == 0) return kSuccess;
    std::fprintf(stderr, "%s: error: refused under --strict for the warnings above\n", file.label.c_str());
    return kRefused;
}

}  // namespace qjxml_tool
