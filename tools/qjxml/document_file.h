// Reading a document file (or standard input) whole into memory.
#pragma once

#include <cstddef>
#include <string>

namespace qjxml_tool {

struct DocumentFile {
    std::string label;  // the file name as given, or "<stdin>" for "-"
    std::string bytes;  // the whole content; NUL-terminated by std::string
    std::size_t end = 0;  // bytes before the first NUL: what the library reads
    bool has_nul() const { return end < bytes.size(); }
};

// Reads path ("-" for standard input) into file. On failure returns false and
// sets error to why the file could not be read.
bool read_document(const char* path, DocumentFile& file, std::string& error);

}  // namespace qjxml_tool
