// The tool's commands; each takes the arguments after its name and returns
// the exit code.
#pragma once

#include "reporting.h"

namespace qjxml_tool {

int run_check(int argc, char** argv, const Reporting& reporting);
int run_write(int argc, char** argv, const Reporting& reporting);
int run_outline(int argc, char** argv, const Reporting& reporting);
int run_select(int argc, char** argv, const Reporting& reporting);

}  // namespace qjxml_tool
