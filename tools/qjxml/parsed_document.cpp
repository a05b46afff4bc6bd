#include "parsed_document.h"

#include "stop_reason.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace qjxml_tool {
namespace {

// Names in a message come from the document: control bytes are shown as
// \xNN so that a binary file cannot steer the terminal.
std::string printable(const std::string& message) {
    std::string shown;
    for (unsigned char c : message) {
        if (c >= 0x20 && c != 0x7f) {
            shown += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        }
    }
    return shown;
}

void report(const DocumentFile& file, std::size_t index, const char* kind, const std::string& message) {
    LineColumn where = line_column(file.bytes, index);
    std::fprintf(stderr, "%s:%zu:%zu: %s: %s\n", file.label.c_str(), where.line, where.column, kind,
                 printable(message).c_str());
}

}  // namespace

int parse_document(const char* path, ParsedDocument& parsed) {
    DocumentFile& file = parsed.file;
    std::string error;
    if (!read_document(path, file, error)) {
        std::fprintf(stderr, "qjxml: cannot read %s: %s\n", path, error.c_str());
        return kUsage;
    }
    if (file.has_nul()) report(file, file.end, "note", "NUL byte: the text from here on is not read");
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
    if (result.ok) return kSuccess;
    std::size_t stop = result.position < 0 ? 0 : std::min(static_cast<std::size_t>(result.position), file.end);
    report(file, stop, "error", stop_reason(text, result.position));
    return kRefused;
}

}  // namespace qjxml_tool
