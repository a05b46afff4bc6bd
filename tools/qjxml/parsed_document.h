// A document file read and parsed, with every refusal reported on stderr.
#pragma once

#include "document_file.h"
#include "reporting.h"

#include "qjxmlpsr.hpp"

namespace qjxml_tool {

enum Exit { kSuccess = 0, kRefused = 1, kUsage = 2 };

struct ParsedDocument {
    DocumentFile file;
    qjxmlpsr::Document document;
    int warnings = 0;  // kinds of warning found
};

// Reads and parses path ("-" for standard input), printing to stderr why the
// file could not be read, what the library read differently from XML, and
// where and why the parse stopped. Returns the exit code: kSuccess only when
// the parser read the whole outermost element (and, when strict, found
// nothing to warn of).
int parse_document(const char* path, ParsedDocument& parsed, const Reporting& reporting);

}  // namespace qjxml_tool
