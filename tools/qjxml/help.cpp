/*
 * Holds the help texts as constants and picks one by command name. The texts describe behaviour
 * that lives elsewhere: argument handling in the commands, warnings in the reporting code, exit
 * codes in the Exit enum. A change there needs the matching change here. The lookup also serves
 * the main program as its list of known commands, so its null result has a meaning beyond help.
 */
#include "help.h"

#include <cstring>

namespace qjxml_tool {
namespace {

// The adjacent literals join into one string, so each line needs its own "\n". The text is printed
// with fputs, not as a format, so a percent sign would need no doubling. The exit codes named at
// the end are kSuccess, kRefused and kUsage.
constexpr const char* kToolHelp =
    "usage: qjxml COMMAND ARGUMENTS...\n"
    "\n"
    "Reads XML documents with the QJXMLPsr library.\n"
    "\n"
    "commands:\n"
    "  check FILE...     parse each file (\"-\" for standard input); report ok, or\n"
    "                    file:line:column where the parse stopped and why\n"
    "  write FILE        the document as compact XML\n"
    "  outline FILE      one line per element: its depth, then its name\n"
    "  select FILE PATTERN [options]\n"
    "                    the elements a query lists (qjxml select --help)\n"
    "\n"
    "  --version         the tool's and the library's release and interface\n"
    "\n"
    "Every command that reads a document warns on standard error of what the\n"
    "library reads differently from XML (qjxml check --help), and takes\n"
    "  --strict          a warning refuses the document (exit 1)\n"
    "  --quiet           no warnings\n"
    "\n"
    "Run \"qjxml COMMAND --help\" for one command.\n"
    "\n"
    "exit codes: 0 success, 1 the document or the query was refused (the reason\n"
    "is printed), 2 usage error or unreadable file.\n";

// With several files the exit code is the highest one met, so an unreadable file outweighs a
// refused one. The note about a NUL byte is not a warning: --quiet does not hide it and --strict
// does not refuse for it.
constexpr const char* kCheckHelp =
    "usage: qjxml check FILE... [--strict] [--quiet]\n"
    "\n"
    "Parses each file (\"-\" reads standard input) and prints \"FILE: ok\", or\n"
    "\"FILE:LINE:COLUMN: error: REASON\" with the place the parser left: an end\n"
    "tag that does not match, the end of the text inside a start tag or before\n"
    "an end tag, an attribute value without its opening quote, a CDATA section\n"
    "(the library reads nothing after one), or no memory left. Text after a NUL\n"
    "byte is not read; a note says so.\n"
    "\n"
    "Warnings (\"FILE:LINE:COLUMN: warning: ...\"; each kind once, with the count\n"
    "of the others) name what the library reads differently from XML: content\n"
    "after the outermost element, not read; a comment that ends at a \">\"\n"
    "before its \"-->\"; decimal and unknown references, kept as text;\n"
    "hexadecimal references above 0xFF, cut to their low byte; text after a\n"
    "child element, written ahead of the children; an attribute value without\n"
    "its quote; the CDATA section the parse stops at. --strict makes a warning\n"
    "refuse the document, --quiet prints none.\n"
    "\n"
    "exit codes: 0 all ok, 1 a document was refused, 2 a file could not be read.\n";

// Exactly one file is accepted, unlike check. Nothing goes to standard output when the document is
// refused, so a caller that redirects the output gets either the whole text or an empty file.
constexpr const char* kWriteHelp =
    "usage: qjxml write FILE [--strict] [--quiet]\n"
    "\n"
    "Parses FILE and prints it as compact XML: no declaration, comments or\n"
    "indentation, attribute values in apostrophes, each element's text ahead\n"
    "of its children.\n";

// No separator stands between depth and name: a shelf with two boxes prints "1shelf", "2box" and
// "2box".
constexpr const char* kOutlineHelp =
    "usage: qjxml outline FILE [--strict] [--quiet]\n"
    "\n"
    "Parses FILE and prints one line per element in document order: its depth\n"
    "(the outermost element is 1) directly followed by its name.\n";

// The doubled backslashes are C++ escapes; the reader sees a\*b. In the comparison example "10"
// sorts before "9" because the first bytes decide, '1' being lower than '9'. Argument reading
// enforces the limit of one --where and one --sort, while each --filter is added to a list. A
// malformed condition exits with 1, a missing or repeated option with 2.
constexpr const char* kSelectHelp =
    "usage: qjxml select FILE PATTERN [--recursive] [--where CONDITION]\n"
    "                    [--sort KEY] [--filter CONDITION]... [--names]\n"
    "                    [--strict] [--quiet]\n"
    "\n"
    "Lists the children of the outermost element (all its descendants with\n"
    "--recursive) whose name matches PATTERN and that satisfy the --where\n"
    "condition, then keeps, for each --filter in turn, those that satisfy it.\n"
    "Prints each listed element as compact XML (with --names: its name and\n"
    "attributes only), then the count. An outermost element without children\n"
    "is itself the only candidate, tested by the condition alone.\n"
    "\n"
    "patterns (PATTERN, attribute names and values in conditions):\n"
    "  item      exactly item (letter case matters)\n"
    "  it*m      \"*\" stands for any run of bytes; \"*\" alone matches every name\n"
    "  a\\*b      \"\\\" makes the next byte literal: exactly a*b\n"
    "\n"
    "conditions (no spaces; the value always in apostrophes):\n"
    "  attrib.NAME                    has an attribute NAME\n"
    "  attrib.NAME.value OP 'V'       that attribute's value compared with V\n"
    "  body.text OP 'V'               the element's text compared with V\n"
    "  OP is one of = < > <= >= <>; values compare as strings, byte by byte\n"
    "  (\"10\" < \"9\"); a \"*\" value pattern only works with =.\n"
    "  e.g.  --where attrib.id   --where \"attrib.price.value>='5'\"\n"
    "        --where \"body.text='A*'\"   --filter \"attrib.lang.value<>'en'\"\n"
    "  --filter takes attribute conditions only.\n"
    "\n"
    "sort keys: an attribute name (ascending), or the name followed by \" DESC\"\n"
    "(descending), e.g. --sort price or --sort \"price DESC\". Elements without\n"
    "that attribute go at the end. Any other suffix (\" desc\", \" ASC\") is\n"
    "refused: the library would take it as part of the name. --where and --sort\n"
    "are given at most once.\n";

}  // namespace

// A new command needs an entry here and a branch in the main program's dispatch. With an entry
// here alone it would pass the check for known commands and run as select. Names are compared
// exactly, letter case included.
const char* help_text(const char* command) {
    // Tested first because strcmp cannot take a null pointer.
    if (!command) return kToolHelp;
    if (std::strcmp(command, "check") == 0) return kCheckHelp;
    if (std::strcmp(command, "write") == 0) return kWriteHelp;
    if (std::strcmp(command, "outline") == 0) return kOutlineHelp;
    if (std::strcmp(command, "select") == 0) return kSelectHelp;
    // Null lets the caller tell an unknown command from a known one and choose its own message and
    // exit code.
    return nullptr;
}

}  // namespace qjxml_tool
