// What the tool says about a document on standard error: notes, warnings and
// the error, each as FILE:LINE:COLUMN: KIND: MESSAGE.
#pragma once

#include "document_file.h"

#include "qjxmlpsr_warnings.hpp"

#include <string>
#include <vector>

namespace qjxml_tool {

// --strict makes a warning refuse the document; --quiet prints none.
struct Reporting {
    bool strict = false;
    bool quiet = false;
};

// Takes --strict and --quiet out of the arguments; returns how many are left.
int take_reporting_options(int argc, char** argv, Reporting& reporting);

void report(const DocumentFile& file, qjxmlpsr::Place place, const char* kind, const std::string& message);

// Prints the warnings unless quiet; each with the count of its kind's others.
void print_warnings(const DocumentFile& file, const std::vector<qjxmlpsr::Warning>& warnings,
                    const Reporting& reporting);

}  // namespace qjxml_tool
