// The tool's commands; each takes the arguments after its name and returns
// the exit code.
#pragma once

namespace qjxml_tool {

int run_check(int argc, char** argv);
int run_write(int argc, char** argv);
int run_outline(int argc, char** argv);
int run_select(int argc, char** argv);

}  // namespace qjxml_tool
