// The tool's usage and help texts.
#pragma once

namespace qjxml_tool {

// The help of one command ("check", "write", "outline", "select"), or of the
// whole tool for null; null when there is no such command.
const char* help_text(const char* command);

}  // namespace qjxml_tool
