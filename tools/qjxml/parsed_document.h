// A document file read and parsed, with every refusal reported on stderr.
#pragma once

#include "document_file.h"

#include "qjxmlpsr.hpp"

namespace qjxml_tool {

enum Exit { kSuccess = 0, kRefused = 1, kUsage = 2 };

struct ParsedDocument {
    DocumentFile file;
    qjxmlpsr::Document document;
};

// Reads and parses path ("-" for standard input), printing to stderr why the
// file could not be read or where and why the parse stopped. Returns the exit
// code: kSuccess only when the parser read the whole outermost element.
int parse_document(const char* path, ParsedDocument& parsed);

}  // namespace qjxml_tool
