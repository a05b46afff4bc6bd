// select: Select from the outermost element, then each Filter in turn.
#include "commands.h"
#include "parsed_document.h"

#include "qjxmlpsr_query_check.hpp"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace qjxml_tool {
namespace {

constexpr const char* kUsageLine =
    "usage: qjxml select FILE PATTERN [--recursive] [--where CONDITION] [--sort KEY] [--filter CONDITION]... "
    "[--names] [--strict] [--quiet]";

// The pointers refer to the program's arguments and own nothing. A null where or sort means that
// the option was not given.
struct SelectQuery {
    const char* file = nullptr;
    const char* pattern = nullptr;
    bool recursive = false;
    bool names_only = false;
    const char* where = nullptr;
    const char* sort = nullptr;
    std::vector<const char*> filters;
};

// Fills query from the arguments; false (after saying why) on a usage error.
bool read_arguments(int argc, char** argv, SelectQuery& query) {
    std::vector<const char*> positional;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        bool takes_value = !std::strcmp(arg, "--where") || !std::strcmp(arg, "--sort") || !std::strcmp(arg, "--filter");
        // Checked before the branches below, so each argv[++i] there stays inside the array.
        if (takes_value && i + 1 == argc) {
            std::fprintf(stderr, "qjxml select: %s needs a value\n", arg);
            return false;
        }
        // The order of the branches matters. A first --where or --sort takes the next argument,
        // whatever it looks like; a second one finds its field filled and falls through to the
        // "given twice" branch. A --filter may repeat and is kept in the order given.
        if (!std::strcmp(arg, "--recursive")) query.recursive = true;
        else if (!std::strcmp(arg, "--names")) query.names_only = true;
        else if (!std::strcmp(arg, "--where") && !query.where) query.where = argv[++i];
        else if (!std::strcmp(arg, "--sort") && !query.sort) query.sort = argv[++i];
        else if (!std::strcmp(arg, "--where") || !std::strcmp(arg, "--sort")) {
            std::fprintf(stderr, "qjxml select: %s given twice; it takes one value\n", arg);
            return false;
        } else if (!std::strcmp(arg, "--filter")) query.filters.push_back(argv[++i]);
        else if (arg[0] == '-' && arg[1] == '-') {
            std::fprintf(stderr, "qjxml select: unknown option %s\n", arg);
            return false;
        } else positional.push_back(arg);
    }
    if (positional.size() != 2) {
        std::fprintf(stderr, "qjxml select: expected FILE and PATTERN\n");
        return false;
    }
    query.file = positional[0];
    query.pattern = positional[1];
    return true;
}

// Returns false so that check_query can report and leave in one statement.
bool refuse(const char* option, const char* value, const std::string& problem) {
    std::fprintf(stderr, "qjxml select: %s \"%s\": %s\n", option, value, problem.c_str());
    return false;
}

// Says what the library could not read in the query, or would read other
// than it is written; false when it found something.
bool check_query(const SelectQuery& query) {
    std::string problem = qjxmlpsr::pattern_problem(query.pattern);
    if (!problem.empty()) {
        std::fprintf(stderr, "qjxml select: %s\n", problem.c_str());
        return false;
    }
    // The problem string is empty whenever this point is reached, so a text found afterwards
    // belongs to the option just checked. The same holds for the sort key below.
    if (query.where) problem = qjxmlpsr::check_condition(query.where, qjxmlpsr::ConditionUse::select).problem;
    if (!problem.empty()) return refuse("--where", query.where, problem);
    for (const char* filter : query.filters) {
        problem = qjxmlpsr::check_condition(filter, qjxmlpsr::ConditionUse::filter).problem;
        if (!problem.empty()) return refuse("--filter", filter, problem);
    }
    if (query.sort) problem = qjxmlpsr::sort_key_problem(query.sort);
    if (!problem.empty()) return refuse("--sort", query.sort, problem);
    return true;
}

// Gives, for example, item id='7' kind='metal', with the values as the library returns them and no
// escaping added.
std::string name_and_attributes(qjxmlpsr::Element element) {
    std::string line(element.name());
    for (qjxmlpsr::Attribute attribute : element.attributes()) {
        line += ' ';
        line += attribute.name();
        line += "='";
        line += attribute.value();
        line += '\'';
    }
    return line;
}

void print_list(const qjxmlpsr::List& list, bool names_only) {
    for (qjxmlpsr::Element element : list) {
        std::string line = names_only ? name_and_attributes(element) : element.to_string();
        line += '\n';
        // Written by length in a single call, line feed included.
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    // One element gives "1 element"; zero and larger counts take the plural.
    std::printf("%d element%s\n", list.size(), list.size() == 1 ? "" : "s");
}

}  // namespace

int run_select(int argc, char** argv, const Reporting& reporting) {
    SelectQuery query;
    if (!read_arguments(argc, argv, query)) {
        std::fprintf(stderr, "%s\n", kUsageLine);
        return kUsage;
    }
    // The query is checked before the file is opened, so a malformed one exits with 1 even if the
    // file does not exist.
    if (!check_query(query)) return kRefused;
    ParsedDocument parsed;
    int code = parse_document(query.file, parsed, reporting);
    if (code != kSuccess) return code;

    // Declared after the parsed document and so destroyed before it; the listed elements belong to
    // that document's tree.
    qjxmlpsr::List selected;
    selected.select(query.pattern, parsed.document.root(), query.recursive, query.where, query.sort);
    for (const char* filter : query.filters) {
        qjxmlpsr::List kept;
        // Each filter reads the previous result and fills a new list, so the conditions add up.
        // The sort key is passed again so that the new list is ordered too.
        kept.filter(selected, filter, query.sort);
        selected = std::move(kept);
    }
    // The query was checked earlier, so a list that is unusable here is reported as lack of
    // memory.
    if (!selected) {
        std::fprintf(stderr, "qjxml: out of memory\n");
        return kRefused;
    }
    print_list(selected, query.names_only);
    return kSuccess;
}

}  // namespace qjxml_tool
