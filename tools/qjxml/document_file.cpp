/*
 * Loads a file or standard input into memory in binary form and marks where its first NUL ends the
 * readable text.
 */
#include "document_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace qjxml_tool {
namespace {

bool read_stream(std::FILE* stream, std::string& bytes) {
    char chunk[1 << 16];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) bytes.append(chunk, got);
    return !std::ferror(stream);
}

}  // namespace

bool read_document(const char* path, DocumentFile& file, std::string& error) {
    bool from_stdin = std::strcmp(path, "-") == 0;
    file.label = from_stdin ? "<stdin>" : path;
    file.bytes.clear();
#if defined(_WIN32)
    // Text mode on Windows would turn CR LF into LF and shift byte positions.
    if (from_stdin) _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::FILE* stream = from_stdin ? stdin : std::fopen(path, "rb");
    if (!stream) {
        error = std::strerror(errno);
        return false;
    }
    // Cleared so that an older error is not reported as the cause.
    errno = 0;
    bool ok = read_stream(stream, file.bytes);
    if (!ok) error = errno ? std::strerror(errno) : "read error";
    if (!from_stdin) std::fclose(stream);
    if (!ok) return false;
    // Without a NUL, find gives npos and the minimum is the full size.
    file.end = std::min(file.bytes.find('\0'), file.bytes.size());
    return true;
}

}  // namespace qjxml_tool
