#pragma once
// A program run as a script runs it: a child process with its own arguments and working
// folder, its standard output and error kept, its exit status and its peak resident memory.
#include <string>
#include <vector>

namespace kav::test {

struct ProgramOutcome {
    int status = -1;  // the exit status; 128 + the signal's number when a signal ended it
    std::string out, err;
    long peakKilobytes = 0;  // the child's largest resident set (getrusage of that child)
};

// Runs program with args in folder (the current one when empty) and waits for it.
ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& folder = {});

}  // namespace kav::test
