// Runs a program as a child process and captures what it prints.
#pragma once

#include <string>
#include <vector>

namespace qjxml::test {

struct ProcessResult {
    int exit_code;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// Runs command (command[0] is looked up in PATH unless it holds a "/") with
// standard input read from input_path, and waits for it.
ProcessResult RunProcess(const std::vector<std::string>& command, const std::string& input_path = "/dev/null");

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Writes bytes to path, replacing what was there.
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace qjxml::test
